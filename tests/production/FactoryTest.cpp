// The factory and its production panel on the real farm screen: the queue and its saved keys, the
// catch-up after a restart, collection, diamonds, the slots, and the drag that orders a product.
#include "production/DialogNhaMay.h"
#include "production/NhaMay.h"
#include "support/FarmTest.h"

#include "core/CatalogueLoader.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "core/NoticeTexts.h"
#include "core/Progress.h"
#include "game/FarmScreen.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputEvent.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/Sprite.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/store/MemoryStore.h"
#include "world/FarmLayout.h"
#include "world/MoveObject.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

using namespace farm;
using namespace farm::testing;

namespace {

// The same string finds the building in the scene and picks out its saved keys, so tests can set
// or read the store for the very factory they look at.
const std::string kMill = "NhaMayBot";
// The flour mill's recipes: 0 makes flour (product 0, 60 s) from 1 of crop 1; 2 makes rice
// crackers (product 2, 90 s) from 2 of crop 9.
constexpr int kFlour = 0, kCracker = 2;
constexpr int kFlourCrop = 1, kCrackerCrop = 9;

// Gives each test a built farm with the tutorial out of the way and 50 diamonds. The accessors
// look the mill and the panel up again on each call, so a test that restarts the farm midway does
// not go on using an object from before the restart.
struct Factory : FarmTest {
    // Setup is kept in start() so that a test can run it again after swapping the catalogues, as
    // the one with a doubled ingredient does.
    void SetUp() override { start(); }
    void start() {
        build();
        outsideTheTutorial();
        store.setInt(keys::diamond(), 50);
    }
    // Hides the base version, so the qualified call is needed to avoid calling itself. The move
    // key is written after the restart, which leaves it at 1 whatever the restart did.
    void restartAfter(double seconds) {
        FarmTest::restartAfter(seconds);
        store.setInt(keys::move(), 1);
    }
    production::NhaMay& mill() { return *obj(kMill).get<production::NhaMay>(); }
    DialogNhaMay& panel() { return *DialogNhaMay::instance; }
    // Counts the markers under the mill's third child by their own active flag, so a hidden parent
    // would not lower the number.
    int finishedShown() {
        int n = 0;
        Node& markers = *obj(kMill).child(std::size_t{2});
        for (std::size_t i = 0; i < markers.childCount(); ++i) n += markers.child(i)->activeSelf() ? 1 : 0;
        return n;
    }

