#include "core/Manager.h"

#include "core/Counters.h"
#include "core/GameClock.h"
#include "core/Keys.h"
#include "core/LanguageControl.h"
#include "core/NumberText.h"
#include "platform/anim/Tweens.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace farm {

Manager* Manager::instance = nullptr;

namespace {
// The crop plots of the farm scene, "odat0" to "odat5"; bought plots are numbered after them.
constexpr int kScenePlots = 6;
} // namespace

Manager::Manager(Engine& engine, const Catalogues& catalogues, const TemplateRegistry& templates)
    : ns(catalogues.ns), cln(catalogues.cln), nm(catalogues.nm), vpnm(catalogues.vpnm), vn(catalogues.vn),
      ms(catalogues.ms), tt(catalogues.tt), mangLenCap(catalogues.mangLenCap), engine_(engine),
      templates_(templates) {}

Manager::~Manager() {
    if (instance == this) instance = nullptr;
}

void Manager::start() {
    PrefStore& store = engine_.store();
    // 1. A fresh game every launch when the scene asks for it.
    if (CheckDelete) store.removeAll();
    // The moment the previous run last saved: the timers that catch up below measure from it.
    lastSeen_.reset();
    if (LocalDateTime seen; LocalDateTime::parse(store.getString(keys::thoigiancuoi()), seen))
        lastSeen_ = seen;
    // 2. and 4. The grid, sized to the land unlocked so far.
    buildGrid();
    // 3.
    instance = this;
    // 5. Restore or start anew.
    if (store.has(keys::level())) {
        checkTutorialStep();
        LuuGame();
        creditRewardsInFlight();
    } else {
        newGame();
    }
    // 6. The transient keys, on both paths.
    for (const auto& d : keys::kStartupResets) {
        if (d.type == PrefType::String)
            store.setString(d.key, d.textValue);
        else
            store.setInt(d.key, d.intValue);
    }
    // 7. and 8.
    refreshHud();
    ChonLoai(0);
}

void Manager::update(float) {
    // Written when the second changes; the store commits it with the frame's timers.
    std::string now = engine_.device().now().toString();
    if (now == lastSeenWritten_) return;
    engine_.store().setString(keys::thoigiancuoi(), now);
    lastSeenWritten_ = std::move(now);
}

void Manager::checkTutorialStep() {
    PrefStore& store = engine_.store();
    if (!store.has(keys::huongdan())) return;
    const int step = store.getInt(keys::huongdan());
    if (step >= 1 && step <= 9) return;
    store.remove(keys::huongdan());
    engine_.log("saved tutorial step " + std::to_string(step) +
                " is not a step of the tutorial (1 to 9): the tutorial ends");
}

void Manager::creditRewardsInFlight() {
    PrefStore& store = engine_.store();
    for (int kind = 0; kind < 3; ++kind) {
        const std::string key = keys::dangbay(kind);
        const int amount = store.getInt(key);
        store.remove(key);
        if (amount <= 0) continue;
        // Through the usual credits, so what a landing counts (quests, the level-up) still happens.
        creditFromLedger(kind, amount);
    }
}

void Manager::newGame() {
    PrefStore& store = engine_.store();
    // Rewards that were flying in a game that no longer exists.
    for (int kind = 0; kind < 3; ++kind) store.remove(keys::dangbay(kind));
    for (const auto& d : keys::kNewGameDefaults) store.setInt(d.key, d.intValue);
    keys::CatalogueSizes sizes;
    sizes.crops = ns.data.size();
    sizes.fruitTrees = cln.data.size();
    sizes.factoryProducts = vpnm.data.size();
    sizes.animals = vn.data.size();
    sizes.factories = nm.data.size();
    sizes.decorations = tt.data.size();
    for (const auto& c : keys::newGameCounters(sizes)) store.setInt(c.key, c.value);
    // The tutorial's first step: the hand over the first plot, the camera held.
    if (Node* plot = engine_.scene().find("odat0")) {
        Node* target = plot->child(std::size_t{0});
        Vec3 p = (target ? *target : *plot).position();
        ShowBanTay({p.x, p.y}, 0);
    }
    LockCam();
    store.setInt(keys::kStarterStock.key, keys::kStarterStock.intValue);
}

Node& Manager::create(const std::string& templateName, const std::string& name, Node* parent,
                      Vec3 worldPosition) {
    const Template* t = templates_.get(templateName);
    if (!t) throw std::logic_error("the farm screen has no template \"" + templateName + "\" for " + name);
    return instantiate(engine_.scene(), *t, name, parent, worldPosition);
}

