// The animal pen: restore and catch-up, feeding cycles, collection, more animals, the diamond finish.
#include "farming/ChuongVatNuoi.h"

#include "core/Counters.h"
#include "core/GameClock.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "core/NoticeTexts.h"
#include "core/Progress.h"
#include "core/ThongBaoController.h"
#include "farming/DialogTimeVatNuoi.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/Engine.h"
#include "platform/input/PointerRouter.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "shell/btnSetting.h"
#include "world/StructureId.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace farm {

namespace {

// Turns feed into products one timed cycle at a time and keeps the counts in the store under the
// pen's node name, so a closed game can catch up. start() reads the catalogue and, for a pen saved
// before, lets SaveGame() replay the elapsed time. A tap goes through onPointerUp(), which
// collects, feeds or adds an animal according to the "move" key. Feeding raises slthucan; the
// routine vatNuoiLon() counts `time` down and moves finished units from slthucan to slSp, which
// delayThuHoach() empties into the warehouse. One cycle routine runs at a time, held in cycle_.
Manager& manager() {
    if (!Manager::instance) throw std::logic_error("an animal pen needs the game manager");
    return *Manager::instance;
}

Vec2 flat(Vec3 p) {
    return {p.x, p.y};
}

} // namespace

// --- set-up ----------------------------------------------------------------------------------------

const VatNuoi& ChuongVatNuoi::animal() const {
    return manager().vn.data.at(static_cast<std::size_t>(idvatnuoi));
}

Node* ChuongVatNuoi::part(std::size_t i) const {
    return node().child(i);
}

// The saved count is forced into 1..slvnFull, so a saved 0 still gives one animal. slvnFull must
// be at least 1 here, because std::clamp is undefined when its upper bound lies below the lower
// one; start() sees to that.
int ChuongVatNuoi::animals() const {
    const int saved = engine_.store().getInt(keys::slvatnuoi(node().name()));
    return std::clamp(saved, 1, slvnFull);
}

// Works on timegoc, so start() must have read the catalogue first. With a catalogue time of 60 s
// and three animals, a cycle lasts 60 - 10 * 2 = 40 s. The floor of 1 keeps a full pen of a quick
// animal from getting a zero or negative cycle.
int ChuongVatNuoi::cycleLength() const {
    return std::max(1, timegoc - kPenSecondsPerAnimal * (animals() - 1));
}

void ChuongVatNuoi::start() {
    if (const auto* id = node().get<StructureId>()) idvatnuoi = id->index;
    // An index the catalogue does not hold (a damaged template) keeps the pen empty and still.
    const auto& vn = manager().vn.data;
    // This check has to come before animal(), whose at() throws on an index outside the catalogue.
    if (!catalogueIndex(idvatnuoi, vn.size())) {
        engine_.log("pen \"" + node().name() + "\" keeps no animal of the catalogue");
        setEnabled(false);
        return;
    }
    // The template holds the animals it can show; the most is what both allow.
    if (Node* herd = part(1)) slvnFull = std::min<int>(slvnFull, static_cast<int>(herd->childCount()));
    // A herd node without children would bring the limit to 0, and animals() needs an upper bound
    // of at least 1.
    slvnFull = std::max(slvnFull, 1);
    idThucAn = animal().idthucan;
    timegoc = animal().time;
    PrefStore& store = engine_.store();
    const std::string& name = node().name();
    // Idle animals stand about until the restore or a feed says otherwise.
    setTrangthaiVatNuoi(1);
    // No saved count means a pen placed just now: it gets its first animal and has no timer or
    // products to restore.
    if (!store.has(keys::slvatnuoi(name))) {
        store.setInt(keys::slvatnuoi(name), 1);
        return;
    }
    const int count = animals();
    if (count > 1) showAnimals(count);
    SaveGame();
}

// The timer panel is shared between pens and would otherwise stay open over one that is gone.
void ChuongVatNuoi::onDestroy() {
    closePanelIfMine();
}

void ChuongVatNuoi::showAnimals(int count) {
    Node* herd = part(1);
    if (!herd) return;
    for (std::size_t i = 0; i < herd->childCount(); ++i)
        if (Node* a = herd->child(i)) a->setActive(static_cast<int>(i) < count);
}

