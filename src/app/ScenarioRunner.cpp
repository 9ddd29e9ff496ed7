// Scenario execution: lifecycle, device, time, pointer, store and expectation commands.
#include "app/ScenarioRunner.h"

#include "core/PanelStack.h"
#include "platform/engine/Engine.h"
#include "platform/input/HitArea.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/Sprite.h"
#include "platform/render/UiRect.h"
#include "platform/store/QuotaVfs.h"
#include "platform/store/SqliteStore.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace farm {

namespace fs = std::filesystem;
using Op = ScenarioCommand::Op;

namespace {

// The words "int" and "float" are the ones the set command compares its type with, so a dump names
// types as scripts do.
std::string typeName(PrefType t) {
    switch (t) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
    }
    return "?";
}

std::string valueText(const PrefEntry& e) {
    switch (e.type) {
        case PrefType::Int:
            return std::to_string(e.i);
        case PrefType::Float: {
            std::ostringstream s;
            // Nine significant digits tell any two 32-bit floats apart, so a stored 0.1 shows as
            // 0.100000001 rather than hiding its rounding.
            s << std::setprecision(9) << e.f;
            return s.str();
        }
        case PrefType::String:
            return e.s;
    }
    return {};
}

// An operator not listed here is treated as >=, so the caller has to pass one of the six.
bool compareNumbers(double a, const std::string& op, double b) {
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    return a >= b;
}

// The component on the node itself, else the first one below it in tree order.
template <class T> T* onOrBelow(Node& n) {
    if (T* own = n.get<T>()) return own;
    for (T* c : n.scene().findComponents<T>(true))
        if (c->node().isDescendantOf(n)) return c;
    return nullptr;
}

// Shown as a player sees it: active, and neither it nor a container above it shrunk to nothing.
bool shownToPlayer(const Node& n) {
    if (!n.activeInHierarchy()) return false;
    // One zero on either axis anywhere up the chain hides the node. Negative scales, as in a
    // mirrored picture, still count as shown.
    for (const Node* p = &n; p; p = p->parent())
        if (p->localScale().x == 0 || p->localScale().y == 0) return false;
    return true;
}

// The rectangle of the reference screen an object covers: its interface rectangle, else its
// picture, else what its shown children cover together. False when it covers nothing.
bool screenBounds(Node& n, const Camera* cam, RectF& out) {
    if (!shownToPlayer(n)) return false;
    // Rectangles on a screen canvas are already in reference pixels; others go through the camera.
    // Without a camera, one unit is 100 pixels around the centre of 1280 x 720: a rectangle at (1,
    // -2), 0.5 wide, lands at (740, 160), 50 wide.
    auto toScreen = [&](RectF r, Node& at) {
        Canvas* canvas = at.getInParents<Canvas>();
        if (canvas && canvas->mode == Canvas::Mode::Screen) return r;
        if (cam) return cam->worldRectToScreen(r);
        return RectF{640 + r.x * 100, 360 + r.y * 100, r.w * 100, r.h * 100};
    };
    // A node with its own rectangle or picture answers for itself; its children are measured only
    // when it has neither.
    if (auto* rect = n.get<UiRect>()) {
        out = rect->screenRect(cam);
        return true;
    }
    if (auto* sprite = n.get<Sprite>()) {
        out = toScreen(sprite->worldRect(), n);
        return true;
    }
    bool any = false;
    for (auto& child : n.children()) {
        RectF r;
        if (!screenBounds(*child, cam, r)) continue;
        // The first shown child sets the rectangle outright; merging it with an empty one at (0,
        // 0) would stretch the result to the corner.
        if (!any) {
            out = r;
            any = true;
            continue;
        }
        // The far edges are taken before out.x and out.y move, since they depend on the old ones.
        // With out at x 100, 50 wide, and a child at x 80, 40 wide, the far edge is 150, so the
        // result is x 80, 70 wide.
        const float x1 = std::max(out.x + out.w, r.x + r.w), y1 = std::max(out.y + out.h, r.y + r.h);
        out.x = std::min(out.x, r.x);
        out.y = std::min(out.y, r.y);
        out.w = x1 - out.x;
        out.h = y1 - out.y;
    }
    return any;
}

std::string describe(RectF r) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(1) << r.w << " x " << r.h << " at (" << r.x << ", " << r.y << ")";
    return s.str();
}

