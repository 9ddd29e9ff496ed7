// The beehive: restore, the bee's trip to the clover, the honey cycle, collection, the diamond finish.
#include "farming/ToOng.h"

#include "core/Catalogues.h"
#include "core/Counters.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "core/Progress.h"
#include "farming/DialogTimeVatNuoi.h"
#include "farming/Odat.h"
#include "platform/anim/Tweens.h"
#include "platform/engine/Engine.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "shell/btnSetting.h"
#include "world/StructureId.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace farm {

namespace {

Manager& manager() {
    if (!Manager::instance) throw std::logic_error("a beehive needs the game manager");
    return *Manager::instance;
}

// Flights draw on the farm's canvas layer, over the structures and under the panels.
constexpr int kBeeOrder = 33;

} // namespace

void addBeeTemplate(TemplateRegistry& templates) {
    templates.add(ToOng::kBeeTemplate, [](Node& root) {
        auto& s = root.add<Sprite>("svg:bee", kBeeOrder);
        s.layer = "canvas";
        // Drawn larger than its picture's native size, so a bee reads at the farm's usual zoom.
        s.sizeOverride = {96.f, 84.f};
    });
}

// --- set-up ----------------------------------------------------------------------------------------

bool ToOng::placed() const {
    return engine_.store().has(keys::x(node().name()));
}

namespace {
// The started hives, in the order they started (the tree's order: hives are added at the end of
// their group), so a ripe clover asks them without walking the farm.
std::vector<ToOng*>& startedHives() {
    // The list holds plain pointers and owns nothing. start() adds a hive, and both onDestroy()
    // and the destructor take it out, so a pointer still in the list can be followed.
    static std::vector<ToOng*> hives;
    return hives;
}
void forget(ToOng* hive) {
    // Erasing a hive that is not in the list does nothing, so it does not matter that both ways
    // out call this, or that a hive may end before it ever started.
    std::erase(startedHives(), hive);
}
} // namespace

ToOng::~ToOng() {
    forget(this);
}

// A hive joins the list even while it is still being placed. cloverRipe() may then ask it early,
// but checkOnglayMat() turns it away until placed() is true.
void ToOng::start() {
    startedHives().push_back(this);
    posOng = node().child(std::size_t{1});
    const auto& vn = manager().vn.data;
    // The first entry of this catalogue is the hive's: its time is the full length of a honey
    // cycle here, and delayThuHoach() takes the jar's icon from the same entry.
    timegoc = vn.empty() ? 0 : vn.front().time;
    if (!placed()) {
        // Bought and being placed: it comes alive when its first place is confirmed, and a
        // cancelled purchase leaves no key of it behind.
        Ref<ToOng> self = this;
        engine_.news().subscribe<StructureFirstPlaced>(node(), [self](const StructureFirstPlaced& n) {
            ToOng* h = self.get();
            if (!h || n.structure.get() != &h->node()) return;
            h->engine_.store().setInt(keys::slmatong(h->node().name()), 0);
            // Clover that ripened before the hive was placed sends no further call, so the new
            // hive has to look for it once by itself.
            h->checkOnglayMat();
        });
        return;
    }
    restore();
}

// Rebuilds the jar count and the honey cycle from the saved keys. With 100 seconds left and 30
// elapsed, the cycle resumes at 70; with 5000 elapsed, it ends as a single jar and the timer key
// goes.
void ToOng::restore() {
    PrefStore& store = engine_.store();
    const std::string& name = node().name();
    // The saved count is forced into 0..kPenQueue, because the jar display, the tap handling and
    // the bee's trips all rely on that range.
    slSp = std::clamp(store.getInt(keys::slmatong(name)), 0, kPenQueue);
    if (store.has(keys::time(name))) {
        const std::int64_t left = store.getInt(keys::time(name));
        const int elapsed = manager().elapsedSince(store.getInt(keys::timethoat(name)));
        if (elapsed < left) {
            // A clock set back gives a negative elapsed time, which lengthens the wait: 100 left
            // and -50 elapsed gives 150. The subtraction is done in 64 bits and capped, so it
            // cannot overflow an int.
            time = static_cast<int>(std::min<std::int64_t>(left - elapsed, std::numeric_limits<int>::max()));
            saveTimer(store, name, time, manager().TimeThuc(), TimerClock::timethoat);
            cycle_ = startRoutine(SanXuatMatOng(manager().restoredFirstTick(name)));
        } else {
            // One cycle at most ends while the game is closed: the next needs a bee's visit.
            slSp = std::min(slSp + 1, kPenQueue);
            store.setInt(keys::slmatong(name), slSp);
            store.remove(keys::time(name));
            time = 0;
            if (slSp <= kPenQueue - 1) checkOnglayMat();
        }
    } else if (slSp <= kPenQueue - 1) {
        checkOnglayMat();
    }
    showJars();
}

