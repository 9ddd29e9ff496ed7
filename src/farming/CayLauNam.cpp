// The fruit tree: growth and its saved keys, the catch-up, the stages, taps, harvest and the waters.
#include "farming/CayLauNam.h"

#include "core/Catalogues.h"
#include "core/Counters.h"
#include "core/GameClock.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "core/Progress.h"
#include "farming/DialogTimeCayLauNam.h"
#include "platform/anim/Skeleton.h"
#include "platform/contact/ContactArea.h"
#include "platform/engine/Engine.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "shell/btnSetting.h"
#include "world/MoveObject.h"
#include "world/StructureId.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace farm::farming {

namespace {

Manager& manager() {
    if (!Manager::instance) throw std::logic_error("a fruit tree needs the game manager");
    return *Manager::instance;
}

Vec2 flat(Vec3 p) {
    return {p.x, p.y};
}

// The tree's picture: the skeleton's part under child 0.
Sprite* picture(const Node& tree) {
    Node* cay = tree.child(std::size_t{0});
    Node* hinh = cay ? cay->child(std::size_t{0}) : nullptr;
    return hinh ? hinh->get<Sprite>() : nullptr;
}

} // namespace

// --- set-up ----------------------------------------------------------------------------------------

const farm::CayLauNam& CayLauNam::record() const {
    return manager().cln.data.at(static_cast<std::size_t>(idCay));
}

Node& CayLauNam::anchor() const {
    Node* a = node().child(std::size_t{1});
    return a ? *a : node();
}

int CayLauNam::tutorialStep() const {
    return engine_.store().getInt(keys::huongdan());
}

void CayLauNam::start() {
    if (const auto* id = node().get<StructureId>()) idCay = id->index;
    // An index the catalogue does not hold (a damaged template) leaves the tree standing still.
    if (!catalogueIndex(idCay, manager().cln.data.size())) {
        engine_.log("fruit tree \"" + node().name() + "\" is no tree of the catalogue");
        setEnabled(false);
        return;
    }
    if (Node* cay = node().child(std::size_t{0})) ske = cay->get<Skeleton>();
    timegoc = std::max(1, record().time);
    for (const std::string* p : {&record().gd1, &record().gd2, &record().gd3}) engine_.warmPicture(*p);
    PrefStore& store = engine_.store();
    const std::string& name = node().name();
    // Only a tree that stands on the farm owns its name's timer: one still being placed after a
    // purchase starts afresh, whatever a cancelled purchase of the same name left behind.
    const auto* mo = node().get<MoveObject>();
    const bool placed = store.has(keys::x(name)) || (mo && mo->coSan);
    if (placed && store.has(keys::time(name)))
        SaveGame();
    else
        BatDauTrong();
}

void CayLauNam::onDestroy() {
    // A tree that goes takes its open panel with it, so no water is aimed at a tree that is gone.
    // When the whole farm goes (a restart, the quit) the saved "choncay" stays as it was.
    if (scene().closing()) return;
    if (DialogTimeCayLauNam* d = DialogTimeCayLauNam::instance; d && d->tenOB == node().name() && d->isOpen())
        d->Close();
}

void CayLauNam::showStage(const char* pose) {
    pose_ = pose;
    if (Skeleton* s = ske.get(); s && s->hasPose(pose)) s->play(pose);
    if (!catalogueIndex(idCay, manager().cln.data.size())) return;
    const farm::CayLauNam& r = record();
    const std::string& pic = pose_ == kYoung ? r.gd1 : pose_ == kBlossom ? r.gd2 : r.gd3;
    if (Sprite* s = picture(node())) s->picture = pic;
}

// --- growth ----------------------------------------------------------------------------------------

void CayLauNam::BatDauTrong() {
    time = timegoc;
    saveTimer(engine_.store(), node().name(), time, manager().TimeThuc());
    launchGrowth();
    showStage(kYoung);
}

void CayLauNam::SaveGame() {
    PrefStore& store = engine_.store();
    const std::string& name = node().name();
    const int left = store.getInt(keys::time(name));
    const int elapsed = manager().elapsedSince(store.getInt(keys::timethuc(name)));
    // A clock set back makes `elapsed` negative: growing fruit has that much longer to grow, but
    // ripe fruit (no time left) stays ripe.
    if (left > 0 && elapsed < left) {
        time = static_cast<int>(
            std::min<std::int64_t>(std::int64_t(left) - elapsed, std::numeric_limits<int>::max()));
        // The stage comes with the first tick; until then the stage the time says.
        showStage(time > timegoc / 2 ? kYoung : kBlossom);
        launchGrowth(manager().restoredFirstTick(name));
    } else {
        time = 0;
        showStage(kRipe);
    }
    // Saved at once as it resumes, ripe or growing: the previous run's clock, read under a clock
    // since set back, would pass for a year ago at the next start.
    saveTimer(store, name, time, manager().TimeThuc());
}

void CayLauNam::launchGrowth(double firstTick) {
    stopGrowth();
    growth_ = startRoutine(CayLon(firstTick));
}

void CayLauNam::stopGrowth() {
    if (growth_) stopRoutine(growth_);
    growth_ = {};
}

void CayLauNam::closePanel() {
    if (DialogTimeCayLauNam* d = DialogTimeCayLauNam::instance) d->Close();
}

