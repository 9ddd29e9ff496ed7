// The factory: restore and catch-up, the queue, production steps, collection, the diamond finish.
#include "production/NhaMay.h"

#include "core/Counters.h"
#include "core/GameClock.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "core/NoticeTexts.h"
#include "core/Progress.h"
#include "core/ThongBaoController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Notices.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "production/DialogNhaMay.h"
#include "shell/btnSetting.h"
#include "world/MoveObject.h"
#include "world/StructureId.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace farm::production {

namespace {

Manager& manager() {
    // Callers can use the returned reference unchecked; a factory that runs before the manager
    // exists stops here with an exception.
    if (!Manager::instance) throw std::logic_error("a factory needs the game manager");
    return *Manager::instance;
}

Vec2 flat(Vec3 p) {
    return {p.x, p.y};
}

// Null unless the panel is there and open for the factory of this name, so a factory working in
// the background never writes into a panel that shows another one.
DialogNhaMay* panelFor(const std::string& name) {
    DialogNhaMay* d = DialogNhaMay::instance;
    return d && d->isOpenFor(name) ? d : nullptr;
}

} // namespace

// --- set-up ----------------------------------------------------------------------------------------

Node* NhaMay::part(std::size_t i) const {
    return node().child(i);
}

// The point for the camera, the tutorial hand and the flying icons; a factory without a body child
// falls back to its own node's position.
Vec2 NhaMay::bodyPoint() const {
    Node* b = body();
    return flat(b ? b->position() : node().position());
}

// The pointer leads into the manager's own product vector, so use it at once and don't keep it
// across changes to that catalogue.
const SanPhamNM* NhaMay::product(int id) const {
    const auto& vp = manager().vpnm.data;
    if (auto i = catalogueIndex(id, vp.size())) return &vp[static_cast<std::size_t>(*i)];
    return nullptr;
}

// The mere presence of the tutorial key, whatever its value, gives 4 seconds. Otherwise the result
// is at least 1, so a record with a zero or negative time still takes one tick, and the catch-up
// walk can't finish it without any time having passed.
int NhaMay::fullTime(int id) const {
    if (engine_.store().has(keys::huongdan())) return kTutorialSeconds;
    const SanPhamNM* p = product(id);
    return p ? std::max(1, p->timesanxuat) : 1;
}

int NhaMay::openSlots() const {
    return std::clamp(engine_.store().getInt(keys::soosanxuat(node().name())), 0, kMostSlots);
}

// Whole minutes plus one: 125 s gives 125 / 60 = 2, so 3 diamonds. A negative time counts as 0 and
// costs 1.
int NhaMay::diamondPrice(int secondsLeft) {
    return std::max(0, secondsLeft) / 60 + 1;
}

void NhaMay::start() {
    // Must come before showIdle, which uses idNhaMay to tell whether the body has an idle
    // ornament.
    if (const auto* id = node().get<StructureId>()) idNhaMay = id->index;
    PrefStore& store = engine_.store();
    const std::string& name = node().name();
    showIdle(true);
    showIndicator();
    showMarkers();
    // The saved slot count doubles as the sign that this factory has been opened before: with it
    // the saved state is restored, without it the factory is either opened now or waits for its
    // first placement.
    if (store.has(keys::soosanxuat(name))) {
        SaveGame();
        return;
    }
    if (placed()) {
        firstStart();
        return;
    }
    // Bought and being placed: it opens when its first place is confirmed, and a cancelled
    // purchase leaves no key of it behind.
    Ref<NhaMay> self = this;
    // The notice can concern another structure, so the handler compares nodes. It holds a Ref
    // instead of a bare pointer and checks it before use, since the notice may come much later.
    engine_.news().subscribe<StructureFirstPlaced>(node(), [self](const StructureFirstPlaced& n) {
        NhaMay* f = self.get();
        if (f && n.structure.get() == &f->node()) f->firstStart();
    });
}