// Picks the entry whose key matches exactly. The pointer leads into `all`, so the vector must
// outlive it.
const PrefEntry* findEntry(const std::vector<PrefEntry>& all, const std::string& key) {
    for (auto& e : all)
        if (e.key == key) return &e;
    return nullptr;
}

} // namespace

// device_ is built from options_, not from the moved-from parameter, so options_ has to be
// declared before it. The clock starts at a fixed moment instead of the machine's, which lets a
// script without a clock command run the same every time.
ScenarioRunner::ScenarioRunner(Options options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err), device_({}, options_.language) {
    LocalDateTime start;
    LocalDateTime::parse("2026-06-01T08:00:00", start);
    device_.set(start);
}

// The engine holds references to the store and the device, so it goes first, and the store goes
// before the folder with its files is deleted. The error_code form of remove_all reports a failed
// deletion without throwing out of the destructor.
ScenarioRunner::~ScenarioRunner() {
    engine_.reset();
    game_.reset();
    store_.reset();
    if (!tempDir_.empty()) {
        std::error_code ec;
        fs::remove_all(tempDir_, ec);
    }
}

// Does nothing while a store is open, so any command may call it. The path of a temporary store is
// kept in options_, so after a quit or kill the next call opens the same file and finds the saved
// progress.
void ScenarioRunner::openStore() {
    if (store_) return;
    if (options_.storePath.empty()) {
        // mkdtemp replaces the X's in the string's own buffer with a unique name, so `pattern`
        // holds the real folder afterwards.
        std::string pattern = (fs::temp_directory_path() / "farm-scenario-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder for the store");
        tempDir_ = pattern;
        options_.storePath = tempDir_ + "/farm.db";
    }
    // The size-limited disk is made once and kept across restarts; while it exists it takes the
    // place of options_.vfs.
    if (options_.diskLimit > 0 && !disk_) disk_ = std::make_unique<QuotaVfs>(options_.diskLimit);
    store_ = SqliteStore::open(
        options_.storePath, [this](const std::string& w) { err_ << w << "\n"; },
        disk_ ? disk_->name() : options_.vfs);
}

// Remembers which camera as well as where it stands, because a new scene's camera may have the
// same position as the old one. Without a camera the mark is null at the origin.
void ScenarioRunner::markCamera() {
    Camera* cam = engine_ ? engine_->camera() : nullptr;
    markedCamera_ = cam ? &cam->node() : nullptr;
    cameraMark_ = cam ? cam->node().position() : Vec3{};
}

// Builds a new engine and game on the store, which may hold progress from an earlier start. With
// `loading` it returns after one frame, so a script can look at the game before it is interactive;
// otherwise it runs on until the player could act.
void ScenarioRunner::startGame(bool loading) {
    openStore();
    engine_ = std::make_unique<Engine>(*store_, device_);
    // The size and the onEngine hook come before game_->start(), so the game starts on an engine
    // that is already set up.
    engine_->screenWidth = static_cast<float>(screenW_);
    engine_->screenHeight = static_cast<float>(screenH_);
    if (options_.onEngine) options_.onEngine(*engine_);
    // These belong to the previous game: the new one counts its notices from zero, and the new
    // engine has no finger down.
    noticesSeen_ = 0;
    pressed_ = false;
    game_ = options_.makeGame();
    game_->start(*engine_);
    if (loading) {
        runFrames(1);
        markCamera();
        return;
    }
    // Run until the player could act; a game that never gets there is a failure of its own.
    for (int i = 0; i < 60 * 60 && !game_->interactive(*engine_); ++i) runFrames(1);
    // Asked again because the loop also ends after its 3600 frames; only this tells a ready game
    // from one that ran out of time.
    if (!game_->interactive(*engine_))
        throw std::runtime_error("the game did not become interactive within a minute");
    // Marked only now, so camera movement during the start does not count in the first
    // expect-camera.
    markCamera();
}

// Ends the game as a quit (`commit`) or a kill. The cast holds because openStore() makes nothing
// but a SqliteStore.
void ScenarioRunner::stopGame(bool commit) {
    auto* sqlite = static_cast<SqliteStore*>(store_.get());
    // A kill ends the process before anything else runs: what the store holds uncommitted is lost,
    // and the engine going away afterwards commits nothing.
    if (!commit && sqlite) sqlite->abandon();
    engine_.reset();
    game_.reset();
    if (!sqlite) return;
    // Closed after the engine and game are gone, so whatever they write on their way out is still
    // included. Dropping the store makes the next start read from the file instead of from memory.
    if (commit) sqlite->close();
    store_.reset();
}

