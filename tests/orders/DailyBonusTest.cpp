// The login bonus: the day check on the saved keys, and the panel's boxes, claim and coins.
#include "orders/DialogDailyBonus.h"

#include "core/Keys.h"
#include "core/Manager.h"
#include "game/FarmScreen.h"
#include "orders/DailyQuestProgress.h"
#include "orders/ProgressCounting.h"
#include "platform/engine/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/PictureLibrary.h"
#include "platform/scene/Scene.h"
#include "platform/store/MemoryStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

using namespace farm;

namespace {

const std::string kContent = FARM_CONTENT_DIR;

// The hour defaults to noon, so a case that gives only a date stands well away from midnight on
// either side.
LocalDateTime at(int y, int mo, int d, int h = 12) {
    LocalDateTime t;
    t.year = y;
    t.month = mo;
    t.day = d;
    t.hour = h;
    return t;
}

// The three saved keys the day check works on, as one value. An empty optional stands for an
// absent key, which is not the same state as a stored 0.
struct Saved {
    std::optional<int> bonus, day;
    bool received = false;
};

// Clears all three keys first, so whatever s leaves out is absent afterwards. received is saved by
// presence: false leaves no key at all rather than a 0.
void write(PrefStore& store, const Saved& s) {
    store.remove(keys::bonus());
    store.remove(keys::day());
    store.remove(keys::received());
    if (s.bonus) store.setInt(keys::bonus(), *s.bonus);
    if (s.day) store.setInt(keys::day(), *s.day);
    if (s.received) store.setInt(keys::received(), 1);
}

// Renders the three keys as one line with "-" for an absent key, so a missing key and a stored 0
// compare unequal and a failure prints both states whole. After a first start on day 161 it reads
// "bonus 0, day 161, received -".
std::string describe(const PrefStore& store) {
    auto val = [&](const std::string& k) { return store.has(k) ? std::to_string(store.getInt(k)) : "-"; };
    return "bonus " + val(keys::bonus()) + ", day " + val(keys::day()) + ", received " +
           val(keys::received());
}

} // namespace

TEST(DailyBonusDayCheck, BringsTheCycleUpToTodayAndSaysWhetherThePanelOpens) {
    // The months before June 2026 have 31+28+31+30+31 = 151 days, and 10 more make 161. In the
    // rows below a saved 160 is therefore yesterday and 158 is three days ago.
    const LocalDateTime june10 = at(2026, 6, 10); // day 161
    struct Case {
        const char* why;
        Saved before;
        LocalDateTime now;
        bool tutorial;
        bool opens;
        Saved after;
    };
    // The saved day moves to today only when a cycle starts or starts over; a start on the day
    // after a claim keeps the old day and just drops received. Yesterday may lie in last year:
    // 2026 has 365 days, so 365 is yesterday on 1 January 2027. 2024 has 366, so on 1 January 2025
    // the same 365 is two days back and counts as a missed day.
    const Case cases[] = {
        {"first start", {}, june10, false, true, {0, 161, false}},
        {"first start in the tutorial", {}, june10, true, false, {0, 161, false}},
        {"next day after a claim", {1, 160, true}, june10, false, true, {1, 160, false}},
        {"same day after a claim", {1, 161, true}, june10, false, false, {1, 161, true}},
        {"opened but not claimed, same day", {0, 161, false}, june10, false, false, {0, 161, false}},
        {"opened but not claimed, next day offers day 1 again",
         {0, 160, false},
         june10,
         false,
         true,
         {0, 160, false}},
        {"a missed day", {3, 158, true}, june10, false, true, {0, 161, false}},
        {"the fifth gift, then the same day", {5, 161, true}, june10, false, true, {0, 161, false}},
        {"the fifth gift, then the next day", {5, 160, true}, june10, false, true, {0, 161, false}},
        {"the clock set back a day", {2, 162, true}, june10, false, false, {2, 162, true}},
        {"31 Dec claim, 1 Jan start", {1, 365, true}, at(2027, 1, 1, 8), false, true, {1, 365, false}},
        {"30 Dec of a leap year, 1 Jan", {2, 365, true}, at(2025, 1, 1, 8), false, true, {0, 1, false}},
        {"a damaged count above five", {7, 161, true}, june10, false, true, {0, 161, false}},
        {"a damaged negative count", {-3, 160, false}, june10, false, true, {0, 161, false}},
        {"received with no day claimed", {0, 161, true}, june10, false, true, {0, 161, false}},
        {"a stored day no calendar has", {2, 400, true}, june10, false, true, {0, 161, false}},
        {"next day in the tutorial", {1, 160, true}, june10, true, false, {1, 160, false}},
        {"a missed day in the tutorial", {1, 150, true}, june10, true, false, {0, 161, false}},
    };
    for (const Case& c : cases) {
        // A store for each row, so no key of one case, the tutorial's included, reaches the next.
        MemoryStore store;
        write(store, c.before);
        // This key keeps the panel shut, but the three saved keys are brought up to date all the
        // same: the tutorial rows differ from their counterparts in opens and not in after.
        if (c.tutorial) store.setInt(keys::huongdan(), 3);
        EXPECT_EQ(dailyBonusDayCheck(store, c.now), c.opens) << c.why;
        MemoryStore expected;
        write(expected, c.after);
        EXPECT_EQ(describe(store), describe(expected)) << c.why;
    }
}

