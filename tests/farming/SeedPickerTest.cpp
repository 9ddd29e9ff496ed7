// The seed picker on the real farm screen: its cards, locked seeds, sowing mode with the seed icon,
// the done button for every placement mode, and the tutorial's first two steps.
#include "core/Keys.h"
#include "core/Manager.h"
#include "core/NoticeTexts.h"
#include "core/Progress.h"
#include "farming/DialogHatGiong.h"
#include "farming/IconGieoHat.h"
#include "farming/ItemHatGiong.h"
#include "game/FarmScreen.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/Sprite.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Scene.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Button.h"
#include "support/FarmTest.h"
#include "world/DialogMove.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace farm;
using namespace farm::testing;

namespace {

// The node that holds the cards. Child i belongs to crop i of manager().ns.data, and the tests
// read a card's own children by index: 0 name, 1 product picture, 2 growth time, 3 stock, 4 buy
// button. Reordering them breaks the helpers below.
const std::string kCards = "DialogHatGiong/dialog/list/Viewport/Content";

// --- growth-time text ------------------------------------------------------------------------------

struct TimeCase {
    int seconds;
    const char* text;
};
// Each case fixes one point of the format. 150 is 2 * 60 + 30, so "2m 30s"; 59 still prints its
// zero minutes; 10800 stays 180 minutes instead of turning into 3 hours.
class GrowthText : public ::testing::TestWithParam<TimeCase> {};
TEST_P(GrowthText, MinutesThenSecondsWithoutFoldingHours) {
    EXPECT_EQ(seedGrowthText(GetParam().seconds), GetParam().text);
}
INSTANTIATE_TEST_SUITE_P(Times, GrowthText,
                         ::testing::Values(TimeCase{150, "2m 30s"}, TimeCase{65, "1m 5s"},
                                           TimeCase{59, "0m 59s"}, TimeCase{3600, "60m 0s"},
                                           TimeCase{10800, "180m 0s"}));

// A stand-in for what a plot hears of the seed icon: contacts by tag, and the pointer's hover.
struct PlotEar : Component {
    // Counts pointer-over events only, so a test can tell that the plot was reached while
    // something else was being dragged across it.
    int hovers = 0;
    bool wantsPointer() const override { return true; }
    void onPointerOver(const PointerEvent&) override { ++hovers; }
};

// Fixture for the tests below. SetUp goes through build(), which a test may call again after
// changing a device setting.
struct SeedPicker : FarmTest {
    void SetUp() override { build(); }

    // The farm screen with the seed picker (a second build on the same scene gives the same one).
    void afterBuild() override {
        // Built twice on purpose: comparing the two addresses shows that the second call returns
        // the existing picker instead of adding another one.
        Node& picker = buildSeedPicker(engine, obj("GUI2"));
        EXPECT_EQ(&buildSeedPicker(engine, obj("GUI2")), &picker);
    }
    // Hides the base build() to add the wait. Without it, a test could read the button pictures
    // before the lock check has set them.
    void build() {
        FarmTest::build();
        step(0.5); // the manager's start-up, and the lock check 0.3 s after the list is built
    }
    // A new game starts at tutorial step 1, where the picker refuses Close(). Tests of ordinary
    // play drop the step key first, then release the camera.
    void leaveTutorial() {
        store.remove(keys::huongdan());
        manager().UnlockCam();
    }
    // Dereferences the static instance, which is null once the scene has gone, so call it only
    // while the farm screen exists.
    DialogHatGiong& picker() { return *DialogHatGiong::instance; }
    Node& card(std::size_t i) { return *obj(kCards).child(i); }
    std::string text(Node& n) { return n.get<Label>() ? n.get<Label>()->text : "(no label)"; }
    std::string buttonPicture(std::size_t i) {
        return card(i).child(std::size_t{4})->get<Button>()->normalPicture();
    }
    Node& icon() { return obj("GieoHat"); }
    // Child 2 of the icon is txtDem, the count of plantings. It is found by index, so anything
    // attached to the icon has to leave the first three children in place.
    std::string counter() { return text(*icon().child(std::size_t{2})); }