    // A tap on the building's body, with the camera over it.
    void tapMill() { tapInWorld(obj(kMill).child(std::size_t{0})->position()); }
    // Presses recipe card `card`, carries it up onto the slots and lets go; `releases` more
    // releases follow at once (a second finger's, a repeated event).
    void dragRecipe(int card, int releases = 1) {
        // Both points are measured before the press, so the path stays fixed even if something on
        // the panel moves during the drag. The card number is the position in the recipe list; for
        // the two recipes used here it equals the product id.
        const Vec2 from = centreOf("DialogNhaMay/Frame/List/Viewport/Content/ItemVP" + std::to_string(card));
        const Vec2 to = centreOf("DialogNhaMay/Frame/Slots");
        post(InputEvent::Type::PointerDown, from);
        // The finger travels in sixths instead of one jump. Counting starts at 1 because the press
        // already stands at the start, and the sixth move lands exactly on the target.
        for (int i = 1; i <= 6; ++i)
            post(InputEvent::Type::PointerMove, from + (to - from) * (float(i) / 6.f));
        // Posts `releases` releases in all: 1 is an ordinary drag, while 3 sends two surplus ones
        // with no press between them.
        for (int i = 0; i < releases; ++i) post(InputEvent::Type::PointerUp, to);
    }
    // Opens the panel directly and not by a tap, because a tap on a mill with finished products
    // collects them instead. That lets a test open the panel while products are still waiting.
    void openPanel() {
        panel().Open(kMill, 0);
        step();
    }
    int notices() { return static_cast<int>(screen->shownNotices().size()); }
    // Gives -1 when no notice has been shown, since back() on an empty list is undefined.
    int lastNotice() { return screen->shownNotices().empty() ? -1 : screen->shownNotices().back(); }
};

// --- the queue -------------------------------------------------------------------------------------

TEST_F(Factory, ANewFactoryStartsWithTwoSlotsAndNothingQueuedOrWaiting) {
    EXPECT_EQ(store.getInt(keys::soosanxuat(kMill)), 2);
    EXPECT_EQ(store.getInt(keys::dangsanxuat(kMill)), 0);
    EXPECT_EQ(store.getInt(keys::sanxuatxong(kMill)), 0);
    // The running flag, the indicator and the idle ornament change together: idle means flag off,
    // indicator hidden and ornament shown, and production reverses all three.
    EXPECT_FALSE(mill().checkSanXuat);
    EXPECT_FALSE(obj(kMill + "/1").activeSelf()) << "no production indicator";
    EXPECT_TRUE(obj(kMill + "/0/2").activeSelf()) << "the flour mill's idle ornament";
    // All five markers exist from the start and are merely inactive, one for each product the
    // factory can hold.
    EXPECT_EQ(obj(kMill + "/2").childCount(), 5u);
    EXPECT_EQ(finishedShown(), 0);
}

// Follows two products through the queue and checks the live object, the saved keys and the scene
// at each stage, since a restart relies on the keys matching the rest.
TEST_F(Factory, ProductsAreMadeOneAfterTheOtherEachWithItsOwnTime) {
    mill().SetIDVatPham(kFlour);
    mill().SetIDVatPham(kCracker);
    // The countdown belongs to the head of the queue, so adding the crackers behind the flour
    // leaves it at 60.
    EXPECT_EQ(mill().time, 60);
    EXPECT_EQ(store.getInt(keys::dangsanxuat(kMill)), 2);
    EXPECT_EQ(store.getInt(keys::iddangsanxuat(1, kMill)), kCracker);
    EXPECT_EQ(store.getInt(keys::time(kMill)), 60) << "saved the moment it starts";
    EXPECT_TRUE(obj(kMill + "/1").activeSelf());
    EXPECT_FALSE(obj(kMill + "/0/2").activeSelf());
    // Runs a little past the 60 s so that the finish has certainly happened. The crackers have
    // then already used a fraction of their 90 s, hence the tolerance on their time below.
    run(60.2);
    EXPECT_EQ(mill().finished(), std::vector<int>{kFlour});
    EXPECT_EQ(store.getInt(keys::sanxuatxong(kMill)), 1);
    EXPECT_EQ(store.getInt(keys::idsanxuatxong(0, kMill)), kFlour);
    EXPECT_EQ(store.getInt(keys::dangsanxuat(kMill)), 1);
    // When the head finishes, the rest of the saved queue moves down one place: the crackers go
    // from index 1 to index 0.
    EXPECT_EQ(store.getInt(keys::iddangsanxuat(0, kMill)), kCracker);
    EXPECT_EQ(mill().idDangSx, kCracker);
    EXPECT_NEAR(mill().time, 90, 1);
    EXPECT_EQ(finishedShown(), 1);
    run(90);
    EXPECT_EQ(mill().finished(), (std::vector<int>{kFlour, kCracker}));
    EXPECT_FALSE(mill().checkSanXuat);
    EXPECT_FALSE(obj(kMill + "/1").activeSelf());
    EXPECT_TRUE(obj(kMill + "/0/2").activeSelf());
    // One start report for each product, in queue order. Nothing was collected, so no collection
    // report may appear among them.
    EXPECT_EQ(orders, (std::vector<std::tuple<int, int, int>>{{progress::order::StartFactory, kFlour, 1},
                                                              {progress::order::StartFactory, kCracker, 1}}));
}

// Crackers normally need 90 s, so a countdown of 4 can only come from the tutorial rule and not
// from the recipe.
TEST_F(Factory, DuringTheTutorialEveryProductTakesFourSeconds) {
    store.setInt(keys::huongdan(), 5);
    mill().SetIDVatPham(kCracker);
    EXPECT_EQ(mill().time, 4);
    run(4.2);
    EXPECT_EQ(mill().finished().size(), 1u);
}

TEST_F(Factory, ABoughtFactoryOpensItsSlotsWhenItsPlaceIsConfirmedAndACancelLeavesNoKeys) {
    const std::string bakery = keys::names::nhamay(1, 0);
    const Vec3 at = Manager::instance->nodeToWorld(48.f, 48.f);
    // Creates the bakery and puts it into placement as a purchase would, then ends with yes or no.
    // The check in between holds for both endings: the slot key must not exist before the choice
    // is made.
    auto buyAndPlace = [&](bool confirm) {
        Node& f = Manager::instance->create(Manager::instance->nm.data[1].congtrinh, bakery,
                                            &obj("MangNhaMay"), at);
        f.get<MoveObject>()->BeginMove();
        step();
        EXPECT_FALSE(store.has(keys::soosanxuat(bakery))) << "nothing saved while it is being placed";
        if (confirm)
            f.get<MoveObject>()->btnYes();
        else
            f.get<MoveObject>()->btnNo();
        step();
    };
    store.setInt(keys::coin(), 5000);
    store.setInt(keys::level(), 5);
    // The cancel comes first and the second purchase reuses the same name, so a key left over from
    // the cancelled one would show up here and spoil the fresh start.
    buyAndPlace(false);
    EXPECT_EQ(engine.scene().find(bakery), nullptr);
    for (const std::string& k :
         {keys::soosanxuat(bakery), keys::dangsanxuat(bakery), keys::sanxuatxong(bakery)})
        EXPECT_FALSE(store.has(k)) << k;
    buyAndPlace(true);
    EXPECT_EQ(store.getInt(keys::soosanxuat(bakery)), 2);
    // The building was created from catalogue entry 1, and its own factory number must agree with
    // that.
    EXPECT_EQ(obj(bakery).get<production::NhaMay>()->idNhaMay, 1);
}

// --- restore ---------------------------------------------------------------------------------------

struct CatchUpCase {
    const char* what;
    // Seconds between the save and the restart.
    int away;
    std::vector<int> finished;
    // Products still in the queue and the seconds left for its head. The time is compared only
    // when something is queued.
    int queued, timeLeft;
};

// Time away is spent along the queue: the flour needs its last 40 s, then the crackers their 90.
// After 70 s the flour is done and 30 s have gone into the crackers, leaving 60. At 130 s both are
// finished with nothing over, and a longer absence adds nothing more.
TEST_F(Factory, ClosedWithFlourAtFortySecondsAndCrackersWaitingComesBackAsTheTimeAway) {
    const CatchUpCase cases[] = {
        {"10 s away", 10, {}, 2, 30},
        {"70 s away", 70, {kFlour}, 1, 60},
        {"130 s away: exactly the whole queue", 130, {kFlour, kCracker}, 0, 0},
        {"a day away", 86400, {kFlour, kCracker}, 0, 0},
    };
    for (const CatchUpCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one store, so each writes the complete saved state again; otherwise
        // products finished in the case before would be counted in the next.
        store.setInt(keys::dangsanxuat(kMill), 2);
        store.setInt(keys::iddangsanxuat(0, kMill), kFlour);
        store.setInt(keys::iddangsanxuat(1, kMill), kCracker);
        store.setInt(keys::sanxuatxong(kMill), 0);
        store.setInt(keys::time(kMill), 40);
        // The time away is measured from this stamp, so it has to be taken just before the
        // restart.
        store.setInt(keys::timethuc(kMill), Manager::instance->TimeThuc());
        restartAfter(c.away);
        EXPECT_EQ(mill().finished(), c.finished);
        EXPECT_EQ(store.getInt(keys::sanxuatxong(kMill)), static_cast<int>(c.finished.size()));
        for (std::size_t k = 0; k < c.finished.size(); ++k)
            EXPECT_EQ(store.getInt(keys::idsanxuatxong(static_cast<int>(k), kMill)), c.finished[k]);
        EXPECT_EQ(store.getInt(keys::dangsanxuat(kMill)), c.queued);
        EXPECT_EQ(static_cast<int>(mill().mangSanXuat.size()), c.queued);
        EXPECT_EQ(mill().checkSanXuat, c.queued > 0);
        if (c.queued > 0) EXPECT_EQ(mill().time, c.timeLeft);
        EXPECT_EQ(finishedShown(), static_cast<int>(c.finished.size()));
        EXPECT_EQ(obj(kMill + "/1").activeSelf(), c.queued > 0);
    }
}

// No time passes between queueing and closing, so the restart depends on what was saved at the
// moment of queueing. 5 s away from 60 leaves 55; without a saved time the product could come back
// already finished.
TEST_F(Factory, AFactoryFedAndClosedAtOnceResumesWithoutAFreeProduct) {
    mill().SetIDVatPham(kFlour);
    restartAfter(5);
    EXPECT_TRUE(mill().finished().empty());
    EXPECT_NEAR(mill().time, 55, 1);
}

TEST_F(Factory, AProductRunsAcrossTheTurnOfTheYear) {
    device.set(at(2026, 12, 31, 23, 59, 30));
    // Restarts without any time away so that the game runs on the new clock before the product is
    // queued and stamped.
    restartAfter(0);
    mill().SetIDVatPham(kFlour);
    restartAfter(40); // 00:00:10 on 1 January
    // 30 s before midnight and 10 s after it make 40 s, which leaves 20 of the 60. A clock that
    // began again with the year would give a wrong difference here.
    EXPECT_NEAR(mill().time, 20, 1);
    run(21);
    EXPECT_EQ(mill().finished().size(), 1u);
}

// A save can hold counts and ids the game would never write. Reading limits the counts and drops
// ids outside the catalogue, then stores the corrected numbers.
TEST_F(Factory, DamagedSavesAreReadWithinTheCatalogueAndFiveProducts) {
    store.setInt(keys::sanxuatxong(kMill), 40);
    // The invalid id sits at index 1, inside the first five, so it is both read and dropped. The
    // limit applies before the drop: indices 0 to 4 are read, and index 5 does not fill the gap.
    for (int k = 0; k < 40; ++k) store.setInt(keys::idsanxuatxong(k, kMill), k == 1 ? 9999 : kFlour);
    store.setInt(keys::dangsanxuat(kMill), 3);
    store.setInt(keys::iddangsanxuat(0, kMill), -4);
    store.setInt(keys::iddangsanxuat(1, kMill), kCracker);
    restartAfter(0);
    // Five read, the invalid one dropped: four flour waiting, room for one cracker in the queue.
    EXPECT_EQ(mill().finished(), std::vector<int>(4, kFlour));
    EXPECT_EQ(store.getInt(keys::sanxuatxong(kMill)), 4);
    // The -4 at the head is dropped and the crackers move up. Four finished plus one queued
    // reaches the limit of five.
    EXPECT_EQ(mill().mangSanXuat, std::vector<int>{kCracker});
    // The saved time belonged to the dropped head, so the crackers get their full 90 s.
    EXPECT_EQ(mill().time, 90) << "the new head starts afresh";
    EXPECT_EQ(finishedShown(), 4);
}

// --- collection and diamonds -----------------------------------------------------------------------

TEST_F(Factory, ATapCollectsEachProductAsItLeavesTheSavedListAndTheNextTapOpensThePanel) {
    mill().SetIDVatPham(kFlour);
    mill().SetIDVatPham(kCracker);
    // 60 s and 90 s make 150, with one second to spare for both products to finish.
    run(151);
    ASSERT_EQ(mill().finished().size(), 2u);
    const int flour = store.getInt(keys::slvpnhamay(kFlour));
    const int crackers = store.getInt(keys::slvpnhamay(kCracker));
    // Clears the start reports made while queueing, so that the lists below hold just what the
    // collection reports.
    orders.clear();
    quests.clear();
    tapMill();
    EXPECT_FALSE(panel().isOpen());
    EXPECT_EQ(store.getInt(keys::sanxuatxong(kMill)), 1) << "the first is credited and gone at once";
    // Collection takes from the end of the finished list: the crackers finished last and are
    // credited first, the flour follows.
    EXPECT_EQ(store.getInt(keys::slvpnhamay(kCracker)), crackers + 1);
    // The exact counts below prove this tap had no effect: a second collection started here would
    // credit a product twice or report it twice.
    tapMill(); // during the collection: nothing more
    run(1);
    EXPECT_EQ(store.getInt(keys::slvpnhamay(kFlour)), flour + 1);
    EXPECT_EQ(store.getInt(keys::slvpnhamay(kCracker)), crackers + 1);
    EXPECT_EQ(store.getInt(keys::sanxuatxong(kMill)), 0);
    EXPECT_EQ(finishedShown(), 0);
    EXPECT_EQ(orders, (std::vector<std::tuple<int, int, int>>{{progress::order::CollectFactory, kCracker, 1},
                                                              {progress::order::CollectFactory, kFlour, 1}}));
    EXPECT_EQ(quests, (std::vector<std::tuple<int, int>>(2, {progress::quest::CollectFactory, 1})));
    tapMill();
    EXPECT_TRUE(panel().isOpen());
    // Opening the panel by a tap also saves which factory it was opened for.
    EXPECT_EQ(store.getString(keys::chonnhamay()), kMill);
}

TEST_F(Factory, TheDiamondPriceIsOnePerStartedMinuteAndOnlyARunningProductIsCharged) {
    // The price is the whole minutes left plus one, so an exact minute already costs the next
    // step: 119 s gives 1 + 1 = 2, 120 s gives 2 + 1 = 3.
    const std::pair<int, int> prices[] = {{10, 1}, {60, 2}, {119, 2}, {120, 3}};
    for (auto [left, price] : prices) EXPECT_EQ(production::NhaMay::diamondPrice(left), price) << left;

    mill().dungKimCuong();
    EXPECT_EQ(store.getInt(keys::diamond()), 50) << "nothing in production, nothing charged";
    mill().SetIDVatPham(kCracker); // 90 s: 2 diamonds
    openPanel();
    EXPECT_EQ(obj("DialogNhaMay/Frame/Slots/Slot0/Timer/btnDiamond/txtDiamond").get<Label>()->text, "2");
    EXPECT_EQ(obj("DialogNhaMay/Frame/Slots/Slot0/Timer/txtTime").get<Label>()->text, "1:30");
    panel().dungKimCuong();
    EXPECT_EQ(store.getInt(keys::diamond()), 48);
    EXPECT_EQ(mill().finished(), std::vector<int>{kCracker});
    // The first press finished the only product, so the queue is empty and there is nothing left
    // to pay for.
    panel().dungKimCuong();
    EXPECT_EQ(store.getInt(keys::diamond()), 48) << "a second press charges nothing";

    // One diamond short of the 2 that 90 s cost. The refusal must leave the balance alone and add
    // exactly one notice, hence the count taken beforehand.
    store.setInt(keys::diamond(), 1);
    mill().SetIDVatPham(kCracker);
    const int before = notices();
    mill().dungKimCuong();
    EXPECT_EQ(store.getInt(keys::diamond()), 1);
    EXPECT_EQ(notices(), before + 1);
    EXPECT_EQ(lastNotice(), notice::NotEnoughDiamonds);
}

// --- the panel -------------------------------------------------------------------------------------

TEST_F(Factory, SlotsShowOpenTheLockedOneWithItsPriceAndBuyingOpensIt) {
    openPanel();
    auto shown = [&](int i) { return obj("DialogNhaMay/Frame/Slots/Slot" + std::to_string(i)).activeSelf(); };
    auto locked = [&](int i) {
        return obj("DialogNhaMay/Frame/Slots/Slot" + std::to_string(i) + "/Lock").activeSelf();
    };
    // Shown are the open slots and the next one to buy, which carries the lock; slots beyond that
    // stay hidden.
    EXPECT_TRUE(shown(0) && shown(1) && shown(2));
    EXPECT_FALSE(locked(0) || locked(1));
    EXPECT_TRUE(locked(2));
    EXPECT_FALSE(shown(3) || shown(4));
    EXPECT_EQ(obj("DialogNhaMay/Frame/Slots/Slot2/Lock/Price").get<Label>()->text, "5");
    // Slots are bought strictly in order. With slots 0 and 1 open, index 2 is the one for sale,
    // and asking for 3 changes nothing.
    panel().muaO(3); // not the purchasable one
    EXPECT_EQ(store.getInt(keys::soosanxuat(kMill)), 2);
    panel().muaO(2);
    EXPECT_EQ(store.getInt(keys::soosanxuat(kMill)), 3);
    EXPECT_EQ(store.getInt(keys::diamond()), 45);
    EXPECT_FALSE(locked(2));
    EXPECT_TRUE(locked(3));
    // The fourth slot costs more than the third, so 9 diamonds, which would have paid the earlier
    // price of 5, are refused.
    store.setInt(keys::diamond(), 9);
    panel().muaO(3);
    EXPECT_EQ(lastNotice(), notice::NotEnoughDiamonds);
    EXPECT_EQ(store.getInt(keys::soosanxuat(kMill)), 3);
    store.setInt(keys::diamond(), 100);
    panel().muaO(3);
    panel().muaO(4);
    EXPECT_EQ(store.getInt(keys::soosanxuat(kMill)), 5);
    // All five slots are open, so an index past the last must not raise the saved count.
    panel().muaO(5);
    EXPECT_EQ(store.getInt(keys::soosanxuat(kMill)), 5);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(shown(i) && !locked(i)) << i;
}

// The slots on show stand centred over the panel however many there are, and the hint under them
// gives its room to the countdown of a product in production.
TEST_F(Factory, TheShownSlotsStandCentredAndTheHintGivesWayToTheCountdown) {
    openPanel();
    const std::string slot = "DialogNhaMay/Frame/Slots/Slot";
    // The midpoint between the first and last shown slot must lie on the frame's centre line. The
    // loop after it checks the order from left to right, because a swapped or stacked row could
    // have the same midpoint.
    auto centredOver = [&](int shown) {
        const float middle = centreOf("DialogNhaMay/Frame").x;
        EXPECT_NEAR((centreOf(slot + "0").x + centreOf(slot + std::to_string(shown - 1)).x) / 2, middle, 0.5f)
            << shown << " slots";
        for (int i = 1; i < shown; ++i)
            EXPECT_GT(centreOf(slot + std::to_string(i)).x, centreOf(slot + std::to_string(i - 1)).x);
    };
    centredOver(3); // two open, the third to buy
    panel().muaO(2);
    step();
    centredOver(4);

    Node& hint = obj("DialogNhaMay/Frame/Hint");
    EXPECT_TRUE(hint.activeSelf()) << "nothing counts down";
    mill().SetIDVatPham(kCracker);
    // The product was queued on the mill itself and not through the panel, so the panel is opened
    // again to show it.
    openPanel();
    EXPECT_TRUE(obj(slot + "0/Timer").activeSelf());
    EXPECT_FALSE(hint.activeSelf());
    panel().dungKimCuong();
    step();
    EXPECT_FALSE(obj(slot + "0/Timer").activeSelf());
    EXPECT_TRUE(hint.activeSelf()) << "finished, the hint is back";
}

// Each order takes 2 of the crop: 5 become 3, and the second drag still finds enough.
TEST_F(Factory, DraggingARecipeIntoTheSlotsTakesItsIngredientsAndQueuesIt) {
    store.setInt(keys::slnongsan(kCrackerCrop), 5);
    openPanel();
    dragRecipe(2);
    EXPECT_EQ(store.getInt(keys::slnongsan(kCrackerCrop)), 3);
    EXPECT_EQ(mill().mangSanXuat, std::vector<int>{kCracker});
    EXPECT_FALSE(obj("DialogNhaMay/Keo").activeSelf());
    dragRecipe(2);
    EXPECT_EQ(mill().mangSanXuat, (std::vector<int>{kCracker, kCracker}));
    auto* waiting = obj("DialogNhaMay/Frame/Slots/Slot1/Open/Icon").get<Image>();
    auto* making = obj("DialogNhaMay/Frame/Slots/Slot0/Open/Icon").get<Image>();
    // Both slots hold the same product, so any difference in colour comes from the state of the
    // slot and not from the picture.
    EXPECT_NE(waiting->color, making->color) << "a waiting product looks different";
}

// Each refusal is set up so that just one limit applies, and stock and queue are compared
// afterwards to show that nothing was taken.
TEST_F(Factory, RefusalsAtTheLimitsTakeNothing) {
    store.setInt(keys::slnongsan(kCrackerCrop), 100);
    store.setInt(keys::slnongsan(kFlourCrop), 0);
    openPanel();
    // Notice 3: no crop 1 for flour.
    dragRecipe(0);
    EXPECT_EQ(lastNotice(), notice::MissingIngredients);
    EXPECT_TRUE(mill().mangSanXuat.empty());
    // Notice 2: both open slots busy.
    dragRecipe(2);
    dragRecipe(2);
    ASSERT_EQ(mill().mangSanXuat.size(), 2u);
    // Plenty of the crop is left, so the full slots are the sole reason to refuse. Stock stays at
    // 100 - 2 * 2 = 96.
    dragRecipe(2);
    EXPECT_EQ(lastNotice(), notice::FactorySlotsBusy);
    EXPECT_EQ(mill().mangSanXuat.size(), 2u);
    EXPECT_EQ(store.getInt(keys::slnongsan(kCrackerCrop)), 96);
    // Notice 4: three slots, two queued, three finished.
    panel().CLose();
    // The factory reads its finished list on restart, so the keys are written first and then
    // loaded. With three slots and two queued one slot is free, yet 2 + 3 already makes five
    // products.
    store.setInt(keys::soosanxuat(kMill), 3);
    store.setInt(keys::sanxuatxong(kMill), 3);
    for (int k = 0; k < 3; ++k) store.setInt(keys::idsanxuatxong(k, kMill), kFlour);
    restartAfter(0);
    openPanel();
    dragRecipe(2);
    EXPECT_EQ(lastNotice(), notice::FactoryHoldsFive);
    EXPECT_EQ(mill().mangSanXuat.size(), 2u);
    EXPECT_EQ(store.getInt(keys::slnongsan(kCrackerCrop)), 96);
}

TEST_F(Factory, QuickSecondReleasesAfterOneDragOrderOneProduct) {
    store.setInt(keys::slnongsan(kCrackerCrop), 100);
    openPanel();
    // Three releases after a single press. The first places the order, and the others must find no
    // drag to finish: 100 - 2 = 98.
    dragRecipe(2, 3);
    EXPECT_EQ(mill().mangSanXuat.size(), 1u);
    EXPECT_EQ(store.getInt(keys::slnongsan(kCrackerCrop)), 98);
}

TEST_F(Factory, ARecipeNamingOneGoodTwiceNeedsTheirSum) {
    Catalogues c = shippedCatalogues();
    // Two lines of 2 from the same crop. A stock of 3 covers either line by itself but not the 4
    // needed together, so checking line by line would accept the order wrongly.
    c.nm.data[0].vatPhams[0].nl = {{DataNhaMay::Loai::nongsan, kFlourCrop, 2},
                                   {DataNhaMay::Loai::nongsan, kFlourCrop, 2}};
    useCatalogues(std::move(c));
    // Builds the farm again so that the mill works from the changed recipe.
    start();
    store.setInt(keys::slnongsan(kFlourCrop), 3);
    openPanel();
    dragRecipe(0);
    EXPECT_EQ(lastNotice(), notice::MissingIngredients);
    EXPECT_EQ(store.getInt(keys::slnongsan(kFlourCrop)), 3);
    store.setInt(keys::slnongsan(kFlourCrop), 4);
    dragRecipe(0);
    EXPECT_EQ(store.getInt(keys::slnongsan(kFlourCrop)), 0);
    EXPECT_EQ(mill().mangSanXuat.size(), 1u);
}

// Walks the tutorial through the mill: at step 3 a tap does nothing, at step 4 it opens the panel,
// ordering flour moves on to 5, and collecting it moves on to 6. The order matters, as each part
// needs the step reached by the one before.
TEST_F(Factory, DuringTheTutorialThePanelOpensAtStepFourAndClosesOnlyAtStepFive) {
    store.setInt(keys::huongdan(), 3);
    tapMill();
    EXPECT_FALSE(panel().isOpen());
    store.setInt(keys::huongdan(), 4);
    store.setInt(keys::slnongsan(kFlourCrop), 1);
    tapMill();
    ASSERT_TRUE(panel().isOpen());
    // Closing is refused until the flour is ordered; otherwise the player could leave the panel
    // with the step unfinished.
    panel().CLose();
    EXPECT_TRUE(panel().isOpen()) << "step 4: it stays";
    dragRecipe(0);
    EXPECT_EQ(store.getInt(keys::huongdan()), 5);
    EXPECT_EQ(store.getInt(keys::slnongsan(kFlourCrop)), 0);
    panel().CLose();
    EXPECT_FALSE(panel().isOpen());
    // The tutorial's 4 s apply instead of the flour's 60, so a short run is enough.
    run(4.2);
    ASSERT_EQ(mill().finished().size(), 1u);
    tapMill();
    run(0.5);
    EXPECT_EQ(store.getInt(keys::huongdan()), 6);
}

} // namespace