void Manager::LuuGame() {
    PrefStore& store = engine_.store();
    Scene& scene = engine_.scene();
    auto at = [&](const std::string& name) { return savedPosition(name).value_or(Vec3{}); };
    // The five groups the structures live in, looked up once: each lookup walks the tree.
    constexpr std::array<const char*, 5> kGroups = {"MangOdat", "MangNhaMay", "MangVatNuoi", "MangCayLauNam",
                                                    "MangTrangTri"};
    std::array<Node*, kGroups.size()> groups{};
    for (std::size_t g = 0; g < kGroups.size(); ++g) groups[g] = scene.find(kGroups[g]);
    auto groupNode = [&](std::string_view name) -> Node* {
        for (std::size_t g = 0; g < kGroups.size(); ++g)
            if (name == kGroups[g]) return groups[g];
        return nullptr;
    };
    // Every structure stands on at least one cell of the unlocked land, so a saved count beyond
    // the land's cells is a damaged save: restoring it would build structures without end.
    long long room = 0;
    for (const auto& column : myArray) room += std::count(column.begin(), column.end(), 0);
    for (Node* g : groups)
        if (g) room -= static_cast<long long>(g->childCount());
    // A count below what the farm always holds (the scene's six plots, none of a kind) is a
    // damaged save too: it reads as that floor and is saved so, since the next one bought is
    // named and counted from it (a plot "odat-1" cannot be named, an "odat3" would be a second).
    // A missing count (a save written before it) takes the floor quietly.
    auto atLeast = [&](const std::string& key, int floor) {
        const int saved = store.getInt(key);
        if (saved >= floor) return;
        if (store.has(key))
            engine_.log("saved " + key + " " + std::to_string(saved) + " is below " + std::to_string(floor) +
                        ": read as " + std::to_string(floor));
        store.setInt(key, floor);
    };
    atLeast(keys::slodat(), kScenePlots);
    for (std::size_t i = 0; i < nm.data.size(); ++i) atLeast(keys::slnhamay(static_cast<int>(i)), 0);
    for (std::size_t i = 0; i < vn.data.size(); ++i) atLeast(keys::slchuong(static_cast<int>(i)), 0);
    for (std::size_t i = 0; i < cln.data.size(); ++i) atLeast(keys::slcaylaunam(static_cast<int>(i)), 0);
    for (std::size_t i = 0; i < tt.data.size(); ++i) atLeast(keys::sltrangtri(static_cast<int>(i)), 0);
    bool overfull = false;
    auto takeRoom = [&] {
        if (room > 0) {
            --room;
            return true;
        }
        if (!overfull)
            engine_.log("the saved game counts more structures than the land holds; the rest are not built");
        overfull = true;
        return false;
    };
    // 1. Crop plots past the six of the scene.
    Node* plots = groupNode("MangOdat");
    const int plotCount = store.getInt(keys::slodat());
    for (int i = kScenePlots; i < plotCount && takeRoom(); ++i) {
        std::string name = keys::names::odat(i);
        create(odat, name, plots, at(name));
    }
    // 2. to 5. The bought structures of every kind, from their counters and saved positions.
    auto restore = [&](const char* group, std::size_t kinds, auto countKey, auto nameOf, auto templateOf) {
        Node* parent = groupNode(group);
        for (std::size_t i = 0; i < kinds; ++i) {
            int count = store.getInt(countKey(static_cast<int>(i)));
            for (int j = 0; j < count && takeRoom(); ++j) {
                std::string name = nameOf(static_cast<int>(i), j);
                create(templateOf(i), name, parent, at(name));
            }
        }
    };
    restore(
        "MangNhaMay", nm.data.size(), [](int i) { return keys::slnhamay(i); }, keys::names::nhamay,
        [&](std::size_t i) { return nm.data[i].congtrinh; });
    restore(
        "MangVatNuoi", vn.data.size(), [](int i) { return keys::slchuong(i); }, keys::names::chuong,
        [&](std::size_t i) { return vn.data[i].chuong; });
    restore(
        "MangCayLauNam", cln.data.size(), [](int i) { return keys::slcaylaunam(i); }, keys::names::caylaunam,
        [&](std::size_t i) { return cln.data[i].Cay; });
    restore(
        "MangTrangTri", tt.data.size(), [](int i) { return keys::sltrangtri(i); }, keys::names::trangtri,
        [&](std::size_t i) { return tt.data[i].VP; });
    // The restored timers' first ticks are spread by these names (restoredFirstTick).
    restoredNames_.clear();
    for (Node* g : groups)
        if (g)
            for (const auto& child : g->children()) restoredNames_.push_back(child->name());
    std::sort(restoredNames_.begin(), restoredNames_.end());
    // 6.
    ContinueHuongDan();
}