bool NhaMay::placed() const {
    if (engine_.store().has(keys::x(node().name()))) return true;
    const auto* mo = node().get<MoveObject>();
    return mo && mo->coSan; // the layout's own factory stands from the start
}

void NhaMay::firstStart() {
    PrefStore& store = engine_.store();
    const std::string& name = node().name();
    // Opening twice must change nothing: a second call would otherwise reset the slots to two and
    // empty the saved lists.
    if (store.has(keys::soosanxuat(name))) return;
    store.setInt(keys::soosanxuat(name), kFirstSlots);
    store.setInt(keys::dangsanxuat(name), 0);
    store.setInt(keys::sanxuatxong(name), 0);
}

void NhaMay::onDestroy() {
    // The panel works on this factory by name, so it must not stay open once the building is gone.
    if (DialogNhaMay* d = panelFor(node().name())) d->CLose();
}

// --- the saved lists -------------------------------------------------------------------------------

void NhaMay::writeQueue() {
    // Only the ids and their count are saved; full times are worked out again at restore. Entries
    // past the count stay in the store but are never read: after the queue 7, 3 loses its head,
    // slot 0 holds 3, slot 1 still holds 3, and the count is 1.
    PrefStore& store = engine_.store();
    const std::string& name = node().name();
    for (std::size_t k = 0; k < mangSanXuat.size(); ++k)
        store.setInt(keys::iddangsanxuat(static_cast<int>(k), name), mangSanXuat[k]);
    store.setInt(keys::dangsanxuat(name), static_cast<int>(mangSanXuat.size()));
}

void NhaMay::writeFinished() {
    PrefStore& store = engine_.store();
    const std::string& name = node().name();
    for (std::size_t k = 0; k < xong_.size(); ++k)
        store.setInt(keys::idsanxuatxong(static_cast<int>(k), name), xong_[k]);
    store.setInt(keys::sanxuatxong(name), static_cast<int>(xong_.size()));
}

// The head joins the finished list (five at most) and leaves the queue, both saved in this step.
void NhaMay::moveHeadToFinished() {
    if (mangSanXuat.empty()) return;
    if (static_cast<int>(xong_.size()) < kMostProducts) {
        xong_.push_back(mangSanXuat.front());
        writeFinished();
    }
    // The two vectors run in parallel, so an element must leave both at the same index.
    mangSanXuat.erase(mangSanXuat.begin());
    timeSanXuat.erase(timeSanXuat.begin());
    writeQueue();
}

// --- restore ---------------------------------------------------------------------------------------

