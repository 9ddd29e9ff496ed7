// The animal pen and the beehive on the real farm screen: feeding cycles and their saved keys, the
// catch-up after a restart, collection, more animals, the timer panel and its diamonds, the bees.
#include "farming/ChuongVatNuoi.h"
#include "farming/DialogTimeVatNuoi.h"
#include "farming/Odat.h"
#include "farming/ToOng.h"
#include "support/FarmTest.h"

#include "core/CatalogueLoader.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "core/NoticeTexts.h"
#include "core/Progress.h"
#include "game/FarmScreen.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Camera.h"
#include "platform/render/Label.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/store/MemoryStore.h"
#include "world/FarmLayout.h"
#include "world/MoveObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

using namespace farm;
using namespace farm::testing;

namespace {

constexpr int kChicken = 1;
const std::string kPen = "chuong10", kHive = "chuong00";

// The tests drive the pen and the hive through taps and the clock, then read the outcome from the
// component, its saved keys and its child nodes. Those children are found by index: 0 is the
// anchor that gets tapped, 1 the animals, 2 holds the eating marker and 3 the product icons, so
// reordering them breaks the helpers below.
struct Animals : farm::testing::FarmTest {
    void SetUp() override {
        build();
        outsideTheTutorial();
        store.setInt(keys::coin(), 5000);
        store.setInt(keys::diamond(), 50);
    }
    Vec3 place() { return manager().nodeToWorld(48.f, 48.f); }