namespace {

// The real farm screen with the counting installed the way the game wires it.
struct Bonus : ::testing::Test {
    // The art directory is set on the one shared library, so once for the suite is enough; it
    // happens before the first test builds its screen.
    static void SetUpTestSuite() { PictureLibrary::instance().setArtDirectory(kContent + "/art"); }
    // Members are destroyed in reverse order, so the store, clock and screen outlast the engine
    // built on them. They also live on through each start(), which is what makes a second call a
    // restart on the same save.
    MemoryStore store;
    FakeDeviceClock device{at(2026, 6, 10), "en"};
    std::unique_ptr<FarmScreen> screen = std::make_unique<FarmScreen>(kContent);
    std::unique_ptr<Engine> engine;

    void start() {
        // Without this reset the assignment below would build the new engine while the old one was
        // still alive, and destroy the old one only afterwards.
        engine.reset();
        engine = std::make_unique<Engine>(store, device);
        screen->build(*engine);
        installProgressCounting(*engine, screen->catalogues());
        engine->frame(1.0 / 60);
    }
    // Steps whole frames and cuts off a fraction of one: 0.4 s is 24 frames, 0.5 s is 30.
    void run(double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) engine->frame(1.0 / 60);
    }
    // A farm past the tutorial, started once.
    void startPlaying() {
        // On an empty store this start runs as the tutorial and already saves a bonus count of 0
        // for today. If that count stayed, the second start would be the "opened but not claimed,
        // same day" case and the panel would not open.
        start();
        store.remove(keys::huongdan());
        store.remove(keys::bonus());                 // as if the tutorial had run on another day
        store.setInt(keys::kinhnghiemmax(), 100000); // no level-up in between
        start();
    }
    // Read through the static pointer at each call, because start() builds everything anew and a
    // reference kept from before would belong to the previous run.
    DialogDailyBonus& panel() { return *DialogDailyBonus::instance; }
    Node& box(int k) { return *panel().Day[std::size_t(k)].get(); }
    // The parts of a box are found by child position: 0 is shown while the box is lit, 5 is the
    // overlay that fills during a claim. A change in the order of a box's children breaks these
    // helpers.
    bool lit(int k) { return box(k).child(std::size_t{0})->activeSelf(); }
    bool filled(int k) { return box(k).child(std::size_t{5})->activeSelf(); }
    float fill(int k) { return box(k).child(std::size_t{5})->get<Image>()->fillAmount; }
};

} // namespace

