// The counting of order goals and daily quests: the offer, reports and their marks, the day check,
// claims and the badge, and the hooks through which the farm's actions reach them.
#include "core/Progress.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "game/FarmScreen.h"
#include "orders/DailyQuestProgress.h"
#include "orders/MissionProgress.h"
#include "orders/ProgressCounting.h"
#include "platform/engine/Engine.h"
#include "platform/render/PictureLibrary.h"
#include "platform/store/MemoryStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace farm;

namespace {

const std::string kContent = FARM_CONTENT_DIR;

// loai is the kind of action, id what it is done to and count the amount needed. A report counts
// for the goal only when kind and id both match.
ItemMission goal(int loai, int id, int count) {
    ItemMission g;
    g.LoaiNV = loai;
    g.id = id;
    g.slHoanThanhNV = count;
    return g;
}

// capMo is the player level from which the order can be offered.
Mission order(int capMo, std::vector<ItemMission> goals) {
    Mission m;
    m.capMo = capMo;
    m.slNvNho = std::move(goals);
    return m;
}

// Six orders: 0-3 at level 1, 4 at level 2, 5 at level 1 again (after a locked one).
DataMission sixOrders() {
    DataMission ms;
    // The index in this list is the order's number on the board and in the saved keys. Orders 0, 4
    // and 5 share the goal of harvesting crop 2, so one report can show that only the offered
    // order counts it.
    ms.data = {
        order(1, {goal(1, 2, 5)}),                // harvest crop 2, five times
        order(1, {goal(5, 1, 4)}),                // collect 4 products of animal 1
        order(1, {goal(0, 0, 1), goal(3, 1, 2)}), // plant clover, harvest tree 1 twice
        order(1, {goal(9, 0, 1)}),                // expand the land
        order(2, {goal(1, 2, 1)}),                // harvest crop 2 once, from level 2
        order(1, {goal(1, 2, 1)}),                // the same goal, level 1
    };
    return ms;
}

// The board by itself on a store, without a screen. Its callbacks only record: marks collects the
// buttons that were marked, layouts counts the offers.
struct Orders : ::testing::Test {
    MemoryStore store;
    DataMission ms = sixOrders();
    MissionProgress board{store, ms};
    std::vector<int> marks; // buttons whose mark was shown
    int layouts = 0;