void ChuongVatNuoi::showProducts() {
    Node* icons = part(3);
    if (!icons) return;
    for (std::size_t i = 0; i < icons->childCount(); ++i)
        if (Node* p = icons->child(i)) p->setActive(static_cast<int>(i) < slSp);
}

void ChuongVatNuoi::setMarker(bool on) {
    if (Node* spot = part(2))
        if (Node* marker = spot->child(std::size_t{0})) marker->setActive(on);
}

// Poses the whole herd: 0 eating, 1 idle, 2 finished and waiting to be collected. The clamp keeps
// the index inside mangTrangThai, and an animal whose skeleton lacks the pose goes on with the one
// it has.
void ChuongVatNuoi::setTrangthaiVatNuoi(int j) {
    trangthai = std::clamp(j, 0, 2);
    Node* herd = part(1);
    if (!herd) return;
    for (std::size_t i = 0; i < herd->childCount(); ++i)
        if (Node* a = herd->child(i))
            if (auto* s = a->get<Skeleton>(); s && s->hasPose(mangTrangThai[trangthai]))
                s->play(mangTrangThai[trangthai]);
}

void ChuongVatNuoi::notice(int id) {
    if (!ThongBaoController::instance) return;
    Node* at = part(0);
    ThongBaoController::instance->ThongBao(flat(at ? at->position() : node().position()), id);
}

// --- restore ---------------------------------------------------------------------------------------

void ChuongVatNuoi::SaveGame() {
    PrefStore& store = engine_.store();
    const std::string& name = node().name();
    // Counts beyond what a pen holds are a damaged save: read within the queue and the icons.
    Node* icons = part(3);
    const int most = std::min<int>(kPenQueue, icons ? static_cast<int>(icons->childCount()) : kPenQueue);
    slSp = std::clamp(store.getInt(keys::slsp(name)), 0, most);
    slthucan = std::clamp(store.getInt(keys::slthucan(name)), 0, kPenQueue);
    if (slthucan >= 1) {
        std::int64_t elapsed = manager().elapsedSince(store.getInt(keys::timethoat(name)));
        const int queued = slthucan;
        for (int i = 0; i < queued; ++i) {
            // The running cycle has what it saved; each later one the pen's own length.
            const std::int64_t length = i == 0 ? store.getInt(keys::time(name)) : cycleLength();
            // Equality counts as still running: `time` becomes 0 and the first tick of the
            // relaunched routine ends the cycle in the ordinary way.
            if (length >= elapsed) {
                // A clock set back makes `elapsed` negative: the cycle runs that much longer.
                time = static_cast<int>(
                    std::min<std::int64_t>(length - elapsed, std::numeric_limits<int>::max()));
                setMarker(true);
                setTrangthaiVatNuoi(0);
                // Saving again moves the time stamp to now, so the seconds just accounted for are
                // not taken off a second time at the next restore.
                saveTimer(store, name, time, manager().TimeThuc(), TimerClock::timethoat);
                launchCycle(manager().restoredFirstTick(name));
                break;
            }
            // The cycle ended while the game was closed.
            --slthucan;
            slSp = std::min(slSp + 1, most);
            elapsed -= length;
        }
        // Reached both after a relaunch and when the whole queue ran out, so the store matches the
        // replayed counts in either case.
        store.setInt(keys::slthucan(name), slthucan);
        store.setInt(keys::slsp(name), slSp);
    }
    if (slSp >= 1) {
        showProducts();
        // With feed still queued the loop above has already set the eating pose, which must stay.
        if (slthucan == 0) setTrangthaiVatNuoi(2);
    }
}

// --- feeding ---------------------------------------------------------------------------------------

void ChuongVatNuoi::ChoVatNuoiAn() {
    beginCycle();
    launchCycle();
}

// Sets up a cycle for the unit at the head of the queue without touching the routine. The length
// is worked out here, so an animal bought during a cycle shortens the next one and not the one
// under way.
void ChuongVatNuoi::beginCycle() {
    progress::reportDailyQuest(engine_, progress::quest::PenCycle, 1);
    setMarker(true);
    time = cycleLength();
    // Saved at once: a game closed a moment later comes back with the cycle running.
    saveTimer(engine_.store(), node().name(), time, manager().TimeThuc(), TimerClock::timethoat);
    setTrangthaiVatNuoi(0);
}