    // A placed pen of chickens (or the hive) as a saved game has it; rebuilt so it starts as
    // every saved structure does.
    void savePlaced(const std::string& name, int kind) {
        // Writes keys and builds nothing, so the caller has to build() afterwards before pen() or
        // hive() can find the structure.
        store.setInt(keys::slchuong(kind), 1);
        store.setFloat(keys::x(name), place().x);
        store.setFloat(keys::y(name), place().y);
    }
    ChuongVatNuoi& pen() { return *obj(kPen).get<ChuongVatNuoi>(); }
    ToOng& hive() { return *obj(kHive).get<ToOng>(); }
    // The first build starts the pen from its placement alone. The animal count is written after
    // it, so that the second build reads this count whatever the first start saved.
    void newPen(int animals = 1) {
        savePlaced(kPen, kChicken);
        build();
        store.setInt(keys::slvatnuoi(kPen), animals);
        build();
        // Set back to 1 here because a tap depends on this mode: with 3, a tap on the pen buys an
        // animal instead of feeding.
        store.setInt(keys::move(), 1);
    }
    // A tap on the structure's anchor, with the camera over it.
    void tap(const std::string& name) { tapInWorld(obj(name).child(std::size_t{0})->position()); }
    // Counts active icon nodes rather than reading slSp, so a count that changes without its icons
    // following is noticed.
    int productsShown() {
        int n = 0;
        Node& icons = *obj(kPen).child(std::size_t{3});
        for (std::size_t i = 0; i < icons.childCount(); ++i) n += icons.child(i)->activeSelf() ? 1 : 0;
        return n;
    }
    // Reads the first animal's skeleton and takes it for the whole herd.
    std::string pose() {
        return obj(kPen).child(std::size_t{1})->child(std::size_t{0})->get<Skeleton>()->current();
    }
    const VatNuoi& chicken() { return manager().vn.data.at(kChicken); }
    // Feed is itself a crop: its stock is the crop stock key at the chicken's idthucan, which is
    // why the tests set slnongsan to supply it.
    int feed() { return store.getInt(keys::slnongsan(chicken().idthucan)); }
};

// --- feeding cycles --------------------------------------------------------------------------------

TEST_F(Animals, EachAnimalAfterTheFirstTakesTenSecondsOffACycle) {
    // The chicken's catalogue time is 120 s.
    ASSERT_EQ(chicken().time, 120);
    // The length is 120 - 10 * (animals - 1): three animals give 120 - 20 = 100 s and five give
    // 120 - 40 = 80 s.
    for (auto [animals, length] : {std::pair{1, 120}, std::pair{3, 100}, std::pair{5, 80}}) {
        SCOPED_TRACE(animals);
        newPen(animals);
        EXPECT_EQ(pen().cycleLength(), length);
    }
    // A damaged count reads within 1..slvnFull.
    newPen(99);
    EXPECT_EQ(pen().animals(), pen().slvnFull);
}

// Three animals make the cycle 100 s. The first tap starts it and the next two only lengthen the
// queue, which is why the saved time still reads 100 after all three.
TEST_F(Animals, ThreeFeedsMakeThreeProductsWithoutMoreTapsAndAFourthTapIsNoticeSeven) {
    newPen(3);
    store.setInt(keys::slnongsan(chicken().idthucan), 5);
    for (int i = 0; i < 3; ++i) tap(kPen);
    EXPECT_EQ(pen().slthucan, 3);
    EXPECT_EQ(feed(), 2);
    EXPECT_EQ(store.getInt(keys::time(kPen)), 100) << "saved the moment the cycle starts";
    EXPECT_EQ(pose(), "eating");
    EXPECT_TRUE(obj(kPen).child(std::size_t{2})->child(std::size_t{0})->activeSelf()) << "the eating marker";
    // The panel is already open from the queueing taps. It is closed here so that finding it open
    // below proves the refused fourth tap opened it.
    DialogTimeVatNuoi::instance->Close();
    tap(kPen);
    EXPECT_EQ(screen->shownNotices().back(), notice::FeedQueueFull);
    EXPECT_EQ(feed(), 2) << "a full queue takes no feed";
    EXPECT_TRUE(DialogTimeVatNuoi::instance->isOpen()) << "outside the tutorial the timer opens";
    DialogTimeVatNuoi::instance->Close();
    // Three cycles of 100 s follow one another without a tap; the extra second leaves room for the
    // last tick.
    run(3 * 100 + 1);
    EXPECT_EQ(pen().slSp, 3);
    EXPECT_EQ(pen().slthucan, 0);
    EXPECT_EQ(productsShown(), 3);
    EXPECT_EQ(pose(), "stand 2");
    // Quests and orders are reported once per finished unit with an amount of 1, not once with an
    // amount of 3.
    EXPECT_EQ(std::count(quests.begin(), quests.end(), std::tuple{int(progress::quest::PenCycle), 1}), 3);
    EXPECT_EQ(
        std::count(orders.begin(), orders.end(), std::tuple{int(progress::order::FeedPen), kChicken, 1}), 3);
}

TEST_F(Animals, WithoutFeedATapIsNoticeTwentyOne) {
    newPen();
    store.setInt(keys::slnongsan(chicken().idthucan), 0);
    tap(kPen);
    EXPECT_EQ(screen->shownNotices().back(), notice::NoFeedInStock);
    EXPECT_EQ(pen().slthucan, 0);
    // The absent time key shows that no cycle was started, which a reading of 0 could not tell
    // from a finished one.
    EXPECT_FALSE(store.has(keys::time(kPen)));
}

// --- catch-up --------------------------------------------------------------------------------------

struct CatchUpCase {
    const char* what;
    // Seconds between the saved stamp and the reopening.
    int away;
    int products, queued, timeLeft;
    const char* pose;
};

// Two units are queued with 30 s left on the first. After 50 s, the first is done at 30 and the
// second has run 20 of its 100 s, leaving 80. After 500 s both are done, since they needed only
// 130, and the rest of the time makes nothing. After 10 s the first still has 20 s to go.
TEST_F(Animals, ClosedWithTwoQueuedAndThirtySecondsLeftComesBackAsTheTimeAway) {
    // Three chickens: 100 s a cycle, the restored ones too.
    const CatchUpCase cases[] = {
        {"50 s away", 50, 1, 1, 80, "eating"},
        {"500 s away", 500, 2, 0, 0, "stand 2"},
        {"10 s away", 10, 0, 2, 20, "eating"},
    };
    for (const CatchUpCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Wipes what SetUp and the case before left, so the level, the placement and the pen's
        // keys are written again for this case.
        store.removeAll();
        store.setInt(keys::level(), 2);
        savePlaced(kPen, kChicken);
        store.setInt(keys::slvatnuoi(kPen), 3);
        store.setInt(keys::slthucan(kPen), 2);
        store.setInt(keys::slsp(kPen), 0);
        store.setInt(keys::time(kPen), 30);
        // Stamps the save with the present moment. restartAfter then moves the clock on, and the
        // distance from this stamp is the time the pen has to catch up on.
        store.setInt(keys::timethoat(kPen), manager().TimeThuc());
        restartAfter(c.away);
        EXPECT_EQ(pen().slSp, c.products);
        EXPECT_EQ(pen().slthucan, c.queued);
        EXPECT_EQ(store.getInt(keys::slsp(kPen)), c.products);
        EXPECT_EQ(pen().time, c.timeLeft);
        EXPECT_EQ(pose(), c.pose);
        EXPECT_EQ(productsShown(), c.products);
    }
}

// The restart comes before the first tick, so it rests on the time and stamp saved when the cycle
// starts. Without them the unit could come back as finished; with them 120 - 5 = 115 s remain,
// give or take a second of rounding.
TEST_F(Animals, APenFedAndClosedAtOnceResumesItsCycle) {
    newPen();
    store.setInt(keys::slnongsan(chicken().idthucan), 1);
    tap(kPen);
    restartAfter(5);
    EXPECT_EQ(pen().slSp, 0) << "no free product";
    EXPECT_EQ(pen().slthucan, 1);
    EXPECT_NEAR(pen().time, 115, 1);
}

TEST_F(Animals, ACycleRunsAcrossTheTurnOfTheYear) {
    // The clock is set before the pen is built and fed, so the cycle's stamp falls in the old
    // year. Reopened 90 s later, in the new year, the pen has 120 - 90 = 30 s left, and 31 s more
    // bring the product.
    device.set(at(2026, 12, 31, 23, 59, 0));
    newPen();
    store.setInt(keys::slnongsan(chicken().idthucan), 1);
    tap(kPen);
    restartAfter(90); // 00:00:30 on 1 January
    EXPECT_NEAR(pen().time, 30, 1);
    run(31);
    EXPECT_EQ(pen().slSp, 1);
}

// A saved count is brought into 0..kPenQueue on loading: 40 products become kPenQueue and -7 units
// of feed become 0. The icons must follow the clamped count, not the saved one.
TEST_F(Animals, SavedCountsAboveWhatThePenHoldsAreClamped) {
    savePlaced(kPen, kChicken);
    store.setInt(keys::slvatnuoi(kPen), 1);
    store.setInt(keys::slsp(kPen), 40);
    store.setInt(keys::slthucan(kPen), -7);
    build();
    EXPECT_EQ(pen().slSp, kPenQueue);
    EXPECT_EQ(pen().slthucan, 0);
    EXPECT_EQ(productsShown(), kPenQueue);
}

// --- collecting ------------------------------------------------------------------------------------

TEST_F(Animals, CollectingCreditsEachProductAsItLeavesTheSavedCount) {
    // The products are written to the store and the pen rebuilt, which gives it three waiting
    // without running any cycles.
    newPen();
    store.setInt(keys::slsp(kPen), 3);
    build();
    const int stock = store.getInt(keys::slspvatnuoi(kChicken));
    orders.clear();
    tap(kPen);
    // The first product is in the warehouse at once and no longer waits in the pen.
    EXPECT_EQ(store.getInt(keys::slspvatnuoi(kChicken)), stock + 1);
    // Stock and waiting count change together, one product at a time. Closing the game halfway
    // through a collection therefore neither loses a product nor pays one twice.
    EXPECT_EQ(store.getInt(keys::slsp(kPen)), 2);
    tap(kPen); // a second tap during the collection adds nothing
    run(1);
    EXPECT_EQ(store.getInt(keys::slspvatnuoi(kChicken)), stock + 3);
    EXPECT_EQ(store.getInt(keys::slsp(kPen)), 0);
    EXPECT_EQ(productsShown(), 0);
    // Three orders of one unit, matching the three separate credits; the list was cleared before
    // the tap so that nothing earlier is in it.
    EXPECT_EQ(orders,
              (std::vector<std::tuple<int, int, int>>(3, {progress::order::CollectAnimal, kChicken, 1})));
    // An idle pen has two poses: "stand 1" when nothing waits in it, and "stand 2" when finished
    // products do.
    EXPECT_EQ(pose(), "stand 1");
}

// --- more animals ----------------------------------------------------------------------------------

TEST_F(Animals, AddingAnAnimalCostsTenCoinsUpToTheFullPen) {
    newPen();
    // In this mode a tap on the pen buys an animal. The first try is made one coin short and must
    // leave the count at 1.
    store.setInt(keys::move(), 3);
    store.setInt(keys::coin(), ChuongVatNuoi::kAddAnimalPrice - 1);
    tap(kPen);
    EXPECT_EQ(screen->shownNotices().back(), notice::NotEnoughCoins);
    EXPECT_EQ(store.getInt(keys::slvatnuoi(kPen)), 1);
    store.setInt(keys::coin(), 1000);
    // The pen starts with one animal, so slvnFull - 1 taps fill it, and the same number of
    // payments comes off the 1,000 coins.
    for (int i = 1; i < pen().slvnFull; ++i) tap(kPen);
    EXPECT_EQ(store.getInt(keys::slvatnuoi(kPen)), pen().slvnFull);
    EXPECT_EQ(store.getInt(keys::coin()), 1000 - ChuongVatNuoi::kAddAnimalPrice * (pen().slvnFull - 1));
    Node& herd = *obj(kPen).child(std::size_t{1});
    for (int i = 0; i < pen().slvnFull; ++i) EXPECT_TRUE(herd.child(std::size_t(i))->activeSelf()) << i;
    tap(kPen);
    EXPECT_EQ(screen->shownNotices().back(), notice::PenFull);
    EXPECT_EQ(store.getInt(keys::slvatnuoi(kPen)), pen().slvnFull);
}

// --- the timer panel and diamonds ------------------------------------------------------------------

TEST_F(Animals, TheTimerShowsTheCycleAndItsDiamondsFinishOnlyARunningOne) {
    newPen();
    store.setInt(keys::slnongsan(chicken().idthucan), 2);
    tap(kPen);
    tap(kPen); // the second unit queues and opens the panel
    DialogTimeVatNuoi& d = *DialogTimeVatNuoi::instance;
    ASSERT_TRUE(d.isOpen());
    EXPECT_EQ(store.getString(keys::hiendialog()), kPen);
    EXPECT_EQ(d.txtName->text, "Chicken");
    EXPECT_EQ(d.slDiamond, 2) << "the whole cycle left costs 2";
    // One tick passes: 120 s becomes 119, shown as 1:59, and the price drops from 2 diamonds to 1.
    run(1.1);
    EXPECT_EQ(d.txtTime->text, "1:59");
    EXPECT_EQ(d.slDiamond, 1);
    d.DungDiamond();
    EXPECT_EQ(store.getInt(keys::diamond()), 49);
    EXPECT_FALSE(d.isOpen());
    EXPECT_EQ(store.getInt(keys::time(kPen)), 0) << "the finish is saved at once";
    // The diamond only sets the time to 0. The next tick turns that into a product and starts the
    // queued unit, so the count still queued is 1.
    run(1.1);
    EXPECT_EQ(pen().slSp, 1);
    EXPECT_EQ(pen().slthucan, 1) << "the queued unit runs its full cycle";
    // The panel open on the last cycle closes when the pen goes idle; its button sells nothing then.
    tap(kPen); // collects
    run(1);
    // With the pen running its last unit, the panel is opened and filled by hand, because the tap
    // just made went to collecting.
    d.Open(0, 0, kPen);
    d.SetTime(kChicken, pen().time, pen().timegoc);
    run(pen().time + 1.5);
    EXPECT_EQ(pen().slthucan, 0);
    EXPECT_FALSE(d.isOpen());
    d.Open(0, 0, kPen);
    const int diamonds = store.getInt(keys::diamond());
    // The pen is idle now, so the button must not take a diamond even though the panel was opened
    // again for it.
    d.DungDiamond();
    EXPECT_EQ(store.getInt(keys::diamond()), diamonds);
}

// --- the beehive -----------------------------------------------------------------------------------

struct HiveCase {
    const char* what;
    int away;
    int jars;
    int timeLeft;
    // Whether the hive's time key is still saved: it stays while a jar is being made and goes once
    // the jar is counted.
    bool timeKey;
};

// A hive has no queue, unlike the pen. With 100 s left, 40 s away leave 60, while 500 s away
// finish that one jar and start no other, since the next needs a bee to come home.
TEST_F(Animals, AHiveClosedDuringACycleResumesOrCountsOneJar) {
    const HiveCase cases[] = {
        {"40 s away", 40, 0, 60, true},
        {"500 s away", 500, 1, 0, false},
    };
    for (const HiveCase& c : cases) {
        SCOPED_TRACE(c.what);
        store.removeAll();
        store.setInt(keys::level(), 2);
        savePlaced(kHive, 0);
        store.setInt(keys::slmatong(kHive), 0);
        store.setInt(keys::time(kHive), 100);
        store.setInt(keys::timethoat(kHive), manager().TimeThuc());
        restartAfter(c.away);
        EXPECT_EQ(hive().slSp, c.jars);
        EXPECT_EQ(hive().time, c.timeLeft);
        EXPECT_EQ(store.has(keys::time(kHive)), c.timeKey);
    }
}

TEST_F(Animals, ABeeFetchesRipeCloverAndItsReturnStartsAJar) {
    savePlaced(kHive, 0);
    build();
    Odat& plot = *obj("odat0").get<Odat>();
    plot.trongCay(0);
    // Lets the clover ripen; the half second more leaves time for its last tick and for the hive
    // to send the bee.
    run(manager().ns.data[0].time + 0.5);
    Node* bee = engine.scene().find("ongbay");
    ASSERT_NE(bee, nullptr) << "the ripe clover sent a bee";
    EXPECT_TRUE(hive().checkOngBay);
    const Vec3 from = obj(kHive).child(std::size_t{1})->position(), to = plot.anchor().position();
    // The flight time is worked out from the hive's child 1, where the bee starts, to the plot's
    // anchor at the hive's speed. The test thus follows a change of layout or speed.
    const double flight = std::hypot(to.x - from.x, to.y - from.y) / hive().speed;
    run(flight + 0.2);
    EXPECT_EQ(plot.spr->picture, plot.Co4La) << "the bee took the nectar";
    EXPECT_EQ(hive().time, 0) << "no jar before the bee is home";
    // The bee stays kVisit seconds at the plot and then flies the same way back; only its return
    // starts the jar.
    run(ToOng::kVisit + flight + 0.2);
    EXPECT_FALSE(hive().checkOngBay);
    EXPECT_EQ(store.getInt(keys::time(kHive)), hive().timegoc) << "saved as the jar starts";
    run(1.5);
    EXPECT_EQ(engine.scene().find("ongbay"), nullptr);
}

TEST_F(Animals, ABeeComesBackEmptyWhenTheCloverWasHarvested) {
    savePlaced(kHive, 0);
    build();
    Odat& plot = *obj("odat0").get<Odat>();
    plot.trongCay(0);
    run(manager().ns.data[0].time + 0.5);
    ASSERT_TRUE(hive().checkOngBay);
    // The clover goes while the bee is on its way. The minute that follows covers the flight there
    // and back, and the hive must end idle with no time key.
    plot.thuHoach();
    run(60);
    EXPECT_FALSE(hive().checkOngBay);
    EXPECT_EQ(hive().time, 0);
    EXPECT_FALSE(store.has(keys::time(kHive)));
}

// The first tap starts a collection of three jars. The two taps during it must not start another,
// so the stock rises by 3 in total and three quest reports are made.
TEST_F(Animals, ASecondTapDuringAHoneyCollectionPaysNothingMore) {
    savePlaced(kHive, 0);
    store.setInt(keys::slmatong(kHive), 3);
    build();
    const int honey = store.getInt(keys::slspvatnuoi(0));
    tap(kHive);
    tap(kHive);
    tap(kHive);
    run(1);
    EXPECT_EQ(store.getInt(keys::slspvatnuoi(0)), honey + 3);
    EXPECT_EQ(store.getInt(keys::slmatong(kHive)), 0);
    EXPECT_EQ(std::count(quests.begin(), quests.end(), std::tuple{int(progress::quest::CollectHoney), 1}), 3);
}

// The pickup comes before the first step, so the hive is being moved when it would start. A clover
// ripening meanwhile must stay ready for a placed hive, and btnNo must leave nothing in the store
// that would bring the hive back.
TEST_F(Animals, AHiveNotYetPlacedSendsNoBeeAndACancelLeavesNoKeys) {
    // As the shop hands it over: made, then picked up before it starts.
    Node& h = manager().create("ToOng", kHive, &obj("MangVatNuoi"), place());
    h.get<MoveObject>()->BeginMove();
    step();
    Odat& plot = *obj("odat0").get<Odat>();
    plot.trongCay(0);
    run(manager().ns.data[0].time + 0.5);
    EXPECT_EQ(engine.scene().find("ongbay"), nullptr);
    EXPECT_FALSE(h.get<ToOng>()->checkOngBay);
    EXPECT_TRUE(plot.checkCo3La());
    h.get<MoveObject>()->btnNo();
    step();
    EXPECT_EQ(engine.scene().find(kHive), nullptr);
    for (const std::string& k : {keys::slmatong(kHive), keys::time(kHive), keys::x(kHive), keys::quay(kHive)})
        EXPECT_FALSE(store.has(k)) << k;
    EXPECT_EQ(engine.scene().find("ongbay"), nullptr);
}

// The clover ripens before the hive exists, so the moment that otherwise sends a bee has passed.
// The hive has to look for ripe clover itself once btnYes confirms its place.
TEST_F(Animals, ConfirmingTheHivesPlaceSendsItsFirstBee) {
    Odat& plot = *obj("odat0").get<Odat>();
    plot.trongCay(0);
    run(manager().ns.data[0].time + 0.5);
    Node& h = manager().create("ToOng", kHive, &obj("MangVatNuoi"), place());
    h.get<MoveObject>()->BeginMove();
    step();
    EXPECT_EQ(engine.scene().find("ongbay"), nullptr);
    h.get<MoveObject>()->btnYes();
    step();
    EXPECT_EQ(store.getInt(keys::slmatong(kHive)), 0);
    EXPECT_NE(engine.scene().find("ongbay"), nullptr);
    EXPECT_TRUE(h.get<ToOng>()->checkOngBay);
}

} // namespace