void ToOng::onDestroy() {
    forget(this);
    if (Node* b = bee.get()) engine_.scene().destroy(*b);
    closePanelIfMine();
}

void ToOng::showJars() {
    Node* jars = node().child(std::size_t{3});
    if (!jars) return;
    // Jar i shows while i < slSp, so with 2 jars children 0 and 1 are active. delayThuHoach()
    // depends on this when it picks the jar to send off.
    for (std::size_t i = 0; i < jars->childCount(); ++i)
        if (Node* j = jars->child(i)) j->setActive(static_cast<int>(i) < slSp);
}

void ToOng::cloverRipe(Scene& scene) {
    // The loop walks a copy, so a change to the live list cannot upset it. Each pointer is looked
    // up in the live list before it is followed, which skips a hive that ended meanwhile. The
    // scene test is needed because the list is shared by the whole program.
    const std::vector<ToOng*> hives = startedHives(); // a bee's flight may end a hive
    for (ToOng* hive : hives)
        if (std::find(startedHives().begin(), startedHives().end(), hive) != startedHives().end() &&
            &hive->scene() == &scene)
            hive->checkOnglayMat();
}

// --- the bee ---------------------------------------------------------------------------------------

void ToOng::checkOnglayMat() {
    // This is the one gate to a new trip, and it can be called at any moment. It refuses while
    // honey is being made, a bee is out, jars are being collected or the hive is full. Whoever
    // ends one of those states must clear its flag first and then call here again, or the hive
    // stays idle until the next clover ripens.
    if (!started() || !placed()) return;
    if (time > 0 || cycle_ || checkOngBay || checkThuHoach || slSp >= kPenQueue) return;
    if (!plots_.get()) plots_ = engine_.scene().find("MangOdat");
    Node* plots = plots_.get();
    if (!plots) return;
    // The first matching plot in child order wins, not the nearest. Nothing reserves it, so
    // several hives may send bees to the same clover.
    for (std::size_t i = 0; i < plots->childCount(); ++i) {
        Node* p = plots->child(i);
        Odat* plot = p ? p->get<Odat>() : nullptr;
        if (!plot || !plot->checkCo3La()) continue;
        // Kept for the landing, when the callback looks at this plot again.
        ObjOdat = p;
        const Vec3 at = plot->anchor().position();
        OngLayMat(at.x, at.y);
        return;
    }
}

// Sends a bee from the hive to the given point. The callbacks hold only weak references, since the
// hive, the bee or the plot may be gone by the time a flight ends.
void ToOng::OngLayMat(float x, float y) {
    Node* from = posOng.get();
    if (!from) return;
    // Set before the flight starts and cleared only in flyHome(), so one hive has one bee out at a
    // time.
    checkOngBay = true;
    const Vec3 start = from->position();
    Node& b = manager().create(ongBay, "ongbay", nullptr, start);
    bee = b;
    Tweens& tw = engine_.tweens();
    const bool left = x < start.x;
    // The picture faces left; x scale -1 turns it right.
    tw.scaleX(b, left ? 1.f : -1.f, kTurn);
    const float dx = x - start.x, dy = y - start.y;
    // Distance over speed keeps the pace the same for near and far plots: dx 3 and dy 4 make 5
    // units, so the flight takes 5 / speed seconds.
    const double seconds = std::sqrt(dx * dx + dy * dy) / speed;
    Ref<ToOng> self = this;
    NodeRef beeRef = b;
    tw.move(b, {x, y, start.z}, seconds).ease(Ease::InOutSine).onComplete([self, beeRef, left] {
        Node* bn = beeRef.get();
        ToOng* h = self.get();
        if (!bn) return;
        if (!h) {
            bn->scene().destroy(*bn);
            return;
        }
        Vec3 s = bn->localScale();
        // Turns the bee round for the way back. One that flew left had x scale 1 and now gets -1,
        // facing right; abs() keeps the result independent of the sign it arrived with.
        bn->setLocalScale({left ? -std::abs(s.x) : std::abs(s.x), s.y, s.z});
        Node* plotNode = h->ObjOdat.get();
        Odat* plot = plotNode ? plotNode->get<Odat>() : nullptr;
        // The clover is checked again on landing, as it may have been harvested or visited during
        // the flight. setCo4La() changes the picture that checkCo3La() compares, so a second bee
        // landing later finds no nectar.
        const bool nectar = plot && plot->checkCo3La();
        if (nectar) plot->setCo4La();
        h->flyHome(*bn, nectar);
    });
}