Routine CayLauNam::CayLon(double firstTick) {
    PrefStore& store = engine_.store();
    const std::string name = node().name();
    for (;;) {
        if (store.getString(keys::choncay()) == name && DialogTimeCayLauNam::instance)
            DialogTimeCayLauNam::instance->setTime(time, timegoc, idCay);
        co_await wait(firstTick);
        firstTick = 1.0;
        // Trees write before they count down: the saved time is the one this tick began with.
        saveTimer(store, name, time, manager().TimeThuc());
        --time;
        const int half = timegoc / 2;
        if (time > half) showStage(kYoung);
        if (time <= half && time >= 1) showStage(kBlossom);
        if (time >= 1) continue;
        // Saved ripe the moment it ripens, not a tick behind: a clock set back before the next
        // start must not find it growing.
        saveTimer(store, name, time, manager().TimeThuc());
        showStage(kRipe);
        // Whichever tree the panel shows: a ripening tree shuts it.
        closePanel();
        break;
    }
    growth_ = {};
}

// --- harvest ---------------------------------------------------------------------------------------

void CayLauNam::thuHoach() {
    PrefStore& store = engine_.store();
    const farm::CayLauNam& r = record();
    addToCounter(store, keys::slquacaylaunam(idCay), 1);
    progress::reportOrder(engine_, progress::order::HarvestFruitTree, idCay, 1);
    progress::reportDailyQuest(engine_, progress::quest::HarvestFruitTree, 1);
    const Sprite* pic = picture(node());
    manager().IconTHuHoachCayLauNam(node().position(), anchor().position(), r.material,
                                    (pic ? pic->order : 0) + 1);
    // At the tutorial's tree step the fruit brings exactly what completes the level; any other
    // harvest, in the tutorial or not, brings the tree's own experience.
    const int step = tutorialStep();
    int exp = r.exp;
    if (step == kTutorialStep) {
        const int missing =
            saturatingSub(store.getInt(keys::kinhnghiemmax()), store.getInt(keys::kinhnghiem()));
        if (missing > 0) exp = missing;
    }
    if (exp > 0) manager().IconFlyExp(exp, flat(anchor().position()));
    stopGrowth();
    BatDauTrong();
    if (step == kTutorialStep) {
        if (Node* hand = manager().ob.get()) engine_.scene().destroy(*hand);
        manager().ob = {};
        store.setInt(keys::huongdan(), kTutorialStep + 1);
    }
    if (btnSetting::instance) btnSetting::instance->thuHoach();
}

// --- water -----------------------------------------------------------------------------------------

bool CayLauNam::DungNuoc1() {
    return water(1);
}

bool CayLauNam::DungNuoc2() {
    return water(2);
}

bool CayLauNam::water(int grade) {
    if (ripe()) return false;
    PrefStore& store = engine_.store();
    if (store.getInt(keys::slnuoc(grade)) <= 0) {
        progress::openSupplyShop();
        return false;
    }
    const Vec3 at = anchor().position();
    manager().DungNuoc(at.x, at.y, grade);
    addToCounter(store, keys::slnuoc(grade), -1);
    manager().SetSLPhanNuoc();
    progress::reportDailyQuest(engine_, progress::quest::WaterFruitTree, 1);
    if (grade == 1)
        time = 0;
    else
        time = std::max(0, time - timegoc / 4);
    // The growth routine still runs: the fruit is ripe at its next tick.
    saveTimer(store, node().name(), time, manager().TimeThuc());
    progress::reportOrder(engine_, progress::order::WaterFruitTree, 0, 1);
    if (grade == 1 && tutorialStep() == kTutorialStep && DialogTimeCayLauNam::instance)
        DialogTimeCayLauNam::instance->watered();
    return true;
}

// --- taps and tools --------------------------------------------------------------------------------

void CayLauNam::onPointerDown(const PointerEvent& e) {
    vitricu = e.world;
    mouseTime = static_cast<float>(engine_.clock().unscaledTime());
}

void CayLauNam::onPointerUp(const PointerEvent& e) {
    if (engine_.input().isPointerOverUI(engine_.scene(), engine_.camera())) return;
    if (!e.stayedWithin(kTapDistance)) return;
    if (engine_.clock().unscaledTime() - mouseTime >= kTapTime) return;
    PrefStore& store = engine_.store();
    if (store.getInt(keys::move()) != 1) return;
    if (ripe()) {
        thuHoach();
        return;
    }
    if (store.has(keys::huongdan()) && tutorialStep() != kTutorialStep) return;
    DialogTimeCayLauNam* d = DialogTimeCayLauNam::instance;
    if (!d) return;
    const Vec3 at = node().position();
    const Vec3 top = anchor().position();
    d->Open(at.x, at.y, top.x, top.y, node().name());
    d->setTime(time, timegoc, idCay);
}

void CayLauNam::onContactEnter(Node& other) {
    const std::string& tag = contactTag(other);
    if (tag == kSickleTag) {
        if (ripe()) thuHoach();
        return;
    }
    if (tag != kWater1Tag && tag != kWater2Tag) return;
    if (ripe()) return;
    const int grade = tag == kWater1Tag ? 1 : 2;
    // Out of this water in the middle of a drag: the tool goes and the shop offers more.
    if (engine_.store().getInt(keys::slnuoc(grade)) <= 0) engine_.scene().destroy(other);
    water(grade);
}

} // namespace farm::farming
