// The crop plot: planting, the growth ticks and their saved keys, the catch-up, taps, sowing, tools.
#include "farming/Odat.h"

#include "assets/StateClips.h"
#include "core/Catalogues.h"
#include "core/Counters.h"
#include "core/GameClock.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "core/Progress.h"
#include "core/ThongBaoController.h"
#include "farming/DialogHatGiong.h"
#include "farming/DialogLiem.h"
#include "farming/DialogTimeNS.h"
#include "farming/IconGieoHat.h"
#include "farming/ToOng.h"
#include "platform/anim/Animator.h"
#include "platform/contact/ContactArea.h"
#include "platform/engine/Engine.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "shell/btnSetting.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace farm {

namespace {

constexpr const char* kGrowClip = "caylon";

Manager& manager() {
    if (!Manager::instance) throw std::logic_error("a crop plot needs the game manager");
    return *Manager::instance;
}

Vec2 flat(Vec3 p) {
    return {p.x, p.y};
}

Node* cropPicture(Node& plotRoot) {
    Node* holder = plotRoot.child(std::size_t{0});
    return holder ? holder->child(std::size_t{0}) : nullptr;
}

} // namespace

// --- set-up ----------------------------------------------------------------------------------------

void Odat::awake() {
    Node* pic = cropPicture(node());
    if (!pic || !pic->get<Sprite>())
        throw std::logic_error("crop plot \"" + node().name() + "\" has no crop picture at child 0/0");
    spr = *pic->get<Sprite>();
    anim_ = pic->get<Animator>();
}

void Odat::start() {
    SaveGame();
}

Node& Odat::anchor() const {
    Node* a = node().child(std::size_t{0});
    return a ? *a : node();
}

bool Odat::hasPicture() const {
    const Sprite* s = spr.get();
    return s && !s->picture.empty();
}

const NongSan& Odat::crop(int id) const {
    const auto& crops = manager().ns.data;
    if (id < 0 || static_cast<std::size_t>(id) >= crops.size())
        throw std::out_of_range("crop " + std::to_string(id) + " is not in the crop catalogue (" +
                                std::to_string(crops.size()) + " crops)");
    return crops[static_cast<std::size_t>(id)];
}

const NongSan* Odat::plantedCrop() const {
    const auto& crops = manager().ns.data;
    if (auto i = catalogueIndex(idCayTrong, crops.size())) return &crops[static_cast<std::size_t>(*i)];
    return nullptr;
}

void Odat::show(const std::string& picture) {
    if (Sprite* s = spr.get()) s->picture = picture;
}

void Odat::bounce() {
    if (Animator* a = anim_.get(); a && a->hasClip(kGrowClip)) a->play(kGrowClip);
}

int Odat::tutorialStep() const {
    return engine_.store().getInt(keys::huongdan());
}

bool Odat::inTutorial() const {
    return engine_.store().has(keys::huongdan());
}

// --- restore ---------------------------------------------------------------------------------------

void Odat::SaveGame() {
    PrefStore& store = engine_.store();
    const std::string& name = node().name();
    if (!store.has(keys::time(name))) return;
    // A saved crop index the catalogue no longer holds leaves the plot empty rather than broken.
    auto id = catalogueIndex(store.getInt(keys::id(name)), manager().ns.data.size());
    if (!id) return;
    idCayTrong = *id;
    timeGoc = crop(idCayTrong).time;
    const int left = store.getInt(keys::time(name));
    const int elapsed = manager().elapsedSince(store.getInt(keys::timethuc(name)));
    checktrong = true;
    bounce();
    // A clock set back makes `elapsed` negative: a growing crop has that much more to grow, but a
    // ripe one (no time left) stays ripe.
    if (left > 0 && elapsed < left) {
        time = static_cast<int>(
            std::min<std::int64_t>(std::int64_t(left) - elapsed, std::numeric_limits<int>::max()));
        // The stage picture comes with the first tick, a second later (a share of one more on a
        // big farm, whose restored timers tick a few a frame).
        launchGrowth(manager().restoredFirstTick(name));
    } else {
        time = 0;
        show(crop(idCayTrong).gd3);
    }
    // Saved at once as it resumes, ripe or growing: the previous run's clock, read under a clock
    // since set back, would pass for a year ago at the next start.
    saveTimer(store, name, time, manager().TimeThuc());
}

// --- planting --------------------------------------------------------------------------------------