void NhaMay::SaveGame() {
    // Despite its name this loads: it reads both saved lists, drops what is invalid, writes the
    // cleaned lists back, then replays the time away and resumes the head.
    PrefStore& store = engine_.store();
    const std::string& name = node().name();
    // The finished list first: an entry outside the product catalogue is dropped, and the
    // building holds five at most.
    xong_.clear();
    const int saved = std::clamp(store.getInt(keys::sanxuatxong(name)), 0, kMostProducts);
    for (int k = 0; k < saved; ++k) {
        const int id = store.getInt(keys::idsanxuatxong(k, name));
        if (product(id)) xong_.push_back(id);
    }
    mangSanXuat.clear();
    timeSanXuat.clear();
    const int queued = std::clamp(store.getInt(keys::dangsanxuat(name)), 0, kMostProducts);
    // Stays false when the entry at index 0 is dropped, because the saved timer belongs to that
    // product and not to the one that moves up.
    bool headValid = false;
    for (int k = 0; k < queued && static_cast<int>(xong_.size() + mangSanXuat.size()) < kMostProducts; ++k) {
        const int id = store.getInt(keys::iddangsanxuat(k, name));
        // Finished products take their places first: with 3 finished and 4 queued, only the first
        // 2 valid queue entries are kept.
        if (!product(id)) continue;
        if (k == 0) headValid = true;
        mangSanXuat.push_back(id);
        timeSanXuat.push_back(fullTime(id));
    }
    // Written back before the walk, since dropping an entry shifts the later ones to lower
    // indexes.
    writeFinished();
    writeQueue();
    if (!mangSanXuat.empty()) {
        // The head has what it saved, unless the saved head was dropped: then the new head starts
        // afresh. A head with no saved time (a save from before timers saved at once) does too.
        const bool timed = headValid && store.has(keys::time(name)) && store.has(keys::timethuc(name));
        std::int64_t elapsed = timed ? manager().elapsedSince(store.getInt(keys::timethuc(name))) : 0;
        std::int64_t need = timed ? std::max(0, store.getInt(keys::time(name))) : timeSanXuat.front();
        // The walk: each product that the time away covers is finished, in queue order. A clock
        // set back makes `elapsed` negative: the head then runs that much longer.
        while (!mangSanXuat.empty() && elapsed >= need && need >= 0) {
            // Time left over passes to the next product. With needs of 30, 40 and 60 s and 100 s
            // away, the first leaves 70, the second leaves 30, and the third stops the walk with
            // 60 - 30 = 30 s to go.
            elapsed -= need;
            moveHeadToFinished();
            if (!mangSanXuat.empty()) need = timeSanXuat.front();
        }
        if (!mangSanXuat.empty()) {
            // The lower bound keeps at least one tick for a head that isn't finished; the upper
            // one keeps a clock set far back from overflowing the int.
            time = static_cast<int>(
                std::clamp<std::int64_t>(need - elapsed, 1, std::numeric_limits<int>::max()));
            idDangSx = mangSanXuat.front();
            timegoc = timeSanXuat.front();
            checkSanXuat = true;
            // The remaining time and the present moment are saved as a pair; with the old moment
            // left in place, the next start would count the same absence again.
            saveTimer(store, name, time, manager().TimeThuc());
            launch(manager().restoredFirstTick(name));
        }
    }
    showIdle(!checkSanXuat);
    showIndicator();
    showMarkers();
}

// --- the queue and production ----------------------------------------------------------------------

void NhaMay::SetIDVatPham(int idvp) {
    if (!product(idvp)) return;
    progress::reportOrder(engine_, progress::order::StartFactory, idvp, 1);
    mangSanXuat.push_back(idvp);
    timeSanXuat.push_back(fullTime(idvp));
    writeQueue();
    // Only an idle factory starts here; a busy one reaches the new product through complete().
    if (!checkSanXuat) BatDauSanXuat();
}

void NhaMay::BatDauSanXuat() {
    if (mangSanXuat.empty()) return;
    checkSanXuat = true;
    showIdle(false);
    idDangSx = mangSanXuat.front();
    // Worked out afresh, not taken from the queue: a product ordered during the tutorial with 4 s
    // gets its catalogue time if the tutorial has ended before its turn.
    time = timegoc = fullTime(idDangSx);
    timeSanXuat.front() = timegoc;
    // Saved at once: a game closed a moment later comes back with the product under way.
    saveTimer(engine_.store(), node().name(), time, manager().TimeThuc());
    showIndicator();
    launch();
    if (DialogNhaMay* d = panelFor(node().name())) d->setTime(time);
}

void NhaMay::launch(double firstTick) {
    // Two running routines would both count `time` down, so the earlier one is stopped first.
    if (routine_) stopRoutine(routine_);
    routine_ = startRoutine(sanxuat(firstTick));
}

Routine NhaMay::sanxuat(double firstTick) {
    PrefStore& store = engine_.store();
    const std::string name = node().name();
    while (time > 0) {
        if (DialogNhaMay* d = panelFor(name)) d->setTime(time);
        co_await wait(firstTick);
        // Only the first wait may differ from a second; it lets a restored timer carry on from a
        // partly used one.
        firstTick = 1.0;
        if (time <= 0) break; // a diamond finish completed it meanwhile
        --time;
        saveTimer(store, name, time, manager().TimeThuc());
    }
    // Cleared before complete(), which may launch the next product: launch() would otherwise stop
    // the very routine that is still executing here.
    routine_ = {};
    if (checkSanXuat && time <= 0) complete();
}