// An earlier routine is stopped first; two of them would both decrement `time` and the pen would
// run at double speed.
void ChuongVatNuoi::launchCycle(double firstTick) {
    if (cycle_) stopRoutine(cycle_);
    cycle_ = startRoutine(vatNuoiLon(firstTick));
}

// The countdown. Each pass refreshes the timer panel if it shows this pen, waits, takes one second
// off and saves. At 0 or below the cycle ends, and with more feed queued the loop carries on with
// a fresh `time`. Only the first wait may differ from one second, which lets a restore resume
// partway through a tick.
Routine ChuongVatNuoi::vatNuoiLon(double firstTick) {
    PrefStore& store = engine_.store();
    const std::string name = node().name();
    for (;;) {
        if (store.getString(keys::hiendialog()) == name && DialogTimeVatNuoi::instance)
            DialogTimeVatNuoi::instance->SetTime(idvatnuoi, time, timegoc);
        co_await wait(firstTick);
        firstTick = 1.0;
        --time;
        saveTimer(store, name, time, manager().TimeThuc(), TimerClock::timethoat);
        if (time >= 1) continue;
        // The cycle is over: one more product, then the next unit in the queue.
        if (slSp <= kPenQueue - 1) {
            --slthucan;
            if (Node* icons = part(3))
                if (Node* p = icons->child(static_cast<std::size_t>(slSp))) p->setActive(true);
            ++slSp;
            store.setInt(keys::slsp(name), slSp);
            store.setInt(keys::slthucan(name), slthucan);
        }
        if (slthucan <= 0) {
            slthucan = 0;
            // onPointerUp() starts a new cycle only when `time` is 0 or less; the diamond finish
            // can bring the routine here with -1.
            time = 0;
            setTrangthaiVatNuoi(2);
            setMarker(false);
            // Nothing runs any more: the timer panel has nothing left to show or to sell.
            closePanelIfMine();
            break;
        }
        // The next unit's cycle runs on in this same routine.
        beginCycle();
    }
    // The routine is ending by itself, so the handle is cleared and the next launchCycle() finds
    // nothing to stop.
    cycle_ = {};
}

// --- taps ------------------------------------------------------------------------------------------

void ChuongVatNuoi::onPointerDown(const PointerEvent& e) {
    vitricu = e.world;
    mouseTime = static_cast<float>(engine_.clock().unscaledTime());
}

// Sorts out a tap in a fixed order: releases over the interface, drags and long presses are
// dropped, then "move" picks between adding an animal and normal play. In normal play waiting
// products come before feeding, so a pen is fed only when slSp is 0.
void ChuongVatNuoi::onPointerUp(const PointerEvent& e) {
    if (engine_.input().isPointerOverUI(engine_.scene(), engine_.camera())) return;
    if (!e.stayedWithin(kTapDistance)) return;
    if (engine_.clock().unscaledTime() - mouseTime >= kTapTime) return;
    PrefStore& store = engine_.store();
    const int move = store.getInt(keys::move());
    if (move == 3) {
        themVatNuoi();
        return;
    }
    if (move != 1) return;
    if (!checkAmThanh) {
        startRoutine(delayAmThanh());
        if (btnSetting::instance) btnSetting::instance->SoundVatnuoi(idvatnuoi);
    }
    if (slSp >= 1) {
        // While a collection is still running further taps end here, so a second delayThuHoach()
        // never works on the same products.
        if (!checkThuHoach) ThuHoach();
        return;
    }
    const bool tutorial = store.has(keys::huongdan());
    // The limit is tested before the stock is touched, so a full queue costs no feed.
    if (slthucan > kPenQueue - 1) {
        if (!tutorial) openPanel();
        notice(notice::FeedQueueFull);
        return;
    }
    if (store.getInt(keys::slnongsan(idThucAn)) <= 0) {
        notice(notice::NoFeedInStock);
        return;
    }
    addToCounter(store, keys::slnongsan(idThucAn), -1);
    if (Node* spot = part(2)) {
        const Vec3 at = spot->position();
        const auto& crops = manager().ns.data;
        if (auto c = catalogueIndex(idThucAn, crops.size()))
            manager().vatNuoiAn(at.x, at.y, crops[static_cast<std::size_t>(*c)].iconsanpham);
    }
    progress::reportOrder(engine_, progress::order::FeedPen, idvatnuoi, 1);
    ++slthucan;
    store.setInt(keys::slthucan(node().name()), slthucan);
    // With time left on a cycle the new unit only joins the queue, and the running routine picks
    // it up when the present cycle ends.
    if (time <= 0) {
        ChoVatNuoiAn();
    } else if (!tutorial) {
        openPanel();
    }
    // Feeding is what tutorial step 8 waits for; step 9 moves the pointing hand to "btnFunction".
    if (store.getInt(keys::huongdan()) == 8) {
        store.setInt(keys::huongdan(), 9);
        if (Node* button = engine_.scene().find("btnFunction")) manager().ShowBanTayTrenXuong(*button);
    }
}