    // The level has to be in the store before the offer is computed, and the callbacks have to be
    // set before it too, so the first offer is already counted as layout 1.
    void SetUp() override {
        store.setInt(keys::level(), 1);
        board.onOrderReached = [this](int b) { marks.push_back(b); };
        board.onOfferChanged = [this] { ++layouts; };
        board.CheckSlNhiemVu();
    }
};

TEST_F(Orders, TheOfferIsTheFirstThreeUnlockedUnclaimedOrders) {
    EXPECT_EQ(board.mangIDNhiemVu(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(MissionProgress::instance, &board);
    // Claiming order 1 recomputes the offer at once: the remaining orders close up in list order
    // and order 3 takes the free place.
    board.complete(1);
    EXPECT_EQ(store.getInt(keys::missioncomplete(1)), 1);
    EXPECT_EQ(board.mangIDNhiemVu(), (std::vector<int>{0, 2, 3}));
    board.complete(0);
    board.complete(2);
    EXPECT_EQ(board.mangIDNhiemVu(), (std::vector<int>{3, 5})) << "order 4 is locked at level 1";
    // Storing a new level changes nothing on the board by itself; the call below computes the
    // offer again, and order 4 then falls between 3 and 5.
    store.setInt(keys::level(), 2);
    board.CheckSlNhiemVu();
    EXPECT_EQ(board.mangIDNhiemVu(), (std::vector<int>{3, 4, 5}));
    // One offer from SetUp, three from the complete calls and one from CheckSlNhiemVu after the
    // level change make 5.
    EXPECT_EQ(layouts, 5) << "every offer lays the buttons out again";
    EXPECT_THROW(board.complete(6), std::out_of_range);
}

TEST_F(Orders, AReportCountsForMatchingGoalsOfOfferedOrdersOnly) {
    struct Case {
        int kind, id, amount;
        int order, goal, expected;
    };
    // All rows run on one board, so expected is a running total: the second row still expects the
    // 1 that the first row earned.
    const Case cases[] = {
        {1, 2, 1, 0, 0, 1}, // harvest crop 2
        {1, 3, 1, 0, 0, 1}, // harvest crop 3: not this goal
        {0, 2, 1, 0, 0, 1}, // plant crop 2: another kind
        {5, 1, 3, 1, 0, 3}, // three products of animal 1 at once
        {5, 2, 3, 1, 0, 3}, // another animal
        {3, 1, 1, 2, 1, 1}, // the second goal of order 2
    };
    for (const Case& c : cases) {
        board.CheckNhiemVu(c.kind, c.id, c.amount);
        EXPECT_EQ(board.progress(c.order, c.goal), c.expected)
            << "after kind " << c.kind << " id " << c.id << " x" << c.amount;
    }
    // Order 5 shares order 0's goal but is not offered: its progress is lost, not kept for later.
    EXPECT_FALSE(store.has(keys::slhoanthanh(5, 0)));
    EXPECT_FALSE(store.has(keys::slhoanthanh(4, 0)));
    // The key is spelled out here instead of being built by keys::slhoanthanh, so a change of its
    // format shows up.
    EXPECT_EQ(store.getInt("slhoanthanh00"), 1) << "the saved key is order then goal";
    EXPECT_THROW(board.CheckNhiemVu(1, 2, -1), std::invalid_argument);
}

TEST_F(Orders, ProgressGrowsPastItsCountAndTheMarkFollowsTheLastGoal) {
    for (int i = 0; i < 7; ++i) board.CheckNhiemVu(1, 2, 1);
    EXPECT_EQ(board.progress(0, 0), 7) << "never capped: the row reads 7/5";
    EXPECT_TRUE(board.reached(0));
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(marks.front(), 0);

    // Order 0 has left marks above, and other buttons may be marked again, so the list is cleared
    // and only entries for 2 are counted. Entries are button numbers; they equal order numbers
    // here only because the offer is 0, 1, 2.
    marks.clear();
    board.CheckNhiemVu(0, 0, 1); // order 2, first goal of two
    EXPECT_FALSE(board.reached(2));
    EXPECT_EQ(std::count(marks.begin(), marks.end(), 2), 0);
    // One report of 2 meets this goal in full. The order is reached only now, since both of its
    // goals have to be met.
    board.CheckNhiemVu(3, 1, 2); // its second goal
    EXPECT_TRUE(board.reached(2));
    EXPECT_EQ(std::count(marks.begin(), marks.end(), 2), 1) << "button 2 shows its mark";
}

// Once order 0 is claimed, order 1 moves from the second button to the first. Progress is saved by
// order and not by button, so the first 2 products remain and 2 more reach the 4 it needs.
TEST_F(Orders, ProgressOfAnOrderSurvivesTheOfferBeingRecomputed) {
    board.CheckNhiemVu(5, 1, 2);
    board.complete(0);
    EXPECT_EQ(board.mangIDNhiemVu(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(board.progress(1, 0), 2);
    board.CheckNhiemVu(5, 1, 2);
    EXPECT_EQ(board.progress(1, 0), 4);
    EXPECT_TRUE(board.reached(1));
    // done tells whether an order was claimed, reached whether its goals are met: order 1 is
    // reached here but not done.
    EXPECT_TRUE(board.done(0));
    EXPECT_FALSE(board.done(1));
}

// --- Daily quests ---------------------------------------------------------------------------

LocalDateTime at(int year, int month, int day, int hour = 10) {
    LocalDateTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    return t;
}

// The id of each quest equals its index. A report of 3 reaches any quest but the last, which needs
// 1000; quest 3 is the one with another kind of reward.
std::vector<mangNV> elevenQuests() {
    std::vector<mangNV> list;
    for (int i = 0; i < 11; ++i) {
        mangNV q;
        q.id = i;
        q.slComplete = i == 10 ? 1000 : 3;
        q.loaiThuong = i == 3 ? 1 : 0;
        q.slThuong = 50;
        q.exp = 1;
        list.push_back(q);
    }
    return list;
}

// The quests by themselves on a store and a settable clock. Nothing is handed out until a test
// calls dayCheck, which stands for a start of the game.
struct Quests : ::testing::Test {
    MemoryStore store;
    FakeDeviceClock device{at(2026, 2, 4), "en"}; // day 35
    std::vector<mangNV> list = elevenQuests();
    DailyQuestProgress quests{store, device, list};
};

TEST_F(Quests, TheDayCheckHandsOutOnlyOnAnotherDayOfTheYear) {
    quests.dayCheck();
    EXPECT_EQ(store.getInt(keys::daydailymission()), 35);
    // Progress on one quest and a claim on another let each row below see whether both kinds of
    // saved keys are kept or cleared.
    quests.CheckMission(0, 2);
    store.setInt(keys::hoanthanhnv(4), 1);

    struct Case {
        LocalDateTime start;
        bool keeps;
        const char* why;
    };
    // The rows run in order on the same store. Only the day of the year is saved, so 4 February
    // 2027 is day 35 again. The clock set back to day 34 leaves the saved 35 alone; had it stored
    // 34, the following row would count as a new day and clear everything. Only day 36 hands out.
    const Case cases[] = {
        {at(2026, 2, 4, 23), true, "the same day, later"},
        {at(2027, 2, 4), true, "day 35 of the next year compares equal"},
        {at(2026, 2, 3, 12), true, "the clock set back a day"},
        {at(2026, 2, 4, 8), true, "and forward again to the same day"},
        {at(2026, 2, 5, 0), false, "the next day"},
    };
    for (const Case& c : cases) {
        device.set(c.start);
        quests.dayCheck();
        EXPECT_EQ(quests.progress(0), c.keeps ? 2 : 0) << c.why;
        EXPECT_EQ(quests.claimed(4), c.keeps) << c.why;
    }
    EXPECT_EQ(store.getInt(keys::daydailymission()), 36);
    for (int i = 0; i < 11; ++i) EXPECT_TRUE(store.has(keys::slnv(i))) << "hand-out writes slnv" << i;
}

TEST_F(Quests, ANewDayAfterMidnightIsHandedOutOnlyAtTheNextStart) {
    // 31 December 2026 is day 365, and two hours after 23:00 it is 01:00 on day 1.
    device.set(at(2026, 12, 31, 23));
    quests.dayCheck();
    quests.CheckMission(1, 2);
    device.advance(2 * 3600.0); // running over midnight into 1 January
    quests.CheckMission(1, 1);
    EXPECT_EQ(quests.progress(1), 3) << "no reset while running";
    // The new day's number, 1, is smaller than the saved 365, yet it has to count as a new day and
    // not as a clock set back.
    quests.dayCheck();
    EXPECT_EQ(quests.progress(1), 0);
    EXPECT_EQ(store.getInt(keys::daydailymission()), 1);
}

TEST_F(Quests, ProgressIsUncappedUntilClaimedAndThenFrozen) {
    quests.dayCheck();
    quests.CheckMission(2, 2);
    EXPECT_FALSE(quests.thongBaoNv);
    // The first report of 2 stays short of the 3 needed; this one brings the total to 4, which is
    // kept as it is and not cut to 3.
    quests.CheckMission(2, 2);
    EXPECT_EQ(quests.progress(2), 4);
    EXPECT_TRUE(quests.thongBaoNv) << "reached: the badge";
    EXPECT_EQ(quests.ReceivedGift(2), DailyQuestProgress::Claim::Claimed);
    EXPECT_EQ(store.getInt(keys::hoanthanhnv(2)), 1);
    quests.CheckMission(2, 5);
    EXPECT_EQ(quests.progress(2), 4) << "frozen at its value at the claim";
    EXPECT_EQ(quests.ReceivedGift(2), DailyQuestProgress::Claim::AlreadyClaimed);
    EXPECT_EQ(quests.ReceivedGift(5), DailyQuestProgress::Claim::NotReached);
    EXPECT_FALSE(quests.claimed(5));

    // An unknown quest type is ignored and leaves no key behind, while a negative amount and a
    // claim outside the list throw.
    quests.CheckMission(42, 1); // a type the list has no quest for
    EXPECT_FALSE(store.has(keys::slnv(42)));
    EXPECT_THROW(quests.CheckMission(0, -1), std::invalid_argument);
    EXPECT_THROW(quests.ReceivedGift(11), std::out_of_range);
}

TEST_F(Quests, TheBadgeWaitsForEveryReachedQuestToBeClaimed) {
    quests.dayCheck();
    quests.check();
    EXPECT_FALSE(quests.thongBaoNv);
    // Set by hand, because no quest is reached yet: check() must leave the badge as it finds it,
    // on or off.
    quests.thongBaoNv = true;
    quests.check();
    EXPECT_TRUE(quests.thongBaoNv) << "with nothing reached the badge keeps its state";
    quests.thongBaoNv = false;

    quests.CheckMission(0, 3);
    quests.CheckMission(4, 3);
    EXPECT_TRUE(quests.thongBaoNv);
    // A claim refreshes the badge, which goes out only when the last reached quest has been
    // claimed.
    quests.ReceivedGift(4);
    EXPECT_TRUE(quests.thongBaoNv) << "quest 0 still waits";
    quests.ReceivedGift(0);
    EXPECT_FALSE(quests.thongBaoNv);

    // A restart on the same day refreshes the badge from the saved keys.
    quests.CheckMission(6, 3);
    // A second object on the same store plays the restarted game. It takes over the static
    // instance, and its badge comes from quest 6's saved count.
    DailyQuestProgress again{store, device, list};
    EXPECT_EQ(DailyQuestProgress::instance, &again);
    again.dayCheck();
    EXPECT_TRUE(again.thongBaoNv);
}

TEST_F(Quests, AnEarlyClaimWritesNothingUnlessDiagnosticsAreOn) {
    quests.dayCheck();
    std::ostringstream log;
    // Sends std::clog into log for the length of the test. The old buffer has to be put back
    // before log is destroyed, or clog would go on writing into a dead one; that is why the check
    // in between is an EXPECT, which does not leave the function as an ASSERT would.
    auto* old = std::clog.rdbuf(log.rdbuf());
    quests.ReceivedGift(0);
    EXPECT_EQ(log.str(), "");
    // The switch is static and so shared with the other tests; it is turned off again right after
    // the one claim that needs it.
    DailyQuestProgress::logDiagnostics = true;
    quests.ReceivedGift(0);
    DailyQuestProgress::logDiagnostics = false;
    std::clog.rdbuf(old);
    EXPECT_EQ(log.str(), "Chua hoan thanh nv\n");
}

// --- On the farm ------------------------------------------------------------------------------

// The real farm screen with the counting installed the way the game wires it.
struct Farm : ::testing::Test {
    // Done once for the suite, before the first fixture builds its screen.
    static void SetUpTestSuite() { PictureLibrary::instance().setArtDirectory(kContent + "/art"); }
    MemoryStore store;
    FakeDeviceClock device{at(2026, 3, 1), "en"};
    std::unique_ptr<FarmScreen> screen = std::make_unique<FarmScreen>(kContent);
    std::unique_ptr<Engine> engine;

    // A restart on the same store: the old engine is gone before the new one is made, while store,
    // clock and screen stay.
    void start() {
        engine.reset();
        engine = std::make_unique<Engine>(store, device);
        screen->build(*engine);
        ProgressCounting& counting = installProgressCounting(*engine, screen->catalogues());
        // Installing again must return the counting already there; a second one beside it could
        // count the same action twice.
        EXPECT_EQ(&installProgressCounting(*engine, screen->catalogues()), &counting);
        engine->frame(1.0 / 60);
    }
    // Looked up at each call, since every start() replaces the objects behind these pointers.
    Manager& manager() { return *Manager::instance; }
    DailyQuestProgress& quests() { return *DailyQuestProgress::instance; }
    MissionProgress& board() { return *MissionProgress::instance; }
};

TEST_F(Farm, CoinIncomeCountsForQuestTenAndSpendingDoesNot) {
    start();
    // 31 days of January, 28 of February and 1 of March make day 60.
    EXPECT_EQ(store.getInt(keys::daydailymission()), 60);
    manager().TangCoin(100);
    EXPECT_EQ(store.getInt(keys::slnv(10)), 100);
    // Quest 10 adds up income and does not follow the balance: 100 earned, 30 spent and 20 earned
    // give 120, not 90.
    manager().truCoin(30, {0, 0});
    EXPECT_EQ(store.getInt(keys::slnv(10)), 100);
    manager().TangCoin(20);
    EXPECT_EQ(quests().progress(10), 120);
}

TEST_F(Farm, AClaimedCoinRewardAlsoCountsAsIncome) {
    start();
    const mangNV& harvest = screen->catalogues().dailyQuests.at(0);
    // The test needs a quest that pays in coins, kind 0, and stops here if the content gives quest
    // 0 another reward.
    ASSERT_EQ(harvest.loaiThuong, 0);
    progress::reportDailyQuest(0, harvest.slComplete);
    store.setInt(keys::kinhnghiemmax(), 1000); // no level-up and its own reward in between
    const int coins = store.getInt(keys::coin());
    EXPECT_EQ(quests().ReceivedGift(0), DailyQuestProgress::Claim::Claimed);
    EXPECT_EQ(store.getInt(keys::coin()), coins + harvest.slThuong);
    // Nothing had been earned before the claim, so quest 10 stands at exactly the reward.
    EXPECT_EQ(quests().progress(10), harvest.slThuong);
}

TEST_F(Farm, TheOfferFollowsTheLevelAndPlacementReportsReachTheBoard) {
    start();
    const DataMission& ms = screen->catalogues().ms;
    // The expected offer is worked out from the loaded content, as the first three orders open at
    // level 1, so the test does not depend on particular order numbers.
    std::vector<int> expected;
    for (std::size_t i = 0; i < ms.data.size() && expected.size() < 3; ++i)
        if (ms.data[i].capMo <= 1) expected.push_back(int(i));
    EXPECT_EQ(board().mangIDNhiemVu(), expected);

    const int o = expected.front();
    const ItemMission& g = ms.data[std::size_t(o)].slNvNho.front();
    // Sent through progress:: and not to the board directly, which also checks that the hook was
    // installed.
    progress::reportOrder(g.LoaiNV, g.id, 1);
    EXPECT_EQ(board().progress(o, 0), 1);

    // A level-up offers again: claim the first order, then level up, and it is gone.
    store.setInt(keys::missioncomplete(o), 1);
    // A full level's worth of experience takes the player from level 1 to 2. The claim above was
    // written straight to the store, so it is this level-up that makes the board drop the order.
    manager().TangKinhNghiem(store.getInt(keys::kinhnghiemmax()));
    EXPECT_EQ(store.getInt(keys::level()), 2);
    const auto& now = board().mangIDNhiemVu();
    EXPECT_EQ(std::count(now.begin(), now.end(), o), 0);
    EXPECT_EQ(now.size(), 3u);
}

TEST_F(Farm, ARestartOnTheNextDayClearsTheQuests) {
    start();
    progress::reportDailyQuest(1, 4);
    start();
    EXPECT_EQ(quests().progress(1), 4) << "same day";
    // The clock keeps this date through the start below, so that start falls on day 61 and finds a
    // saved 60.
    device.set(at(2026, 3, 2));
    start();
    EXPECT_EQ(quests().progress(1), 0);
    EXPECT_EQ(store.getInt(keys::daydailymission()), 61);
}

TEST_F(Farm, ASavedDayOutsideTheYearCountsAsMissedForTheQuestsAndTheBonus) {
    // The days are compared without their clock overflowing: the sanitizer build would stop here.
    start();
    // 0 and 367 lie just outside the days a year can have, and the last two are the largest and
    // smallest 32-bit int. The smallest is written as a subtraction because 2147483648 does not
    // fit that type.
    for (int saved : {0, 367, 29548, 2147483647, -2147483647 - 1}) {
        SCOPED_TRACE(saved);
        // Needed in each round, since the start of the round before cleared the quest and a 0
        // would then prove nothing.
        progress::reportDailyQuest(1, 4);
        store.setInt(keys::daydailymission(), saved);
        store.setInt(keys::day(), saved);
        start();
        EXPECT_EQ(quests().progress(1), 0) << "handed out anew";
        EXPECT_EQ(store.getInt(keys::daydailymission()), 60);
    }
}

} // namespace