void ToOng::flyHome(Node& b, bool withNectar) {
    Node* home = posOng.get();
    if (!home) {
        engine_.scene().destroy(b);
        checkOngBay = false;
        return;
    }
    const Vec3 end = home->position();
    const Vec3 now = b.position();
    const float dx = end.x - now.x, dy = end.y - now.y;
    const double seconds = std::sqrt(dx * dx + dy * dy) / speed;
    Ref<ToOng> self = this;
    NodeRef beeRef = b;
    // The engine is captured by itself because the bee must still shrink and vanish when the hive
    // no longer exists.
    Engine* engine = &engine_;
    Tweens& tw = engine_.tweens();
    tw.move(b, end, seconds)
        .ease(Ease::InOutSine)
        .delay(withNectar ? kVisit : 0.0)
        .onComplete([self, beeRef, withNectar, engine] {
            if (Node* bn = beeRef.get()) {
                NodeRef gone = *bn;
                engine->tweens().scale(*bn, 0.f, kTurn).onComplete([gone] {
                    if (Node* g = gone.get()) g->scene().destroy(*g);
                });
            }
            ToOng* h = self.get();
            if (!h) return;
            // Must come before either call below: checkOnglayMat() refuses while this flag is set.
            // A bee that came back empty leads straight to a search for another clover.
            h->checkOngBay = false;
            if (withNectar)
                h->batDauSX();
            else
                h->checkOnglayMat();
        });
}

// --- honey -----------------------------------------------------------------------------------------

void ToOng::batDauSX() {
    PrefStore& store = engine_.store();
    // Step 3 is the one in which a tap on a ripe plot opens the sickle panel, so the hand points
    // at the first plot's anchor.
    if (store.getInt(keys::huongdan()) == 3)
        if (Node* plot = engine_.scene().find("odat0"))
            if (Node* a = plot->child(std::size_t{0})) {
                const Vec3 p = a->position();
                manager().ShowBanTay({p.x, p.y}, 0);
            }
    time = timegoc;
    saveTimer(store, node().name(), time, manager().TimeThuc(), TimerClock::timethoat);
    // Two countdowns on the same `time` would make it run at double speed, so an older one is
    // stopped first.
    if (cycle_) stopRoutine(cycle_);
    cycle_ = startRoutine(SanXuatMatOng());
}

// Counts one honey cycle down, a second per pass, saving each tick. From time 2 the passes save 1
// and then 0, and the second one leaves the loop to add the jar.
Routine ToOng::SanXuatMatOng(double firstTick) {
    PrefStore& store = engine_.store();
    const std::string name = node().name();
    for (;;) {
        if (store.getString(keys::hiendialog()) == name && DialogTimeVatNuoi::instance)
            DialogTimeVatNuoi::instance->SetTime(0, time, timegoc);
        co_await wait(firstTick);
        firstTick = 1.0;
        --time;
        saveTimer(store, name, time, manager().TimeThuc(), TimerClock::timethoat);
        if (time >= 1) continue;
        break;
    }
    // The handle and the time are cleared before checkOnglayMat() below, which would otherwise see
    // a cycle still running. `time` can be -1 here after DungKimCuong().
    cycle_ = {};
    time = 0;
    slSp = std::min(slSp + 1, kPenQueue);
    store.setInt(keys::slmatong(name), slSp);
    store.remove(keys::time(name));
    showJars();
    closePanelIfMine();
    if (slSp < kPenQueue) checkOnglayMat();
}