void NhaMay::complete() {
    checkSanXuat = false;
    // The finished head has to leave the queue before BatDauSanXuat runs, because that takes
    // whatever stands at the front.
    moveHeadToFinished();
    showMarkers();
    if (mangSanXuat.empty()) {
        idDangSx = -1;
        time = 0;
        showIdle(true);
        showIndicator();
    } else {
        BatDauSanXuat();
    }
    // Comes last, so an open panel refreshes from the lists and the production state as they are
    // after the change.
    notify();
    if (engine_.store().getInt(keys::huongdan()) == 5) manager().ShowBanTay(bodyPoint(), 0);
}

void NhaMay::notify() {
    if (DialogNhaMay* d = panelFor(node().name())) d->checkIconSX();
}

void NhaMay::dungKimCuong() {
    if (!checkSanXuat || time <= 0) return;
    const int price = diamondPrice(time);
    if (engine_.store().getInt(keys::diamond()) < price) {
        if (ThongBaoController::instance)
            ThongBaoController::instance->ThongBaoCanvas(notice::NotEnoughDiamonds);
        return;
    }
    manager().TangDiamond(-price);
    time = 0;
    // A zero is saved before the head moves on, so if the game closes in between, the restore
    // finds nothing left to wait for and finishes the paid product.
    saveTimer(engine_.store(), node().name(), time, manager().TimeThuc());
    // The ticking routine must go before complete(), which may launch one for the next product.
    if (routine_) stopRoutine(routine_);
    routine_ = {};
    complete();
}

// --- the building's look ---------------------------------------------------------------------------

void NhaMay::showIdle(bool idle) {
    if (idNhaMay != 0) return;
    if (Node* b = body())
        if (Node* ornament = b->child(std::size_t{2})) ornament->setActive(idle);
}

void NhaMay::showIndicator() {
    Node* indicator = part(1);
    if (!indicator) return;
    indicator->setActive(checkSanXuat);
    if (Node* icon = indicator->child(std::size_t{0}))
        if (auto* s = icon->get<Sprite>()) {
            // An idle factory gets an empty picture, so the last product's icon doesn't linger on
            // the hidden indicator.
            const SanPhamNM* p = checkSanXuat ? product(idDangSx) : nullptr;
            s->picture = p ? p->iconOpen : std::string{};
        }
}

void NhaMay::showMarkers() {
    Node* markers = part(2);
    if (!markers) return;
    for (std::size_t k = 0; k < markers->childCount(); ++k) {
        Node* m = markers->child(k);
        if (!m) continue;
        const bool shown = k < xong_.size();
        m->setActive(shown);
        // This also guards the formula below: with an empty list, the unsigned size() - 1 would
        // wrap to a huge number.
        if (!shown) continue;
        // The waiting products stand centred over the roof in a shallow arc.
        const float x = (static_cast<float>(k) - 0.5f * static_cast<float>(xong_.size() - 1)) * kMarkerStep;
        // Three products stand at x = -0.72, 0 and 0.72; the outer two sit 0.06 * 0.72 * 0.72,
        // about 0.03, lower than the middle one.
        m->setLocalPosition({x, kMarkerHeight - 0.06f * x * x, 0});
        if (auto* s = m->get<Sprite>())
            if (const SanPhamNM* p = product(xong_[k])) s->picture = p->iconOpen;
    }
}