// Follows one gift in three stages: the press only starts the claim, the saved keys change once
// the box has filled, and the balance grows when the coins have landed.
TEST_F(Bonus, TheFirstStartAfterTheTutorialOffersDayOneAndTheClaimPaysOnceThroughTheLedger) {
    start();
    EXPECT_FALSE(panel().isOpen()) << "the tutorial keeps it shut";
    store.remove(keys::huongdan());
    store.remove(keys::bonus()); // as if the tutorial had run on another day
    store.setInt(keys::kinhnghiemmax(), 100000);
    start();
    ASSERT_TRUE(panel().isOpen());
    EXPECT_TRUE(lit(0));
    for (int k = 0; k < 5; ++k) EXPECT_FALSE(filled(k)) << k;
    EXPECT_EQ(panel().txtCollect->text, "Collect");

    const int coins = store.getInt(keys::coin());
    panel().ReceivedGift();
    EXPECT_EQ(panel().txtCollect->text, "Collected");
    EXPECT_TRUE(panel().claiming());
    EXPECT_FALSE(store.has(keys::received())) << "written with the coins' flight, in one frame";
    panel().ReceivedGift(); // a second press while the box fills
    run(0.4);
    EXPECT_TRUE(filled(0));
    EXPECT_FLOAT_EQ(fill(0), 1.f) << "the overlay ends full";
    run(0.5);
    EXPECT_FALSE(panel().isOpen());
    EXPECT_EQ(store.getInt(keys::bonus()), 1);
    EXPECT_EQ(store.getInt(keys::day()), 161);
    EXPECT_TRUE(store.has(keys::received()));
    // While the coins fly, the gift is held under a key of its own and is not yet in the balance.
    // Four seconds later it has been added and the key is gone.
    EXPECT_EQ(store.getInt(keys::dangbaycoin()), screen->catalogues().dailyBonusGifts[0]);
    EXPECT_EQ(DailyQuestProgress::instance->progress(DialogDailyBonus::kQuestDailyBonus), 1);
    run(4);
    EXPECT_EQ(store.getInt(keys::coin()), coins + screen->catalogues().dailyBonusGifts[0]);
    EXPECT_FALSE(store.has(keys::dangbaycoin()));

    // Later the same day: nothing opens; opened by hand, day 1 is lit and collected.
    start();
    EXPECT_FALSE(panel().isOpen());
    panel().Open();
    EXPECT_TRUE(lit(0));
    EXPECT_TRUE(filled(0));
    EXPECT_FALSE(lit(1));
    EXPECT_EQ(panel().txtCollect->text, "Collected");
    // A press on a collected day. Two seconds is longer than the first claim needed to save its
    // count, so a second gift would show as 2 here.
    panel().ReceivedGift();
    run(2);
    EXPECT_EQ(store.getInt(keys::bonus()), 1) << "one gift a day";
    EXPECT_EQ(store.getInt(keys::coin()), coins + screen->catalogues().dailyBonusGifts[0]);
}

TEST_F(Bonus, TheNextDayOffersTheNextBoxAndTheFifthStartsTheCycleAgain) {
    startPlaying();
    const std::vector<int>& gifts = screen->catalogues().dailyBonusGifts;
    int coins = store.getInt(keys::coin());
    int expected = coins;
    for (int d = 0; d < 5; ++d) {
        SCOPED_TRACE(d);
        if (d > 0) {
            // From noon, 24 hours always lead to the next calendar day, so the five rounds fall on
            // days 161 to 165 and none is missed.
            device.advance(24 * 3600.0);
            start();
        }
        ASSERT_TRUE(panel().isOpen());
        // In round d box d alone is lit and the ones before it are filled: with d = 2, box 2 is
        // lit, 0 and 1 are filled, 3 and 4 are neither.
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(lit(k), k == d) << k;
            EXPECT_EQ(filled(k), k < d) << k;
        }
        panel().ReceivedGift();
        // Long enough for the claim and the coins' flight, so the balance is final before it is
        // compared and before the next restart.
        run(5);
        expected += gifts[std::size_t(d)];
        EXPECT_EQ(store.getInt(keys::coin()), expected);
    }
    // The count is 5 now, which starts the cycle over at once instead of on the next day: the
    // count returns to 0 and box 0 is offered empty.
    start(); // the same day as the fifth gift
    ASSERT_TRUE(panel().isOpen());
    EXPECT_TRUE(lit(0));
    EXPECT_FALSE(filled(0));
    EXPECT_EQ(store.getInt(keys::bonus()), 0);
}