double Manager::restoredFirstTick(const std::string& structure) const {
    const std::size_t count = restoredNames_.size();
    const std::size_t frames = std::min<std::size_t>(kSpreadFrames, count / kTicksPerFrame);
    if (frames <= 1) return 1.0;
    const auto it = std::lower_bound(restoredNames_.begin(), restoredNames_.end(), structure);
    if (it == restoredNames_.end() || *it != structure) return 1.0;
    const auto rank = static_cast<std::size_t>(it - restoredNames_.begin());
    return 1.0 + static_cast<double>(rank * frames / count) / 60.0;
}

void Manager::MoMap() {
    xMin -= 2;
    yMin -= 2;
    for (int i = std::max(xMin, 0); i <= xMax && i < sizeX; ++i)
        for (int j = std::max(yMin, 0); j <= yMax && j < sizeZ; ++j)
            if (i < xMin + 2 || j < yMin + 2) myArray[i][j] = 0;
    engine_.scheduler().start(banConfeti(), node().id());
}

int Manager::TimeThuc() const {
    return gameclock::timeThuc(engine_.device());
}

int Manager::elapsedSince(int savedTimeThuc) const {
    return gameclock::elapsedSeconds(savedTimeThuc, engine_.device().now(), lastSeen_);
}

int Manager::boughtExpansions() const {
    return std::clamp(engine_.store().getInt(keys::slmorong()), 0, std::max(maxMoRong, 0));
}

std::optional<Vec3> Manager::savedPosition(const std::string& name) const {
    const PrefStore& store = engine_.store();
    if (!store.has(keys::x(name)) || !store.has(keys::y(name))) return std::nullopt;
    const Vec3 p{store.getFloat(keys::x(name)), store.getFloat(keys::y(name)), 0};
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
    // Within a cell of the grid's edges: anything further is no place a structure was put.
    const Vec2 n = FindNodeInMaps(p);
    if (!(n.x >= -1 && n.x <= static_cast<float>(sizeX) + 1 && n.y >= -1 &&
          n.y <= static_cast<float>(sizeZ) + 1))
        return std::nullopt;
    return p;
}

bool Manager::CheckNgonNgu() const {
    return farm::CheckNgonNgu(engine_);
}

void Manager::LockCam() {
    if (Camera* cam = engine_.camera()) cam->locked = true;
}

void Manager::UnlockCam() {
    PrefStore& store = engine_.store();
    if (!store.has(keys::huongdan())) {
        if (Camera* cam = engine_.camera()) cam->locked = false;
    }
    if (store.getInt(keys::huongdan()) == 7)
        if (Node* shop = engine_.scene().find("btnShop")) ShowBanTayTrenXuong(*shop);
}

void Manager::MoveCam(Vec2 pos) {
    Camera* cam = engine_.camera();
    if (!cam) return;
    Vec3 p = cam->node().position();
    engine_.tweens().move(cam->node(), {pos.x, pos.y, p.z}, 0.8);
}

void Manager::ChonLoai(int i) {
    idShow = i;
    static const char* const counts[] = {"slphanbon1", "slphanbon2", "slnuoc1", "slnuoc2"};
    const std::string* pictures[] = {&pb, &pb1, &nuoc, &nuoc1};
    Image* img = icon.get();
    if (i >= 0 && i < 4) {
        if (img) img->picture = *pictures[i];
        if (Label* l = txtSlVP.get()) l->text = std::to_string(engine_.store().getInt(counts[i]));
    }
    if (img) img->setNativeSize();
}

void Manager::refreshHud() {
    PrefStore& store = engine_.store();
    const bool vi = CheckNgonNgu();
    if (Label* l = txtDiamond.get()) l->text = numberText(store.getInt(keys::diamond()), vi);
    if (Label* l = txtCoin.get()) l->text = numberText(store.getInt(keys::coin()), vi);
    int exp = store.getInt(keys::kinhnghiem()), expMax = store.getInt(keys::kinhnghiemmax());
    if (Label* l = txtExp.get()) l->text = std::to_string(exp) + "/" + std::to_string(expMax);
    if (Image* f = imgFill.get())
        f->fillAmount = expMax != 0 ? static_cast<float>(exp) / static_cast<float>(expMax) : 0.f;
    if (Label* l = txtLevel.get()) l->text = std::to_string(store.getInt(keys::level()));
}

} // namespace farm