void Odat::trongCay(int id) {
    const NongSan& c = crop(id);
    PrefStore& store = engine_.store();
    const std::string& name = node().name();
    if (store.getInt(keys::coin()) < c.giamua) {
        if (ThongBaoController::instance) ThongBaoController::instance->ThongBao(flat(node().position()), 0);
        return;
    }
    if (DialogHatGiong::instance) DialogHatGiong::instance->tangSLIcon();
    checktrong = true;
    idCayTrong = id;
    store.setInt(keys::id(name), id);
    show(c.gd1);
    timeGoc = c.time;
    const Vec2 at = flat(anchor().position());
    manager().truCoin(c.giamua, at);
    manager().IconFlyExp(1, at);
    time = inTutorial() ? kTutorialGrowth : timeGoc;
    saveTimer(store, name, time, manager().TimeThuc());
    launchGrowth();
    progress::reportDailyQuest(engine_, progress::quest::PlantCrop, 1);
    progress::reportOrder(engine_, progress::order::PlantCrop, idCayTrong, 1);
    if (tutorialStep() == 1) {
        if (Node* tick = engine_.scene().find("btnTick")) manager().ShowBanTayTrenXuong(*tick);
        store.setInt(keys::huongdan(), 2);
    }
}

// --- growth ----------------------------------------------------------------------------------------

void Odat::launchGrowth(double firstTick) {
    // The stages still to come are made ready while the crop grows, so no frame waits for them.
    if (const NongSan* c = plantedCrop()) {
        engine_.warmPicture(c->gd2);
        engine_.warmPicture(c->gd3);
        if (idCayTrong == 0) engine_.warmPicture(Co4La);
    }
    stopGrowth();
    growth_ = startRoutine(cayLon(firstTick));
}

void Odat::stopGrowth() {
    if (growth_) stopRoutine(growth_);
    growth_ = {};
}

Routine Odat::cayLon(double firstTick) {
    PrefStore& store = engine_.store();
    const std::string name = node().name();
    // One tick per pass; each pass is one run of the growth step, the loop its restart.
    for (;;) {
        if (store.getString(keys::choncaynongsan()) == name && DialogTimeNS::instance)
            DialogTimeNS::instance->setTime(time, timeGoc, idCayTrong);
        co_await wait(firstTick);
        firstTick = 1.0;
        --time;
        saveTimer(store, name, time, manager().TimeThuc());
        const NongSan* c = plantedCrop();
        const int half = timeGoc / 2;
        if (c && time > half) show(c->gd1);
        if (time == half) bounce();
        if (c && time <= half && time >= 1) show(c->gd2);
        if (time >= 1) continue;
        if (store.getString(keys::choncaynongsan()) == name && DialogTimeNS::instance)
            DialogTimeNS::instance->Close();
        bounce();
        if (c) show(c->gd3);
        // Ripe clover is what the bees come for: every idle hive looks for it.
        if (idCayTrong == 0) ToOng::cloverRipe(engine_.scene());
        break;
    }
    growth_ = {};
}

// --- harvest ---------------------------------------------------------------------------------------

void Odat::thuHoach() {
    PrefStore& store = engine_.store();
    const std::string& name = node().name();
    if (btnSetting::instance) btnSetting::instance->thuHoach();
    progress::reportDailyQuest(engine_, progress::quest::HarvestCrop, 1);
    checktrong = false;
    show("");
    stopGrowth();
    addToCounter(store, keys::slnongsan(idCayTrong), 1);
    if (const NongSan* c = plantedCrop()) manager().sinhHieuUngThuHoach(anchor().position(), c->iconsanpham);
    store.remove(keys::time(name));
    store.remove(keys::id(name));
    store.remove(keys::timethuc(name));
    progress::reportOrder(engine_, progress::order::HarvestCrop, idCayTrong, 1);
    if (tutorialStep() == 3) {
        if (DialogLiem::instance) DialogLiem::instance->Close();
        store.setInt(keys::huongdan(), 4);
    }
}

// --- bees ------------------------------------------------------------------------------------------

bool Odat::checkCo3La() const {
    const auto& crops = manager().ns.data;
    const Sprite* s = spr.get();
    return s && !crops.empty() && !s->picture.empty() && s->picture == crops.front().gd3;
}

void Odat::setCo4La() {
    show(Co4La);
}

// --- taps and sowing -------------------------------------------------------------------------------

void Odat::onPointerDown(const PointerEvent& e) {
    vitricu = e.world;
    mouseTime = static_cast<float>(engine_.clock().unscaledTime());
}