    // The 0.6 s lets the slide finish, as callers compare the panel's resting position straight
    // afterwards.
    void open(const std::string& plot = "odat0") {
        picker().Open(plot);
        step(0.6);
    }
    void choose(std::size_t i) { tap(*card(i).child(std::size_t{4})); }
    // The first child of a plot marks where the seed icon settles, so icon positions are compared
    // with this and not with the plot's own position.
    Vec3 anchor(const std::string& plot) { return obj(plot).child(std::size_t{0})->position(); }
    // The tutorial's pointing hand as the manager holds it. It can be null, so tests assert on it
    // before reading its name or parent.
    Node* hand() { return manager().ob.get(); }
};

TEST_F(SeedPicker, TheCardsFollowTheCropCatalogueInOrder) {
    const auto& crops = manager().ns.data;
    // An assertion that stops the test, because card(i) below dereferences a child for every crop.
    ASSERT_EQ(obj(kCards).childCount(), crops.size());
    for (std::size_t i = 0; i < crops.size(); ++i) {
        Node& c = card(i);
        SCOPED_TRACE("card " + std::to_string(i));
        ASSERT_GE(c.childCount(), 5u);
        EXPECT_EQ(text(*c.child(std::size_t{0})), crops[i].nameENG);
        EXPECT_EQ(c.child(std::size_t{1})->get<Image>()->picture, crops[i].iconsanpham);
        EXPECT_EQ(text(*c.child(std::size_t{2})), seedGrowthText(crops[i].time));
        EXPECT_EQ(text(*c.child(std::size_t{4})->child(std::size_t{0})), std::to_string(crops[i].giamua));
        // The id is the crop's index, and it is what ends up under chonhatgiong when the card is
        // chosen.
        EXPECT_EQ(c.get<ItemHatGiong>()->id, int(i));
    }
}

TEST_F(SeedPicker, AVietnameseDeviceNamesTheCropsInVietnamese) {
    // SetUp has already built the screen, so the language is set and the screen built again for
    // the names to follow it.
    device.setLanguage("vi");
    build();
    EXPECT_EQ(text(*card(2).child(std::size_t{0})), manager().ns.data[2].nameVNI);
}

TEST_F(SeedPicker, OpeningRefreshesTheStockAndSlidesThePanelInAndTheHudAside) {
    leaveTutorial();
    store.setInt(keys::slnongsan(3), 17);
    // The store already holds 17 here, yet the card still shows its old text: writing stock does
    // not touch the cards, and Open() is what reads it again.
    EXPECT_EQ(text(*card(3).child(std::size_t{3})), "x0"); // built before the new game's stock
    // Taken before opening, so that both the shift aside and the return home are measured from the
    // same point.
    Vec3 hudHome = obj("GUI2").localPosition();
    open("odat2");
    EXPECT_EQ(picker().tenOdat, "odat2");
    EXPECT_TRUE(picker().isOpen());
    EXPECT_EQ(text(*card(3).child(std::size_t{3})), "x17");
    EXPECT_EQ(text(*card(1).child(std::size_t{3})), "x1"); // the new game's wheat
    EXPECT_FLOAT_EQ(obj("DialogHatGiong/dialog").localPosition().x, DialogHatGiong::kOpenX);
    EXPECT_FLOAT_EQ(obj("GUI2").localPosition().x, hudHome.x + DialogHatGiong::kGuiAsideX);
    EXPECT_TRUE(engine.camera()->locked);

    tap(obj("DialogHatGiong/dialog/btnClose"));
    step(0.6);
    EXPECT_FALSE(picker().isOpen());
    EXPECT_FLOAT_EQ(obj("DialogHatGiong/dialog").localPosition().x, DialogHatGiong::kClosedX);
    EXPECT_FLOAT_EQ(obj("GUI2").localPosition().x, hudHome.x);
    EXPECT_FALSE(engine.camera()->locked);
}

TEST_F(SeedPicker, CardsAboveTheLevelStayLockedUntilALevelUpUnlocksThemAllAtOnce) {
    const auto& crops = manager().ns.data;
    // A locked card shows the level that opens it where an open one shows its price.
    auto expectLocks = [&](int level) {
        for (std::size_t i = 0; i < crops.size(); ++i) {
            SCOPED_TRACE("card " + std::to_string(i) + " at level " + std::to_string(level));
            // A crop opens at its own level, not one above. Corn has capmo 2: at level 1 it is
            // locked and reads "Level 2", at level 4 its price shows.
            const bool open = crops[i].capmo <= level;
            EXPECT_EQ(buttonPicture(i), open ? picker().UnLock : kSeedLockedPicture);
            Node& buy = *card(i).child("btnMua");
            EXPECT_EQ(buy.child("txtGia")->activeSelf(), open);
            EXPECT_EQ(buy.child("lock")->activeSelf(), !open);
            EXPECT_EQ(buy.child("lockLevel")->activeSelf(), !open);
            if (!open) {
                EXPECT_EQ(text(*buy.child("lockLevel")), "Level " + std::to_string(crops[i].capmo));
            }
        }
    };
    expectLocks(1);
    // Raised without a level-up: nothing refreshes the cards until the next one.
    store.setInt(keys::level(), 3);
    EXPECT_EQ(buttonPicture(3), kSeedLockedPicture);
    manager().tangcap(); // level 4: crops 2, 3 and 4 open in one refresh
    ASSERT_EQ(store.getInt(keys::level()), 4);
    expectLocks(4);
    // Nothing locks a card again.
    store.setInt(keys::level(), 1);
    // The check is run directly with the level back at 1. It only ever unlocks, so the cards must
    // still match level 4.
    picker().checkCapDo();
    expectLocks(4);
}

TEST_F(SeedPicker, ALockedSeedShowsNotice12AndChangesNothing) {
    leaveTutorial();
    open();
    // Counted after opening, so that the one extra notice can only come from tapping the locked
    // card.
    const std::size_t noticesBefore = screen->shownNotices().size();
    choose(2); // corn, level 2
    // Must stop the test on failure, since back() on an empty list is undefined.
    ASSERT_EQ(screen->shownNotices().size(), noticesBefore + 1);
    EXPECT_EQ(screen->shownNotices().back(), notice::LevelTooLow);
    EXPECT_TRUE(picker().isOpen());
    EXPECT_FALSE(icon().activeSelf());
    EXPECT_EQ(store.getInt(keys::move()), 1);
    // Asks whether the key exists at all, because a read value of 0 would look the same as having
    // chosen card 0.
    EXPECT_FALSE(store.has(keys::chonhatgiong()));
}

TEST_F(SeedPicker, ChoosingASeedEntersSowingModeWithTheIconOverThePlot) {
    leaveTutorial();
    open("odat3");
    const int coins = store.getInt(keys::coin());
    choose(1);
    EXPECT_EQ(store.getInt(keys::move()), 2);
    EXPECT_EQ(store.getInt(keys::chonhatgiong()), 1);
    EXPECT_EQ(store.getInt(keys::coin()), coins); // the plots pay, not the card
    EXPECT_FALSE(picker().isOpen());
    ASSERT_TRUE(icon().activeSelf());
    Vec3 a = anchor("odat3"), p = icon().position();
    EXPECT_FLOAT_EQ(p.x, a.x);
    EXPECT_FLOAT_EQ(p.y, a.y);
    EXPECT_EQ(icon().child(std::size_t{1})->get<Image>()->picture, manager().ns.data[1].iconsanpham);
    EXPECT_EQ(counter(), "0");
    // The HUD is hidden by scaling it to zero, not by deactivating it; the done button brings the
    // scale back to 1.
    EXPECT_EQ(obj("GUI2").localScale().x, 0.f);
    Node& tick = obj("btnTick");
    EXPECT_TRUE(tick.activeInHierarchy());
    EXPECT_EQ(tick.child(std::size_t{0})->get<Image>()->picture, manager().ns.data[1].iconsanpham);
    // The picker has closed, but the camera stays locked through sowing and is released by the
    // done button.
    EXPECT_TRUE(engine.camera()->locked);
}

TEST_F(SeedPicker, TheCarriedIconFollowsTheFingerAndLetsThePlotsHearIt) {
    leaveTutorial();
    // The listener sits on odat1, not on odat0 where the icon starts, so a hover means the drag
    // really got there.
    auto& ear = obj("odat1").add<PlotEar>();
    open("odat0");
    choose(0);
    Vec3 start = icon().position();
    post(InputEvent::Type::PointerDown, screenOf(start));
    EXPECT_TRUE(icon().get<IconGieoHat>()->carried());
    Vec3 target = anchor("odat1");
    // The move is split into eighths, like a real drag. At k = 8 the fraction is exactly 1, so the
    // last event lands on the target.
    const int steps = 8;
    for (int k = 1; k <= steps; ++k) {
        float f = float(k) / steps;
        post(InputEvent::Type::PointerMove,
             screenOf({start.x + (target.x - start.x) * f, start.y + (target.y - start.y) * f, 0}));
    }
    // Carried, it stays under the finger where it was gripped, even over a plot.
    EXPECT_NEAR(icon().position().x, target.x, 1e-3);
    EXPECT_NEAR(icon().position().y, target.y, 1e-3);
    EXPECT_GT(ear.hovers, 0); // the carried icon lets the pointer through to the plot
    // Lifted off the field, it settles over the last plot the finger passed.
    const Vec3 grass{target.x - 1.5f, target.y + 3.f, 0};
    // The icon first has to leave the plot with the finger; otherwise its position after the
    // release would prove nothing about settling back.
    post(InputEvent::Type::PointerMove, screenOf(grass));
    EXPECT_NEAR(icon().position().y, grass.y, 1e-3);
    post(InputEvent::Type::PointerUp, screenOf(grass));
    EXPECT_FALSE(icon().get<IconGieoHat>()->carried());
    // It returns to odat1, the last plot passed, and not to odat0 where the drag began.
    EXPECT_NEAR(icon().position().x, target.x, 1e-3);
    EXPECT_NEAR(icon().position().y, target.y, 1e-3);
}

TEST_F(SeedPicker, TheCounterCountsEachPlantingAndStartsAgainAfterTheDoneButton) {
    leaveTutorial();
    open();
    choose(0);
    // Called directly, so the counter is tested without planting anything or needing seeds in
    // stock.
    DialogHatGiong::instance->tangSLIcon(); // what each plot sown does
    DialogHatGiong::instance->tangSLIcon();
    EXPECT_EQ(counter(), "2");
    tap(obj("btnTick"));
    EXPECT_EQ(store.getInt(keys::move()), 1);
    EXPECT_FALSE(icon().activeSelf());
    EXPECT_FALSE(obj("btnTick").activeSelf());
    EXPECT_EQ(obj("GUI2").localScale().x, 1.f);
    EXPECT_FALSE(engine.camera()->locked);
    EXPECT_EQ(picker().dem, 0);
    open("odat1");
    choose(1);
    EXPECT_EQ(counter(), "0");
    // Two plantings were counted in the first round, so a count carried over would show 3 here
    // instead of 1.
    picker().tangSLIcon();
    EXPECT_EQ(counter(), "1");
}

TEST_F(SeedPicker, TheDoneButtonEndsAnimalPlacingAndRearrangingOnlyWithTheMovePanelShut) {
    leaveTutorial();
    Node& tick = obj("btnTick");
    // Mode 3, placing an animal.
    store.setInt(keys::move(), 3);
    tick.setActive(true);
    tap(tick);
    EXPECT_EQ(store.getInt(keys::move()), 1);
    EXPECT_FALSE(tick.activeSelf());
    // Mode 4, rearranging: refused while a structure is lifted (the move panel shown).
    tap(obj("btnFunction"));
    step(0.6);
    tap(obj("btnFunction/dialog/btnMoveAll"));
    step(0.6);
    ASSERT_EQ(store.getInt(keys::move()), 4);
    ASSERT_TRUE(tick.activeInHierarchy());
    // With the move panel open the tap must change nothing, so mode 4 is checked again before the
    // panel is closed and the same tap succeeds.
    DialogMove::instance->Open();
    tap(tick);
    EXPECT_EQ(store.getInt(keys::move()), 4);
    DialogMove::instance->CLose();
    tap(tick);
    EXPECT_EQ(store.getInt(keys::move()), 1);
    EXPECT_FALSE(tick.activeSelf());
    EXPECT_EQ(obj("GUI2").localScale().x, 1.f);
}

TEST_F(SeedPicker, TheTutorialsFirstStepGuidesThroughThePicker) {
    // The test depends on the new game's own tutorial step, which is why leaveTutorial() is not
    // called.
    ASSERT_EQ(store.getInt(keys::huongdan()), 1);
    open("odat0");
    ASSERT_NE(hand(), nullptr);
    EXPECT_EQ(hand()->parent(), card(0).child(std::size_t{4}));
    picker().Close(); // the tutorial keeps it open
    step(0.6);
    EXPECT_TRUE(picker().isOpen());
    // Choosing the seed closes the picker even though Close() was refused just before, so the two
    // take different ways out.
    choose(0);
    EXPECT_FALSE(picker().isOpen());
    EXPECT_EQ(store.getInt(keys::move()), 2);
    ASSERT_NE(hand(), nullptr);
    EXPECT_EQ(hand()->name(), manager().banTayLia);
    EXPECT_EQ(hand()->parent(), &icon());
    // The hand carries nothing over the seed icon, which shows the seed itself.
    Node* carried =
        hand()->child(std::size_t{0}) ? hand()->child(std::size_t{0})->child(std::size_t{0}) : nullptr;
    ASSERT_NE(carried, nullptr);
    ASSERT_NE(carried->get<Sprite>(), nullptr);
    EXPECT_EQ(carried->get<Sprite>()->picture, "");
    // The seed icon keeps its own children in place under the hand.
    EXPECT_EQ(icon().child(std::size_t{2})->name(), "txtDem");
}

TEST_F(SeedPicker, OutsideStepOneOpeningPointsNowhereAndAtStepTwoTheDoneButtonPointsAtTheShop) {
    store.setInt(keys::huongdan(), 2);
    // Whatever hand exists, or null, is remembered, and the same pointer after opening shows that
    // no new hand was made.
    Node* before = hand();
    open();
    EXPECT_EQ(hand(), before);
    picker().DongKhicoHD();
    // Sowing mode is set by hand, since no seed is chosen here and only the done button's reaction
    // at step 2 matters.
    store.setInt(keys::move(), 2);
    obj("btnTick").setActive(true);
    tap(obj("btnTick"));
    ASSERT_NE(hand(), nullptr);
    EXPECT_EQ(hand()->name(), manager().banTayChiXuong);
    EXPECT_EQ(hand()->parent(), &obj("btnShop"));
    EXPECT_EQ(store.getInt(keys::move()), 1);
}

TEST_F(SeedPicker, ThePickerHearsTheLevelUpUntilItGoesWithItsScene) {
    // One subscriber, although the fixture asked for the picker twice: the repeated build must not
    // subscribe again.
    EXPECT_EQ(engine.news().subscribers<progress::SeedCardsStale>(), 1u);
    engine.newScene();
    step();
    // The static pointer has to be cleared along with the scene, or later callers would reach a
    // destroyed picker.
    EXPECT_EQ(DialogHatGiong::instance, nullptr);
    EXPECT_EQ(engine.news().subscribers<progress::SeedCardsStale>(), 0u);
    EXPECT_EQ(progress::refreshSeedCards(), 0) << "nobody listens any more";
}

} // namespace