// Advances the game and the device clock by the same fixed step, so no real time is waited for and
// results do not depend on the machine's speed.
void ScenarioRunner::runFrames(long long n) {
    for (long long i = 0; i < n && engine_; ++i) {
        engine_->frame(kFrameTime, false);
        device_.advance(kFrameTime);
    }
}

// Returns a complete message with the command's line, so callers pass it on as it is. Code 2 marks
// a script that cannot go on, code 1 an expectation that did not hold.
std::optional<ScenarioRunner::Failure> ScenarioRunner::needRunning(const ScenarioCommand& c) {
    if (engine_) return std::nullopt;
    return Failure{2, "line " + std::to_string(c.line) + ": " + c.source +
                          "\n  the game is not running (start it first)"};
}

// The message names no script line; execute() adds it through broken(). The engine must be
// running.
std::optional<ScenarioRunner::Failure> ScenarioRunner::resolveNode(const ScenarioTarget& t, Node*& node) {
    node = engine_->scene().findPath(t.path);
    if (!node) return Failure{2, "no object '" + t.path + "' in the scene"};
    return std::nullopt;
}

// Turns a target into the reference-screen point where a finger would go. Objects are looked up
// when the command runs, so the point follows them and the camera as they stand at that moment.
std::optional<ScenarioRunner::Failure> ScenarioRunner::resolve(const ScenarioTarget& t, Vec2& screen) {
    Camera* cam = engine_->camera();
    switch (t.kind) {
        case ScenarioTarget::Kind::Screen:
            screen = {t.x, t.y};
            return std::nullopt;
        case ScenarioTarget::Kind::World:
            screen = cam ? cam->worldToScreen({t.x, t.y, 0}) : Vec2{640 + t.x * 100, 360 + t.y * 100};
            return std::nullopt;
        case ScenarioTarget::Kind::Node:
            break;
    }
    Node* node = nullptr;
    if (auto f = resolveNode(t, node)) return f;
    if (auto* rect = node->get<UiRect>()) {
        RectF r = rect->screenRect(cam);
        // Aims at the middle of the rectangle: x 100 with width 40 gives 120.
        screen = {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        return std::nullopt;
    }
    Vec3 world = node->position();
    // The touch area's centre is preferred to the node's position, since the area may lie off to
    // one side of it.
    if (auto* hit = node->get<HitArea>()) world = hit->worldCenter();
    Canvas* canvas = node->getInParents<Canvas>();
    // On a screen canvas the position is already in screen pixels and must not pass through the
    // camera.
    if (canvas && canvas->mode == Canvas::Mode::Screen)
        screen = {world.x, world.y};
    else
        screen = cam ? cam->worldToScreen(world) : Vec2{640 + world.x * 100, 360 + world.y * 100};
    return std::nullopt;
}

// Only posts the event; callers run a frame afterwards so that the game can act on it. The
// position is remembered so that a later release lifts the finger where it last was.
void ScenarioRunner::pointer(int type, Vec2 screen) {
    InputEvent e;
    e.type = static_cast<InputEvent::Type>(type);
    e.pointerId = 0;
    e.position = screen;
    pointerAt_ = screen;
    engine_->post(e);
}

// Carries out one command; an empty result means it succeeded. It relies on the parser for the
// number of targets each command needs. Exceptions, such as from a number that does not parse, are
// left for step() to turn into a failure.
std::optional<ScenarioRunner::Failure> ScenarioRunner::execute(const ScenarioCommand& c) {
    auto where = [&c](const std::string& found) {
        return "line " + std::to_string(c.line) + ": " + c.source + "\n  " + found;
    };
    // A wrong result gives code 1 and lets the script continue; `broken` gives code 2, which ends
    // it.
    auto fail = [&](const std::string& found) { return Failure{1, where(found)}; };
    auto broken = [&](const std::string& why) { return Failure{2, where(why)}; };
    constexpr int kDown = static_cast<int>(InputEvent::Type::PointerDown);
    constexpr int kMove = static_cast<int>(InputEvent::Type::PointerMove);
    constexpr int kUp = static_cast<int>(InputEvent::Type::PointerUp);

    switch (c.op) {
        case Op::Start:
            if (engine_) return broken("the game is already running");
            startGame(c.key == "loading");
            return std::nullopt;
        case Op::Quit:
            if (auto f = needRunning(c)) return f;
            stopGame(true);
            return std::nullopt;
        case Op::Kill:
            if (auto f = needRunning(c)) return f;
            stopGame(false);
            return std::nullopt;
        case Op::Restart:
            if (auto f = needRunning(c)) return f;
            // Quits with a commit, then starts on the same store. The device is not rebuilt, so
            // the clock and language carry over.
            stopGame(true);
            startGame();
            return std::nullopt;
        case Op::Clock: {
            LocalDateTime t;
            LocalDateTime::parse(c.value, t);
            device_.set(t);
            return std::nullopt;
        }
        case Op::Lang:
            device_.setLanguage(c.key);
            return std::nullopt;
        case Op::Screen:
            // The size is handed to the engine only in startGame(), so a later change would not
            // reach the running game.
            if (engine_) return broken("screen must come before start");
            screenW_ = c.width;
            screenH_ = c.height;
            return std::nullopt;
        case Op::Fresh:
            openStore();
            store_->removeAll();
            // Flushed at once, so a kill right after it cannot bring the deleted keys back.
            store_->flush();
            return std::nullopt;
        case Op::Wait:
            if (auto f = needRunning(c)) return f;
            // Rounded, because the division may come out just under a whole number: 29.9999 has to
            // give 30 frames, not 29.
            runFrames(std::llround(c.number / kFrameTime));
            return std::nullopt;
        case Op::Frames:
            if (auto f = needRunning(c)) return f;
            runFrames(static_cast<long long>(c.number));
            return std::nullopt;
        case Op::Tap:
        case Op::Press:
        case Op::Move: {
            if (auto f = needRunning(c)) return f;
            Vec2 p;
            if (auto f = resolve(c.targets[0], p)) return broken(f->message);
            if (c.op == Op::Move) {
                pointer(kMove, p);
                runFrames(1);
                return std::nullopt;
            }
            // A finger still held is lifted first, at its last place, since every press uses the
            // same pointer id and a second down would have no up between.
            if (pressed_) pointer(kUp, pointerAt_);
            pointer(kMove, p);
            pointer(kDown, p);
            pressed_ = true;
            // The down gets a frame of its own before the up, so the game sees the finger resting
            // on the target. After a press it stays down until release, tap, press or drag lifts
            // it.
            runFrames(1);
            if (c.op == Op::Tap) {
                pointer(kUp, p);
                pressed_ = false;
                runFrames(1);
            }
            return std::nullopt;
        }
        case Op::Back: {
            if (auto f = needRunning(c)) return f;
            InputEvent e;
            e.type = InputEvent::Type::Back;
            engine_->post(e);
            runFrames(1);
            return std::nullopt;
        }
        case Op::Open: {
            if (auto f = needRunning(c)) return f;
            Node* n = nullptr;
            if (auto f = resolveNode(c.targets[0], n)) return broken(f->message);
            // Opens the panel through its registered preview callback instead of tapping a way to
            // it, so the object has to be a panel known to the scene's PanelStack.
            const PanelStack* stack = PanelStack::of(engine_->scene());
            const PanelStack::Panel* panel = stack ? stack->find(*n) : nullptr;
            if (!panel) return broken(n->debugPath() + " is not a registered panel");
            auto preview = panel->preview; // opening may register panels and move the list
            preview();
            runFrames(1);
            return std::nullopt;
        }
        case Op::Release:
            if (auto f = needRunning(c)) return f;
            pointer(kUp, pointerAt_);
            pressed_ = false;
            runFrames(1);
            return std::nullopt;
        case Op::Drag: {
            if (auto f = needRunning(c)) return f;
            std::vector<Vec2> points;
            // The whole path is worked out before the first event, since running frames could move
            // objects or the camera. The points stay where they were at the start of the drag.
            for (auto& t : c.targets) {
                Vec2 p;
                if (auto f = resolve(t, p)) return broken(f->message);
                points.push_back(p);
            }
            if (pressed_) pointer(kUp, pointerAt_);
            pointer(kMove, points[0]);
            pointer(kDown, points[0]);
            pressed_ = true;
            runFrames(1);
            // A few frames per leg, so contacts along the way are seen as a finger would make them.
            constexpr int kSteps = 6;
            for (std::size_t i = 1; i < points.size(); ++i) {
                for (int s = 1; s <= kSteps; ++s) {
                    // From x 100 to x 160 the finger stops at 110, 120 and so on; the sixth step
                    // has t = 1 and lands on the point itself.
                    float t = static_cast<float>(s) / kSteps;
                    pointer(kMove, points[i - 1] + (points[i] - points[i - 1]) * t);
                    runFrames(1);
                }
            }
            pointer(kUp, points.back());
            pressed_ = false;
            runFrames(1);
            return std::nullopt;
        }
        case Op::Set:
            openStore();
            if (c.type == "int")
                store_->setInt(c.key, static_cast<std::int32_t>(std::stoll(c.value)));
            else if (c.type == "float")
                store_->setFloat(c.key, std::stof(c.value));
            else
                store_->setString(c.key, c.value);
            // With no game running the value goes to the file at once. During a game it stays
            // uncommitted for now, like the game's own writes, so a kill can still lose it.
            if (!engine_) store_->flush();
            return std::nullopt;
        case Op::Delete:
            openStore();
            store_->remove(c.key);
            if (!engine_) store_->flush();
            return std::nullopt;
        case Op::Dump:
            openStore();
            for (auto& e : store_->entries(c.key))
                out_ << e.key << '\t' << typeName(e.type) << '\t' << valueText(e) << '\n';
            return std::nullopt;
        case Op::Expect: {
            openStore();
            // `all` is kept in a local because `e` points into it.
            auto all = store_->entries(c.key);
            const PrefEntry* e = findEntry(all, c.key);
            if (!e) return fail("found no key '" + c.key + "'");
            if (e->type == PrefType::String) {
                if (c.compare != "==" && c.compare != "!=")
                    return broken("strings compare only with == and !=");
                // Equality is compared with what the operator wants: equal strings under != give
                // true == false, which fails.
                bool ok = (e->s == c.value) == (c.compare == "==");
                if (!ok) return fail("found string \"" + e->s + "\"");
                return std::nullopt;
            }
            char* end = nullptr;
            double want = std::strtod(c.value.c_str(), &end);
            // The number must reach to the end of the text, so "12a" is refused rather than read
            // as 12.
            if (c.value.empty() || end != c.value.c_str() + c.value.size())
                return broken("'" + c.value + "' is not a number, but " + c.key + " is " + typeName(e->type));
            double have = e->type == PrefType::Int ? e->i : static_cast<double>(e->f);
            // The wanted number is rounded the way the stored one was. Otherwise 0.1 as a double
            // would never equal the 0.1 kept as a float.
            if (e->type == PrefType::Float) want = static_cast<float>(want);
            if (!compareNumbers(have, c.compare, want))
                return fail("found " + typeName(e->type) + " " + valueText(*e));
            return std::nullopt;
        }
        case Op::ExpectMissing: {
            openStore();
            if (!store_->has(c.key)) return std::nullopt;
            auto all = store_->entries(c.key);
            const PrefEntry* e = findEntry(all, c.key);
            return fail("found " + (e ? typeName(e->type) + " " + valueText(*e) : std::string("the key")));
        }
        case Op::ExpectShown:
        case Op::ExpectHidden: {
            if (auto f = needRunning(c)) return f;
            Node* n = nullptr;
            if (auto f = resolveNode(c.targets[0], n)) return broken(f->message);
            // Shown as a player sees it: active, and neither it nor a container above it shrunk
            // to nothing (the sickle panel shuts by scaling, sowing shrinks the HUD).
            const bool shown = shownToPlayer(*n);
            if (shown != (c.op == Op::ExpectShown)) return fail(shown ? "it is shown" : "it is hidden");
            return std::nullopt;
        }
        case Op::ExpectAbsent: {
            if (auto f = needRunning(c)) return f;
            Node* n = nullptr;
            // The sense is reversed here: a failed lookup is the success. A hidden object still
            // counts as present, whereas expect-hidden needs it to exist.
            if (!resolveNode(c.targets[0], n)) return fail("it is in the scene (" + n->debugPath() + ")");
            return std::nullopt;
        }
        case Op::ExpectText: {
            if (auto f = needRunning(c)) return f;
            Node* n = nullptr;
            if (auto f = resolveNode(c.targets[0], n)) return broken(f->message);
            Label* label = onOrBelow<Label>(*n);
            if (!label) return broken("'" + c.targets[0].path + "' has no text label");
            if (label->text != c.value) return fail("found \"" + label->text + "\"");
            return std::nullopt;
        }
        case Op::ExpectPicture: {
            if (auto f = needRunning(c)) return f;
            Node* n = nullptr;
            if (auto f = resolveNode(c.targets[0], n)) return broken(f->message);
            const std::string* picture = nullptr;
            // Sprites are tried on the whole subtree before images, so a sprite on a child wins
            // over an image on the node itself.
            if (Sprite* s = onOrBelow<Sprite>(*n))
                picture = &s->picture;
            else if (Image* i = onOrBelow<Image>(*n))
                picture = &i->picture;
            if (!picture) return broken("'" + c.targets[0].path + "' has no picture");
            if (*picture != c.value)
                return fail(picture->empty() ? "it shows no picture" : "found " + *picture);
            return std::nullopt;
        }
        case Op::ExpectNotice: {
            if (auto f = needRunning(c)) return f;
            const auto& all = game_->shownNotices();
            if (all.size() <= noticesSeen_)
                return fail("no notice was shown since the previous expect-notice");
            int last = all.back();
            // Moves past all notices so far, even if the check below fails. After notices 4 and 7
            // only 7 can match, and the next expect-notice needs a newer one.
            noticesSeen_ = all.size();
            if (last != static_cast<int>(c.number))
                return fail("notice " + std::to_string(last) + " was shown last");
            return std::nullopt;
        }
        case Op::ExpectCamera: {
            if (auto f = needRunning(c)) return f;
            Camera* cam = engine_->camera();
            if (!cam) return broken("the scene has no camera");
            auto at = [](Vec3 p) {
                std::ostringstream s;
                s << std::setprecision(4) << "(" << p.x << ", " << p.y << ")";
                return s.str();
            };
            // The old mark is copied before markCamera() replaces it. Each expect-camera thus
            // measures from the previous one, or from the start of the game.
            const Vec3 before = cameraMark_, now = cam->node().position();
            const bool sameCamera = markedCamera_.get() == &cam->node();
            markCamera();
            // A different camera counts as moved even at the same place. Depth is left out, and
            // drift up to kCameraStill is ignored.
            const bool moved = !sameCamera || std::hypot(now.x - before.x, now.y - before.y) > kCameraStill;
            if (moved && c.value == "still")
                return fail(sameCamera ? "it moved from " + at(before) + " to " + at(now)
                                       : "the scene's camera is a new one");
            if (!moved && c.value == "moved") return fail("it stayed at " + at(now));
            return std::nullopt;
        }
        case Op::ExpectOver: {
            if (auto f = needRunning(c)) return f;
            Node* n = nullptr;
            Node* over = nullptr;
            if (auto f = resolveNode(c.targets[0], n)) return broken(f->message);
            if (auto f = resolveNode(c.targets[1], over)) return broken(f->message);
            // Compares the nodes' own positions, not the areas they cover, and leaves depth out.
            const Vec3 a = n->position(), b = over->position();
            if (std::hypot(a.x - b.x, a.y - b.y) > kOverTolerance) {
                std::ostringstream s;
                s << std::setprecision(4) << "it stands at (" << a.x << ", " << a.y << "), the other at ("
                  << b.x << ", " << b.y << ")";
                return fail(s.str());
            }
            return std::nullopt;
        }
        case Op::ExpectOnScreen:
        case Op::ExpectSize:
        case Op::ExpectApart: {
            if (auto f = needRunning(c)) return f;
            // Holds two rectangles, so these commands may have at most two targets; on-screen and
            // size read only the first.
            RectF r[2];
            for (std::size_t i = 0; i < c.targets.size(); ++i) {
                Node* n = nullptr;
                if (auto f = resolveNode(c.targets[i], n)) return broken(f->message);
                if (!screenBounds(*n, engine_->camera(), r[i]))
                    return fail("'" + c.targets[i].path + "' is not shown");
            }
            if (c.op == Op::ExpectOnScreen) {
                // Measured on the reference screen, not in window pixels. Touching an edge is
                // allowed: a right side at exactly kReferenceWidth passes.
                if (r[0].x < 0 || r[0].y < 0 || r[0].x + r[0].w > kReferenceWidth ||
                    r[0].y + r[0].h > kReferenceHeight)
                    return fail("it covers " + describe(r[0]) + ", beyond the 1280 x 720 screen");
            } else if (c.op == Op::ExpectSize) {
                // Only the size is compared; the object may stand anywhere.
                if (std::abs(r[0].w - float(c.width)) > kSizeTolerance ||
                    std::abs(r[0].h - float(c.height)) > kSizeTolerance)
                    return fail("it covers " + describe(r[0]));
            } else if (r[0].x < r[1].x + r[1].w && r[1].x < r[0].x + r[0].w && r[0].y < r[1].y + r[1].h &&
                       r[1].y < r[0].y + r[0].h) {
                // Reached when the two overlap on both axes. The comparisons are strict, so one
                // ending at x 100 and another starting there count as apart.
                return fail("it covers " + describe(r[0]) + ", the other " + describe(r[1]));
            }
            return std::nullopt;
        }
        case Op::Wheel: {
            if (auto f = needRunning(c)) return f;
            Vec2 p;
            if (auto f = resolve(c.targets[0], p)) return broken(f->message);
            // The pointer goes to the spot first, so the game has it over the target when the
            // wheel turns.
            pointer(kMove, p);
            InputEvent e;
            e.type = InputEvent::Type::Wheel;
            e.position = p;
            e.wheel = static_cast<float>(c.number);
            engine_->post(e);
            runFrames(1);
            return std::nullopt;
        }
        case Op::Video: {
            if (!options_.videoNetwork) return broken("this run has no video stand-in");
            ads::StandInPolicy policy = options_.videoNetwork->policy();
            std::istringstream words(c.value);
            std::vector<std::string> setting;
            for (std::string w; words >> w;) setting.push_back(w);
            if (std::string why = ads::applyPolicyWords(policy, setting); !why.empty()) return broken(why);
            options_.videoNetwork->setPolicy(policy);
            return std::nullopt;
        }
        case Op::Shot: {
            if (auto f = needRunning(c)) return f;
            if (!options_.shot) return broken("this build cannot draw screenshots");
            fs::path file = c.key;
            // A relative name is placed under baseDirectory, when one is given, rather than under
            // the current folder.
            if (file.is_relative() && !options_.baseDirectory.empty())
                file = fs::path(options_.baseDirectory) / file;
            // Rebuilt from the scene as it stands, without running a frame, so taking a picture
            // does not advance the game.
            engine_->buildDrawList();
            std::string error = options_.shot(engine_->drawList(), file.string(), screenW_, screenH_);
            if (!error.empty()) return broken(error);
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Returns 0 when all held, 1 when an expectation failed and 2 when the script could not be carried
// out. After a 1 the rest still runs, so one run reports each failed expectation; a 2 stops at
// once, since later commands would build on a state that was not reached.
int ScenarioRunner::run(const ScenarioScript& script) {
    if (script.error) {
        err_ << "line " << script.error->line << ": " << script.error->source << "\n  "
             << script.error->message << "\n";
        return 2;
    }
    int status = 0;
    for (auto& c : script.commands) {
        const int code = step(c);
        if (code == 2) return 2;
        if (code == 1) status = 1;
    }
    finish();
    return status;
}

// Reports a failure to err_ and returns its code, 0 for success. Exceptions become code 2 with the
// script line, such as the one startGame() throws when the game never becomes interactive.
int ScenarioRunner::step(const ScenarioCommand& c) {
    std::optional<Failure> f;
    try {
        f = execute(c);
    } catch (const std::exception& ex) {
        f = Failure{2, "line " + std::to_string(c.line) + ": " + c.source + "\n  " + ex.what()};
    }
    if (!f) return 0;
    err_ << f->message << "\n";
    return f->code;
}

// Ends a game left running as the quit command would, with a commit. After a quit or kill there is
// no engine and nothing happens.
void ScenarioRunner::finish() {
    if (engine_) stopGame(true);
}

// An unreadable file gives 2, the same as a script that cannot be carried out. The runner lives
// only inside this call, so its temporary store is gone when the status is returned.
int ScenarioRunner::runFile(const std::string& path, Options options, std::ostream& out, std::ostream& err) {
    std::ifstream in(path);
    if (!in) {
        err << "cannot read the scenario " << path << "\n";
        return 2;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    ScenarioRunner runner(std::move(options), out, err);
    return runner.run(ScenarioScript::parse(ss.str()));
}

} // namespace farm