void Odat::onPointerUp(const PointerEvent& e) {
    if (engine_.input().isPointerOverUI(engine_.scene(), engine_.camera())) return;
    // Measured by the pointer's own travel, not by `vitricu`: a swipe pans the camera, which keeps
    // the same world point under the finger, and a press that became a drag is never a tap.
    if (!e.stayedWithin(kTapDistance)) return;
    if (engine_.clock().unscaledTime() - mouseTime >= kTapTime) return;
    PrefStore& store = engine_.store();
    if (store.getInt(keys::move()) == 1) {
        const bool tutorial = inTutorial();
        const int step = tutorialStep();
        if (hasPicture() && time <= 0) {
            if ((!tutorial || step == 3) && DialogLiem::instance) {
                const Vec3 at = anchor().position();
                DialogLiem::instance->Open(at.x, at.y);
            }
        } else if (hasPicture()) {
            if (!tutorial && DialogTimeNS::instance) {
                const Vec3 at = anchor().position();
                DialogTimeNS::instance->Open(at.x, at.y, node().name());
                DialogTimeNS::instance->setTime(time, timeGoc, idCayTrong);
            }
        } else if ((!tutorial || step == 1) && DialogHatGiong::instance) {
            DialogHatGiong::instance->Open(node().name());
        }
        return;
    }
    if (Node* icon = shownSeedIcon(); icon && !checktrong) {
        if (auto seed = catalogueIndex(store.getInt(keys::chonhatgiong()), manager().ns.data.size()))
            trongCay(*seed);
        icon->setPosition(anchor().position());
    }
}

Node* Odat::shownSeedIcon() const {
    Node* icon = engine_.scene().find(kSeedIcon);
    return icon && icon->activeInHierarchy() ? icon : nullptr;
}

void Odat::sowHere() {
    if (engine_.store().getInt(keys::move()) != 2) return;
    Node* icon = shownSeedIcon();
    if (!icon) return;
    // The icon hops from plot to plot under a finger sweeping the field; carried, it stays under
    // the finger that holds it.
    auto* carrier = icon->get<IconGieoHat>();
    if (!carrier || !carrier->carried())
        icon->setPosition(anchor().position());
    else
        carrier->restOver(anchor().position());
    // The chosen seed is a saved index like any other: one the catalogue lacks sows nothing.
    if (auto seed = catalogueIndex(engine_.store().getInt(keys::chonhatgiong()), manager().ns.data.size());
        seed && !checktrong)
        trongCay(*seed);
}

void Odat::onPointerEnter(const PointerEvent&) {
    sowHere();
}

void Odat::onPointerOver(const PointerEvent&) {
    sowHere();
}

// --- tools -----------------------------------------------------------------------------------------

void Odat::onContactEnter(Node& other) {
    const std::string& tag = contactTag(other);
    if (tag == kFertiliser1Tag || tag == kFertiliser2Tag) {
        if (time < 1 || !hasPicture()) return;
        const int grade = tag == kFertiliser1Tag ? 1 : 2;
        PrefStore& store = engine_.store();
        if (store.getInt(keys::slphanbon(grade)) <= 0) {
            engine_.scene().destroy(other);
            progress::openSupplyShop();
            return;
        }
        fertilise(grade);
    } else if (tag == kSickleTag) {
        if (time <= 0 && hasPicture()) thuHoach();
    }
}

void Odat::fertilise(int grade) {
    PrefStore& store = engine_.store();
    const Vec3 at = node().position();
    manager().DungPhanBon(at.x, at.y);
    addToCounter(store, keys::slphanbon(grade), -1);
    manager().SetSLPhanNuoc();
    progress::reportDailyQuest(engine_, progress::quest::Fertilise, 1);
    if (grade == 1) {
        time = 0;
    } else {
        time -= timeGoc / 4;
        if (time < 0) time = 0;
    }
    saveTimer(store, node().name(), time, manager().TimeThuc());
}

// --- the plot template -----------------------------------------------------------------------------

void addOdat(Node& plotRoot, Engine& engine) {
    if (plotRoot.get<Odat>()) return;
    Node* pic = cropPicture(plotRoot);
    if (!pic || !pic->get<Sprite>())
        throw std::logic_error("plot \"" + plotRoot.name() + "\" has no crop picture at child 0/0");
    Animator* anim = pic->get<Animator>();
    if (!anim) anim = &pic->add<Animator>();
    if (!anim->hasClip(kGrowClip)) StateClips::addTo(*anim, kGrowClip);
    plotRoot.add<Odat>(engine);
}

void addOdatToPlotTemplate(TemplateRegistry& templates, Engine& engine) {
    const Template* plot = templates.get("odat");
    if (!plot) throw std::logic_error("the templates have no \"odat\" plot to put crops on");
    Template base = *plot;
    Engine* e = &engine;
    templates.add("odat", [base, e](Node& root) {
        base(root);
        addOdat(root, *e);
    });
}

} // namespace farm