// --- taps ------------------------------------------------------------------------------------------

void ToOng::onPointerDown(const PointerEvent& e) {
    vitricu = e.world;
    mouseTime = static_cast<float>(engine_.clock().unscaledTime());
}

void ToOng::onPointerUp(const PointerEvent& e) {
    if (engine_.input().isPointerOverUI(engine_.scene(), engine_.camera())) return;
    if (!e.stayedWithin(kTapDistance)) return;
    if (engine_.clock().unscaledTime() - mouseTime >= kTapTime) return;
    PrefStore& store = engine_.store();
    if (store.getInt(keys::move()) != 1 || !placed()) return;
    if (slSp >= 1) {
        // One collection at a time: a second tap while the jars fly pays nothing more.
        if (checkThuHoach) return;
        closePanelIfMine();
        // Read before the collection starts lowering slSp. A full hive has no cycle under way and
        // stops here; one with fewer jars goes on, so the same tap can also open the timer panel.
        const bool full = slSp >= kPenQueue;
        checkThuHoach = true;
        startRoutine(delayThuHoach());
        if (btnSetting::instance) btnSetting::instance->thuHoach();
        if (full) return;
    }
    if (time > 0 && !store.has(keys::huongdan())) openPanel();
}

void ToOng::openPanel() {
    DialogTimeVatNuoi* d = DialogTimeVatNuoi::instance;
    if (!d) return;
    // Over the goods row above the roof, so the structure itself stays free for taps.
    Node* over = node().child(std::size_t{3});
    const Vec3 at = over ? over->position() : node().position();
    d->Open(at.x, at.y, node().name());
    d->SetTime(0, time, timegoc);
}

void ToOng::closePanelIfMine() {
    // The panel is one shared instance, so its stored name is compared first; otherwise this hive
    // could close a panel opened for another structure.
    if (DialogTimeVatNuoi* d = DialogTimeVatNuoi::instance; d && d->tenOB == node().name() && d->isOpen())
        d->Close();
}

Routine ToOng::delayThuHoach() {
    PrefStore& store = engine_.store();
    const std::string name = node().name();
    const auto& vn = manager().vn.data;
    const std::string icon = vn.empty() ? std::string() : vn.front().iconsanpham;
    Node* jars = node().child(std::size_t{3});
    // Each jar leaves the saved count as it reaches the warehouse.
    while (slSp > 0) {
        // Lowered first so that it doubles as the index of the last visible jar: 3 jars become 2,
        // and child 2 flies off.
        --slSp;
        store.setInt(keys::slmatong(name), slSp);
        addToCounter(store, keys::slspvatnuoi(0), 1);
        progress::reportOrder(engine_, progress::order::CollectAnimal, 0, 1);
        if (Node* j = jars ? jars->child(static_cast<std::size_t>(slSp)) : nullptr) {
            const Vec3 at = j->position();
            j->setActive(false);
            manager().IconFlyVP({at.x, at.y}, icon);
        }
        co_await wait(kCollectStep);
        progress::reportDailyQuest(engine_, progress::quest::CollectHoney, 1);
    }
    // Cleared before the search at the end, which refuses during a collection. This is also what
    // restarts a hive that had stopped because it was full.
    checkThuHoach = false;
    // A running cycle keeps its saved timer; only an idle hive has none.
    if (time <= 0) store.remove(keys::time(name));
    checkOnglayMat();
}

// Finishes the cycle early without adding the jar itself. The running countdown wakes at its next
// tick, takes time from 0 to -1, leaves its loop and does the usual ending, so the jar appears up
// to a second later. Stopping the routine here would lose that jar.
void ToOng::DungKimCuong() {
    if (time <= 0) return;
    time = 0;
    saveTimer(engine_.store(), node().name(), time, manager().TimeThuc(), TimerClock::timethoat);
    closePanelIfMine();
}

} // namespace farm
