/*
 * Runs the farm game headless, one virtual frame at a time, and turns object names into pointer
 * input for it. Input is posted to the engine as events, and the frames run after each post let
 * the game act on them. The engine's log lines gather in the run and are printed when a caller
 * passes them to the fault report. Start comes first, and input needs a live engine, so it must
 * come before quitting.
 */
#include "FuzzFarm.h"

#include "platform/input/HitArea.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <cstdio>
#include <cstdlib>

namespace farm::fuzz {

void fault(const std::string& what, const std::vector<std::string>& log) {
    for (const std::string& line : log) std::fprintf(stderr, "  log: %s\n", line.c_str());
    std::fprintf(stderr, "FAULT: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

std::string contentDirectory() {
    return FARM_CONTENT_DIR;
}

const content::Checked& shippedContent() {
    // The lambda runs on the first call only; a reported problem aborts there, so callers get
    // content with an empty problem list.
    static const content::Checked c = [] {
        PictureLibrary::instance().setArtDirectory(contentDirectory() + "/art");
        content::Checked checked = content::check(contentDirectory());
        if (!checked.report.problems.empty())
            fault("the shipped content has problems: " + checked.report.problems[0]);
        return checked;
    }();
    return c;
}

FarmRun::FarmRun(PrefStore& store, const content::Checked& content, LocalDateTime now, std::string language)
    : store_(store), device_(now, std::move(language)) {
    engine_ = std::make_unique<Engine>(store_, device_);
    engine_->logSink = [this](const std::string& line) { log_.push_back(line); };
    game_ = std::make_unique<FarmGame>(content.report.catalogues, content.report.notices, content.layout);
}

FarmRun::~FarmRun() {
    // Members are destroyed in reverse order of declaration, which would take the game first; the
    // explicit resets make the engine go before it.
    engine_.reset();
    game_.reset();
}

bool FarmRun::start() {
    game_->start(*engine_);
    // Interactivity is tested before each frame, so a game that is ready at once runs none.
    for (int i = 0; i < kMostStartFrames && !game_->interactive(*engine_); ++i) frames(1);
    return game_->interactive(*engine_);
}

void FarmRun::frames(int n) {
    // Once quit() has dropped the engine this does nothing, as with a zero or negative count.
    for (int i = 0; i < n && engine_; ++i) {
        engine_->frame(kFrame, false);
        device_.advance(kFrame);
    }
}

void FarmRun::pointer(int type, Vec2 screen) {
    InputEvent e;
    e.type = static_cast<InputEvent::Type>(type);
    e.pointerId = 0;
    e.position = screen;
    engine_->post(e);
}

void FarmRun::tapScreen(Vec2 screen) {
    pointer(static_cast<int>(InputEvent::Type::PointerMove), screen);
    pointer(static_cast<int>(InputEvent::Type::PointerDown), screen);
    frames(1);
    pointer(static_cast<int>(InputEvent::Type::PointerUp), screen);
    frames(1);
}

bool FarmRun::aim(const std::string& path, Vec2& screen) {
    Node* node = engine_->scene().findPath(path);
    if (!node) return false;
    Camera* cam = engine_->camera();
    if (auto* rect = node->get<UiRect>()) {
        RectF r = rect->screenRect(cam);
        screen = {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        return true;
    }
    Vec3 world = node->position();
    if (auto* hit = node->get<HitArea>()) world = hit->worldCenter();
    Canvas* canvas = node->getInParents<Canvas>();
    // Without a camera, a world point maps at 100 pixels a unit around (640, 360): (1, -2) gives
    // (740, 160).
    if (canvas && canvas->mode == Canvas::Mode::Screen)
        screen = {world.x, world.y};
    else
        screen = cam ? cam->worldToScreen(world) : Vec2{640 + world.x * 100, 360 + world.y * 100};
    return true;
}

bool FarmRun::tap(const std::string& path) {
    Vec2 p;
    if (!aim(path, p)) return false;
    tapScreen(p);
    return true;
}

bool FarmRun::drag(const std::string& from, const std::string& to) {
    Vec2 a, b;
    // Both ends are fixed before the press, so a missing object posts nothing and b stays where
    // the target stood then.
    if (!aim(from, a) || !aim(to, b)) return false;
    pointer(static_cast<int>(InputEvent::Type::PointerMove), a);
    pointer(static_cast<int>(InputEvent::Type::PointerDown), a);
    frames(1);
    constexpr int kSteps = 6;
    for (int s = 1; s <= kSteps; ++s) {
        // The cast keeps the fraction from being integer division; from x 0 to 60 the moves land
        // on 10, 20 and so on to 60.
        pointer(static_cast<int>(InputEvent::Type::PointerMove),
                a + (b - a) * (static_cast<float>(s) / kSteps));
        frames(1);
    }
    pointer(static_cast<int>(InputEvent::Type::PointerUp), b);
    frames(1);
    return true;
}

void FarmRun::back() {
    InputEvent e;
    e.type = InputEvent::Type::Back;
    engine_->post(e);
    frames(1);
}

void FarmRun::quit() {
    engine_.reset();
    game_.reset();
    // The log and clock outlive the engine, so logged() and now() still answer after this.
    store_.flush();
}

bool FarmRun::logged(std::string_view part) const {
    for (const std::string& line : log_)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

} // namespace farm::fuzz