void ChuongVatNuoi::openPanel() {
    DialogTimeVatNuoi* d = DialogTimeVatNuoi::instance;
    if (!d) return;
    // Over the goods row above the roof, so the structure itself stays free for taps.
    Node* over = node().child(std::size_t{3});
    const Vec3 at = over ? over->position() : node().position();
    d->Open(at.x, at.y, node().name());
    // Filled in straight away, since the routine would refresh the panel only at its next tick.
    d->SetTime(idvatnuoi, time, timegoc);
}

// One panel serves all pens, so the name check keeps this pen from shutting it while it shows
// another.
void ChuongVatNuoi::closePanelIfMine() {
    if (DialogTimeVatNuoi* d = DialogTimeVatNuoi::instance; d && d->tenOB == node().name() && d->isOpen())
        d->Close();
}

// --- collecting ------------------------------------------------------------------------------------

void ChuongVatNuoi::ThuHoach() {
    closePanelIfMine();
    checkThuHoach = true;
    // Animals with feed left keep eating while their products are collected.
    if (slthucan == 0) setTrangthaiVatNuoi(1);
    startRoutine(delayThuHoach());
    if (btnSetting::instance) btnSetting::instance->thuHoach();
}

Routine ChuongVatNuoi::delayThuHoach() {
    PrefStore& store = engine_.store();
    const std::string name = node().name();
    const std::string icon = animal().iconsanpham;
    // The last waiting product first; each leaves the saved count as it reaches the warehouse,
    // so a kill in the middle leaves the rest waiting. One that a cycle adds meanwhile joins in.
    while (slSp > 0) {
        --slSp;
        store.setInt(keys::slsp(name), slSp);
        addToCounter(store, keys::slspvatnuoi(idvatnuoi), 1);
        progress::reportOrder(engine_, progress::order::CollectAnimal, idvatnuoi, 1);
        progress::reportDailyQuest(engine_, progress::quest::CollectAnimal, 1);
        if (Node* icons = part(3))
            if (Node* p = icons->child(static_cast<std::size_t>(slSp))) {
                const Vec3 at = p->position();
                manager().IconFlyVP({at.x, at.y}, icon);
                p->setActive(false);
            }
        co_await wait(kCollectStep);
    }
    checkThuHoach = false;
}

// --- more animals, diamonds, sound -----------------------------------------------------------------

void ChuongVatNuoi::themVatNuoi() {
    PrefStore& store = engine_.store();
    const std::string& name = node().name();
    const int count = animals();
    if (count >= slvnFull) {
        notice(notice::PenFull);
        return;
    }
    if (store.getInt(keys::coin()) < kAddAnimalPrice) {
        notice(notice::NotEnoughCoins);
        return;
    }
    const Vec3 at = part(0) ? part(0)->position() : node().position();
    manager().truCoin(kAddAnimalPrice, flat(at));
    store.setInt(keys::slvatnuoi(name), count + 1);
    showAnimals(count + 1);
    // Replays the current pose so that the animal just shown joins the others in it.
    setTrangthaiVatNuoi(trangthai);
}

// Sets the remaining time to 0 and leaves the rest to the routine: its next tick goes to -1 and
// ends the cycle as usual, with the product and the next queued unit. No diamonds are taken here.
void ChuongVatNuoi::DungKimCuong() {
    if (time <= 0) return;
    time = 0;
    saveTimer(engine_.store(), node().name(), time, manager().TimeThuc(), TimerClock::timethoat);
    closePanelIfMine();
}

// Holds checkAmThanh up for kSoundCooldown, so quick taps on a pen do not pile up its animal
// sound.
Routine ChuongVatNuoi::delayAmThanh() {
    checkAmThanh = true;
    co_await wait(kSoundCooldown);
    checkAmThanh = false;
}

} // namespace farm