// The sign (the body's child 3) stands in front of the body, whatever order placement gave it.
void NhaMay::lateUpdate(float) {
    Node* b = body();
    Node* sign = b ? b->child(std::size_t{3}) : nullptr;
    Node* than = b ? b->child(std::size_t{0}) : nullptr;
    const Sprite* picture = than ? than->get<Sprite>() : nullptr;
    auto* board = sign ? sign->get<Sprite>() : nullptr;
    // Bodies without a sign, or without a sprite on child 0, are left as they are.
    if (!picture || !board) return;
    board->layer = picture->layer;
    board->order = picture->order + 1;
    if (Node* icon = sign->child(std::size_t{0}))
        if (auto* s = icon->get<Sprite>()) {
            s->layer = picture->layer;
            s->order = picture->order + 2;
        }
}

// --- taps ------------------------------------------------------------------------------------------

void NhaMay::onPointerDown(const PointerEvent& e) {
    vitricu = e.world;
    // Unscaled time, so that changing the game's speed doesn't change how long a tap may last.
    mouseTime = static_cast<float>(engine_.clock().unscaledTime());
}

void NhaMay::onPointerUp(const PointerEvent& e) {
    if (engine_.input().isPointerOverUI(engine_.scene(), engine_.camera())) return;
    if (!e.stayedWithin(kTapDistance)) return;
    if (engine_.clock().unscaledTime() - mouseTime >= kTapTime) return;
    PrefStore& store = engine_.store();
    if (store.getInt(keys::move()) != 1) return;
    manager().MoveCam(bodyPoint());
    // Products waiting, or a collection still under way: collect (never a second run).
    if (!xong_.empty() || checkThuHoach) {
        thuHoach();
        return;
    }
    // During the tutorial the panel opens at step 4 only; without the tutorial key it opens
    // freely.
    if (store.has(keys::huongdan()) && store.getInt(keys::huongdan()) != 4) return;
    if (DialogNhaMay::instance) DialogNhaMay::instance->Open(node().name(), idNhaMay);
}

// --- collecting ------------------------------------------------------------------------------------

void NhaMay::thuHoach() {
    if (!checkThuHoach) startRoutine(delayThuHoach());
    if (btnSetting::instance) btnSetting::instance->thuHoach();
}

Routine NhaMay::delayThuHoach() {
    checkThuHoach = true;
    PrefStore& store = engine_.store();
    // The last waiting product first; each leaves the saved list as it reaches the warehouse, so
    // a kill in the middle leaves the rest waiting. One that finishes meanwhile joins in.
    while (!xong_.empty()) {
        const int id = xong_.back();
        // The marker's index is taken before the pop. As the last product goes first, the
        // remaining markers still match their products without being redrawn.
        const std::size_t k = xong_.size() - 1;
        xong_.pop_back();
        // The shorter list is saved before the warehouse counter rises, so a restart in between
        // can't credit the same product twice.
        writeFinished();
        addToCounter(store, keys::slvpnhamay(id), 1);
        progress::reportDailyQuest(engine_, progress::quest::CollectFactory, 1);
        progress::reportOrder(engine_, progress::order::CollectFactory, id, 1);
        Vec2 at = bodyPoint();
        if (Node* markers = part(2))
            if (Node* m = markers->child(k)) {
                at = flat(m->position());
                m->setActive(false);
            }
        if (const SanPhamNM* p = product(id)) manager().IconFlyVP(at, p->iconOpen);
        manager().IconFlyExp(1, at);
        co_await wait(kCollectStep);
    }
    // The wait also follows the last product: three waiting ones are credited at about 0, 0.2 and
    // 0.4 s, and the flag clears at about 0.6 s, so one finishing in that last gap is still
    // collected.
    checkThuHoach = false;
    if (store.getInt(keys::huongdan()) == 5) {
        // The tutorial moves on to step 6 even when the tree isn't found; only the camera move and
        // the hand depend on it.
        store.setInt(keys::huongdan(), 6);
        if (Node* tree = engine_.scene().find("CayTao"))
            if (Node* top = tree->child(std::size_t{1})) {
                const Vec2 p = flat(top->position());
                manager().MoveCam(p);
                manager().ShowBanTay(p, 0);
            }
    }
}

} // namespace farm::production
