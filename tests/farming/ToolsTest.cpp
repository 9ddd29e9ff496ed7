// The crop tools on the real farm screen: the sickle panel and its drag, the crop timer and the
// fertilisers' drags over real plots, the supply indicator, the supplies panel and the effects.
#include "farming/CropTools.h"
#include "farming/DialogLiem.h"
#include "farming/DialogTimeNS.h"
#include "farming/Odat.h"
#include "support/FarmTest.h"

#include "core/CatalogueLoader.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "core/NoticeTexts.h"
#include "core/Progress.h"
#include "game/FarmScreen.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/contact/ContactArea.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputEvent.h"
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

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

using namespace farm;
using namespace farm::testing;

namespace {

// The worked figures in the tests below rest on these 120 s: with 90 left the timer's fill is 1 -
// 90/120 = 0.25, and the quarter that fertiliser two takes off is 30 s. A catalogue change to this
// crop moves both.
constexpr int kCorn = 2; // 120 s in the shipped catalogue

std::string plotName(int i) {
    return keys::names::odat(i);
}

// Drives the tools by pointer events at screen positions taken from the live scene, then reads the
// results from the plots, the store, the panels and the camera lock. Several tests call SetUp or
// build again halfway, so the accessors look everything up afresh instead of keeping references
// from an earlier build.
struct Tools : FarmTest {
    int shopCalls = 0;
    // The supply shop stands in as a listener of the plots' news (the farm's own shop is taken
    // off the screen); `shopLocksCamera` makes it lock the camera as the real one does.
    bool shopLocksCamera = false;
    Node* shopListener = nullptr;

    // Also called by hand inside table-driven tests, so that each case starts from a newly built
    // farm. The store outlives a build, which is why the tutorial state is put right again here.
    void SetUp() override {
        build();
        outsideTheTutorial();
    }

    // The farm screen with the crop tools wired as the lead wires them; building again is a restart.
    void afterBuild() override {
        // Covers the plots odat0 to odat5, the ones the tests address; a name the scene lacks is
        // skipped.
        for (int i = 0; i < 6; ++i)
            if (Node* n = engine.scene().find(plotName(i))) addOdat(*n, engine);
        buildCropTools(engine, obj("GUI2"));
        // With the farm's own shop gone, a request for supplies reaches only the listener below,
        // so shopCalls counts requests and the camera lock changes only when shopLocksCamera asks
        // for it.
        if (Node* shop = engine.scene().find("DialogShop")) engine.scene().destroy(*shop);
        shopListener = &engine.scene().create("SupplyShopListener");
        engine.news().subscribe<progress::SupplyShopWanted>(*shopListener,
                                                            [this](const progress::SupplyShopWanted&) {
                                                                ++shopCalls;
                                                                if (shopLocksCamera)
                                                                    Manager::instance->LockCam();
                                                            });
    }
    // Dereferences without a check, so a plot that never got its Odat in afterBuild crashes here
    // instead of failing an expectation.
    Odat& plot(int i) { return *obj(plotName(i)).get<Odat>(); }
    DialogLiem& sickle() { return *DialogLiem::instance; }
    DialogTimeNS& timer() { return *DialogTimeNS::instance; }
    // The icon is found by its place among the panel's children, and the id is that index: 1 for
    // the first fertiliser, 2 for the second. Inserting a child ahead of them would shift both.
    Node& fertiliserIcon(int id) { return *timer().node().child(std::size_t(id)); }
    bool cameraLocked() { return engine.camera()->locked; }
    // The middle of the plot's contact area, where a tool touches it.
    Vec2 plotCentre(int i) {
        ContactShape s = obj(plotName(i)).get<ContactArea>()->worldShape();
        return screenOf({s.centre().x, s.centre().y, 0});
    }
    Vec2 elementCentre(Node& n) {
        RectF r = n.get<UiRect>()->screenRect(engine.camera());
        return {r.x + r.w / 2, r.y + r.h / 2};
    }

    // Aims at the plot's anchor, whereas plotCentre aims at its contact area: taps go to the
    // first, dragged tools to the second.
    void tapPlot(int i) { tap(screenOf(plot(i).anchor().position())); }
    // Long strides, so a drag from a panel above the plot ends within the plot's second.
    void dragThrough(Vec2 from, const std::vector<Vec2>& via) { drag(from, via, 24); }

    // Plants corn and brings it to `left` seconds remaining (0: ripe), ticking once.
    void growTo(int i, int left) {
        // The time is set one above the target because the 1.2 s step lets exactly one tick
        // through: for 90 left it is set to 91 and ticks to 90. Ripe is reached the same way, from
        // 1 to 0, so the plot goes through its own ripening tick.
        plot(i).trongCay(kCorn);
        plot(i).time = left + 1;
        step(1.2);
        // A failed assertion here leaves only this helper; the calling test carries on with a plot
        // in the wrong state, so read this failure first.
        ASSERT_EQ(plot(i).time, left);
    }
    // Counts over the whole scene and not through the panels' own handles, so a tool that a panel
    // has forgotten but not removed still shows up.
    int toolsTagged(const std::string& tag) {
        int n = 0;
        for (ContactArea* a : engine.scene().findComponents<ContactArea>(true)) n += a->tag() == tag;
        return n;
    }
    int stock(int i) { return store.getInt(keys::slnongsan(i)); }
    std::string indicator() { return Manager::instance->txtSlVP->text; }
};

// --- the sickle panel ------------------------------------------------------------------------------

struct SickleCase {
    const char* what;
    bool ripe;
    int tutorialStep; // 0: no tutorial
    bool opens;
};

TEST_F(Tools, TheSicklePanelOpensOnARipePlotUnlessTheTutorialIsOnAnotherStep) {
    const SickleCase cases[] = {
        {"ripe, no tutorial", true, 0, true},
        {"ripe, tutorial step 3 (the harvest step)", true, 3, true},
        {"ripe, tutorial step 1", true, 1, false},
        {"ripe, tutorial step 5", true, 5, false},
        {"growing", false, 0, false},
    };
    for (const SickleCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts the case on a fresh farm with the panel shut. The cases without a tutorial step
        // write nothing to the store, so they rely on this call to undo the step an earlier case
        // left there.
        SetUp();
        ASSERT_FALSE(sickle().isOpen());
        growTo(0, c.ripe ? 0 : 60);
        // Written after the crop is grown and before the tap, because the tap is what decides
        // whether the panel opens.
        if (c.tutorialStep) store.setInt(keys::huongdan(), c.tutorialStep);
        tapPlot(0);
        EXPECT_EQ(sickle().isOpen(), c.opens);
        if (c.opens) {
            // The icon stands beside the plot, not where the panel was built.
            Vec2 icon = elementCentre(*sickle().IconLiem.get());
            Vec2 anchor = screenOf(plot(0).anchor().position());
            // A loose bound of 150 screen units: it proves the panel followed the plot without
            // fixing the exact offset.
            EXPECT_LT(std::hypot(icon.x - anchor.x, icon.y - anchor.y), 150.f);
        }
        // The tutorial's harvest step shows the hand's drag gesture from the sickle.
        if (c.tutorialStep == 3) {
            Node* hand = Manager::instance->ob.get();
            ASSERT_NE(hand, nullptr);
            EXPECT_EQ(hand->name(), Manager::instance->banTayLia);
        }
    }
}

TEST_F(Tools, ATapBesideTheSickleShutsThePanelAndAShutPanelTakesNoPress) {
    growTo(0, 0);
    tapPlot(0);
    ASSERT_TRUE(sickle().isOpen());
    // A spot away from both the icon and the plot, so the tap can only count as one beside the
    // sickle.
    tap({60, 60});
    EXPECT_FALSE(sickle().isOpen());
    // Where the icon was, the plot's own tap works again.
    tapPlot(0);
    EXPECT_TRUE(sickle().isOpen());
}

// Posts the pointer events one by one instead of calling dragThrough, because the tool, the shut
// panel and the locked camera have to be seen while the drag is still under way.
TEST_F(Tools, OneSickleDragHarvestsEveryRipePlotItCrossesAndPutsTheSickleAway) {
    for (int i = 0; i < 5; ++i) growTo(i, 0);
    growTo(5, 60);
    // The harvest is checked as a difference, so what the new game already holds does not matter.
    // Five ripe plots give one corn each, hence before + 5.
    const int before = stock(kCorn);
    tapPlot(0);
    ASSERT_TRUE(sickle().isOpen());
    Node* tool = nullptr;
    std::vector<Vec2> path;
    for (int i = 0; i < 6; ++i) path.push_back(plotCentre(i));
    post(InputEvent::Type::PointerDown, elementCentre(*sickle().IconLiem.get()));
    // The press alone is not enough for the checks that follow: this first move turns it into a
    // drag and already brings the tool over plot 0.
    post(InputEvent::Type::PointerMove, path[0]);
    tool = sickle().ob.get();
    ASSERT_NE(tool, nullptr) << "the drag takes the sickle out";
    EXPECT_EQ(contactTag(*tool), "liem");
    EXPECT_FALSE(sickle().isOpen()) << "the panel shuts as the drag begins";
    EXPECT_TRUE(cameraLocked());
    // Each of the five legs is cut into 20 short moves, the last landing exactly on the next
    // centre (s / 20 is 1). One long jump could carry the tool past a plot without a touch.
    for (std::size_t k = 1; k < path.size(); ++k) {
        Vec2 a = path[k - 1], b = path[k];
        for (int s = 1; s <= 20; ++s)
            post(InputEvent::Type::PointerMove, {a.x + (b.x - a.x) * s / 20, a.y + (b.y - a.y) * s / 20});
    }
    post(InputEvent::Type::PointerUp, path.back());
    EXPECT_EQ(stock(kCorn), before + 5);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(plot(i).checktrong) << plotName(i);
    EXPECT_TRUE(plot(5).checktrong) << "a growing plot is not cut";
    EXPECT_EQ(sickle().ob.get(), nullptr);
    // The handle is empty right at the release, but the scene gets a step before the leftover
    // tools are counted and the camera lock is read.
    step();
    EXPECT_EQ(toolsTagged("liem"), 0);
    EXPECT_FALSE(cameraLocked());
}

TEST_F(Tools, PuttingTheSickleAwayOnTheFactoryStepPointsTheHandAtTheFactory) {
    growTo(0, 0);
    // Step 3 is the one tutorial step of those tried above on which the sickle panel opens, so it
    // has to be set before the tap or there would be no sickle to drag.
    store.setInt(keys::huongdan(), 3);
    tapPlot(0);
    dragThrough(elementCentre(*sickle().IconLiem.get()), {plotCentre(0)});
    EXPECT_FALSE(plot(0).checktrong);
    EXPECT_EQ(store.getInt(keys::huongdan()), 4) << "the harvest moved the tutorial on";
    Node* hand = Manager::instance->ob.get();
    ASSERT_NE(hand, nullptr);
    // The hand's name tells the two gestures apart: banTayLia while the sickle is to be dragged,
    // banTay once step 4 points at the factory.
    EXPECT_EQ(hand->name(), Manager::instance->banTay);
    Vec3 factory = obj("NhaMayBot").child(std::size_t{0})->position();
    EXPECT_NEAR(hand->position().x, factory.x, 1e-4);
    EXPECT_NEAR(hand->position().y, factory.y, 1e-4);
}

// --- the crop timer and the fertilisers ------------------------------------------------------------

TEST_F(Tools, TheTimerOpensOverAGrowingPlotAndShowsItsCropTimeAndProgress) {
    growTo(0, 90);
    tapPlot(0);
    ASSERT_TRUE(timer().isOpen());
    EXPECT_EQ(store.getString(keys::choncaynongsan()), plotName(0));
    // One unit of the panel is one reference unit on the screen, above the plot and its crop.
    const RectF r = timer().node().get<UiRect>()->screenRect(engine.camera());
    EXPECT_NEAR(r.w, kTimerPanelSize.x, 0.5f);
    EXPECT_NEAR(r.h, kTimerPanelSize.y, 0.5f);
    const Vec3 anchor = plot(0).anchor().position();
    // Measured from the crop's drawn picture and not from the plot, since the crop stands higher
    // than its anchor. Screen y grows upwards here, so the panel's lower edge has to lie at or
    // above the crop's upper edge.
    const RectF crop =
        engine.camera()->worldRectToScreen(obj(plotName(0)).findPath("hinh/cay")->get<Sprite>()->worldRect());
    EXPECT_NEAR(r.x + r.w / 2, screenOf(anchor).x, 1.f);
    EXPECT_GE(r.y, crop.y + crop.h) << "clear of the crop";
    EXPECT_EQ(timer().txtName->text, Manager::instance->ns.data[kCorn].nameENG);
    EXPECT_EQ(timer().txtTime->text, "1:30");
    // 90 of 120 s are left, so a quarter of the growth is done.
    EXPECT_FLOAT_EQ(timer().imgFill->fillAmount, 0.25f);
    EXPECT_EQ(timer().slPhanBon1->text, std::to_string(store.getInt(keys::slphanbon1())));
    step(1.0);
    EXPECT_EQ(timer().txtTime->text, "1:29") << "the plot refreshes it every second";

    // Closing also writes the closed marker over the plot's name in the store; the restart test
    // below skips this call and finds the name still there.
    timer().Close();
    EXPECT_FALSE(timer().isOpen());
    EXPECT_EQ(store.getString(keys::choncaynongsan()), DialogTimeNS::kClosedPlot);
}

TEST_F(Tools, TheTimerTextReadsTwoDigitSecondsAndTheFillStartsEmpty) {
    const std::pair<int, const char*> cases[] = {
        {59, "0:59"}, {600, "10:00"}, {125, "2:05"}, {60, "1:00"}, {0, "0:00"}};
    // The total of 600 only feeds the fill; the text depends on the seconds alone. 125 is 2
    // minutes and 5 seconds, and the 5 is padded to give 2:05.
    for (auto [seconds, text] : cases) {
        timer().setTime(seconds, 600, kCorn);
        EXPECT_EQ(timer().txtTime->text, text) << seconds;
    }
    timer().setTime(120, 120, kCorn);
    EXPECT_FLOAT_EQ(timer().imgFill->fillAmount, 0.f);
    // The catalogue's size is the first index past its last crop, so this pins the bounds check at
    // its edge.
    EXPECT_THROW(timer().setTime(1, 2, int(Manager::instance->ns.data.size())), std::out_of_range);
}

TEST_F(Tools, ThePlotShownByTheTimerSurvivesARestart) {
    growTo(0, 90);
    tapPlot(0);
    // Calls build and not SetUp, which makes it a plain restart on the same store. The name is
    // kept although the panel comes back shut, so the stored name alone does not mean that the
    // panel is open.
    build();
    EXPECT_EQ(store.getString(keys::choncaynongsan()), plotName(0));
    EXPECT_FALSE(timer().isOpen());
}

TEST_F(Tools, FertiliserOneWithAStockOfTwoRipensTwoPlotsAndSendsTheThirdToTheSupplyShop) {
    // The shop locks the camera as it opens, as every panel does.
    shopLocksCamera = true;
    store.setInt(keys::slphanbon1(), 2);
    // Makes the indicator follow fertiliser one, so that its text can be compared with the emptied
    // stock at the end of the drag.
    Manager::instance->ChonLoai(0);
    // Each growTo lets the earlier plots tick on as well, so plot 2, grown last, is the one still
    // close to 90 when the drag starts. The check for at least 89 leaves room for one tick during
    // the drag.
    for (int i = 0; i < 3; ++i) growTo(i, 90);
    tapPlot(0);
    ASSERT_TRUE(timer().isOpen());
    post(InputEvent::Type::PointerDown, elementCentre(fertiliserIcon(1)));
    post(InputEvent::Type::PointerMove, plotCentre(0));
    ASSERT_NE(timer().obj.get(), nullptr);
    EXPECT_EQ(contactTag(*timer().obj.get()), "phan1");
    EXPECT_FALSE(timer().isOpen());
    EXPECT_EQ(store.getString(keys::choncaynongsan()), DialogTimeNS::kClosedPlot);
    // The stock goes 2 to 1 on plot 0 and 1 to 0 on plot 1. Plot 2 finds none, asks for the shop
    // once and takes the tool away, all before the pointer is released.
    for (int to : {1, 2}) {
        Vec2 a = plotCentre(to - 1), b = plotCentre(to);
        for (int s = 1; s <= 20; ++s)
            post(InputEvent::Type::PointerMove, {a.x + (b.x - a.x) * s / 20, a.y + (b.y - a.y) * s / 20});
    }
    EXPECT_LE(plot(0).time, 0);
    EXPECT_LE(plot(1).time, 0);
    EXPECT_GE(plot(2).time, 89) << "the third plot is left as it was";
    EXPECT_EQ(store.getInt(keys::slphanbon1()), 0);
    EXPECT_EQ(shopCalls, 1);
    EXPECT_EQ(indicator(), "0");
    EXPECT_EQ(timer().obj.get(), nullptr) << "the plot took the tool away";
    // The release comes after the shop has locked the camera and must not undo that lock, since
    // the tool it would have ended is already gone.
    post(InputEvent::Type::PointerUp, plotCentre(2));
    EXPECT_EQ(toolsTagged("phan1"), 0);
    EXPECT_TRUE(cameraLocked()) << "the tool let the camera go before the shop took it";
    Manager::instance->UnlockCam(); // the shop closes
    step();
    EXPECT_FALSE(cameraLocked());
    // Long enough for one more tick of each plot, by which the ripened ones must show their last
    // picture.
    step(1.1);
    for (int i : {0, 1}) EXPECT_EQ(plot(i).spr->picture, Manager::instance->ns.data[kCorn].gd3) << i;
}

TEST_F(Tools, AToolDragLetsTheCameraGoHoweverTheToolWent) {
    // With no shop to open (today's farm) a fertiliser taken away in the middle of its drag
    // leaves the camera free, as a drag that ends with its tool does; the map pans afterwards.
    struct Case {
        const char* what;
        int stock;
        bool toolTaken;
    };
    engine.scene().destroy(*shopListener);
    // Lets the listener's removal take effect before the first drag, so that no request is
    // answered in either case.
    step();
    // Both cases cross two plots. A stock of 5 still has 3 left and the tool lasts until the
    // release; a stock of 1 is spent on plot 0, so plot 1 takes the tool away in mid-drag.
    for (const Case& c : {Case{"the tool comes back at the release", 5, false},
                          Case{"the second plot takes the last unit's tool away", 1, true}}) {
        SCOPED_TRACE(c.what);
        store.setInt(keys::slphanbon1(), c.stock);
        for (int i = 0; i < 2; ++i) growTo(i, 90);
        tapPlot(0);
        ASSERT_TRUE(timer().isOpen());
        post(InputEvent::Type::PointerDown, elementCentre(fertiliserIcon(1)));
        post(InputEvent::Type::PointerMove, plotCentre(0));
        ASSERT_TRUE(cameraLocked());
        Vec2 a = plotCentre(0), b = plotCentre(1);
        for (int s = 1; s <= 20; ++s)
            post(InputEvent::Type::PointerMove, {a.x + (b.x - a.x) * s / 20, a.y + (b.y - a.y) * s / 20});
        EXPECT_EQ(timer().obj.get() == nullptr, c.toolTaken);
        post(InputEvent::Type::PointerUp, b);
        step();
        EXPECT_EQ(toolsTagged("phan1"), 0);
        EXPECT_FALSE(cameraLocked());
        const Vec3 before = engine.camera()->node().position();
        // An ordinary drag of 200 units to the right, in ten moves. A camera lock left over from
        // the tool would hold the map still and fail the check below.
        post(InputEvent::Type::PointerDown, {640, 150});
        for (int s = 1; s <= 10; ++s) post(InputEvent::Type::PointerMove, {640.f + 20.f * float(s), 150});
        post(InputEvent::Type::PointerUp, {840, 150});
        EXPECT_GT(std::fabs(engine.camera()->node().position().x - before.x), 1.f) << "the map pans";
    }
}

struct ClampCase {
    int left, after;
};

TEST_F(Tools, FertiliserTwoTakesAQuarterOfTheGrowthAndStopsAtZero) {
    // A quarter of 120 s is 30: 50 becomes 20, 30 becomes exactly 0, and 20 would become -10 but
    // stops at 0.
    const ClampCase cases[] = {{50, 20}, {20, 0}, {30, 0}};
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.left);
        SetUp();
        store.setInt(keys::slphanbon2(), 3);
        Manager::instance->ChonLoai(1);
        growTo(0, c.left);
        tapPlot(0);
        dragThrough(elementCentre(fertiliserIcon(2)), {plotCentre(0)});
        EXPECT_EQ(plot(0).time, c.after);
        EXPECT_EQ(store.getInt(keys::slphanbon2()), 2);
        EXPECT_EQ(indicator(), "2");
        EXPECT_NE(engine.scene().find(Manager::instance->fxPhanBon), nullptr)
            << "the fertiliser effect plays";
        EXPECT_FALSE(cameraLocked());
        step(1.2);
        // For the two cases that end at 0 this expects -1: the tick that follows still counts
        // down, so a ripe plot's time may lie below zero. Test for ripeness with <= 0, not == 0.
        EXPECT_EQ(plot(0).time, c.after - 1) << "the ticks go on from there";
    }
}

TEST_F(Tools, AFertiliserOutOfStockShowsNoticeNineAndMakesNoTool) {
    store.setInt(keys::slphanbon2(), 0);
    growTo(0, 90);
    tapPlot(0);
    dragThrough(elementCentre(fertiliserIcon(2)), {plotCentre(0)});
    // Stops the test if no notice was shown, because back() on an empty list is undefined.
    ASSERT_FALSE(screen->shownNotices().empty());
    EXPECT_EQ(screen->shownNotices().back(), 9);
    EXPECT_EQ(timer().obj.get(), nullptr) << "no tool";
    EXPECT_TRUE(timer().isOpen()) << "the panel stays open";
    EXPECT_EQ(plot(0).time, 90);
    EXPECT_FALSE(cameraLocked());
}

// --- the manager's services ------------------------------------------------------------------------

TEST_F(Tools, TheSupplyIndicatorShowsTheStockOfTheChosenSupply) {
    // Four different numbers in the order of idShow 0 to 3, so a mix-up between two supplies shows
    // as a wrong text.
    store.setInt(keys::slphanbon1(), 11);
    store.setInt(keys::slphanbon2(), 12);
    store.setInt(keys::slnuoc1(), 13);
    store.setInt(keys::slnuoc2(), 14);
    Manager& m = *Manager::instance;
    for (int i = 0; i < 4; ++i) {
        m.idShow = i;
        m.SetSLPhanNuoc();
        EXPECT_EQ(indicator(), std::to_string(11 + i)) << i;
    }
    // 4 is the first value past the four supplies; the text must keep the 14 of the choice before
    // it.
    m.idShow = 4;
    m.SetSLPhanNuoc();
    EXPECT_EQ(indicator(), "14") << "any other choice leaves it alone";
}

TEST_F(Tools, TheSuppliesPanelListsTheFourStocksAndChoosesTheIndicatorsSupply) {
    store.setInt(keys::slphanbon1(), 7);
    store.setInt(keys::slnuoc2(), 3);
    Node& panel = obj("ttPhanbon");
    EXPECT_FALSE(panel.activeSelf());
    tap(elementCentre(obj("panelSupply")));
    ASSERT_TRUE(panel.activeSelf());
    // The farm behind is dimmed and out of reach, as behind every other panel.
    Node* backdrop = panel.child("Backdrop");
    ASSERT_NE(backdrop, nullptr);
    const RectF dim = backdrop->get<UiRect>()->screenRect(engine.camera());
    const RectF frame = panel.child("Frame")->get<UiRect>()->screenRect(engine.camera());
    EXPECT_LE(dim.x, frame.x);
    EXPECT_LE(dim.y, frame.y);
    EXPECT_GE(dim.x + dim.w, frame.x + frame.w);
    EXPECT_GE(dim.y + dim.h, frame.y + frame.h);
    EXPECT_GT(dim.w, frame.w + 200) << "the backdrop covers the screen, not just the frame";
    EXPECT_GT(backdrop->get<Image>()->color.a, 0.3f);
    EXPECT_TRUE(backdrop->get<Image>()->raycastTarget);
    // Rows are read by position, in the same order as idShow: row 0 holds fertiliser one with its
    // 7, row 3 the second water with its 3. The label is each row's first child.
    Node& rows = *panel.findPath(paths::supplies::kRows);
    EXPECT_EQ(rows.child(std::size_t{0})->child(std::size_t{0})->get<Label>()->text, "7");
    EXPECT_EQ(rows.child(std::size_t{3})->child(std::size_t{0})->get<Label>()->text, "3");
    // One tap does three things, checked in turn: it shuts the panel, stores the row's index in
    // idShow and refreshes the indicator.
    tap(elementCentre(*rows.child(std::size_t{3})));
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(Manager::instance->idShow, 3);
    EXPECT_EQ(indicator(), "3");
}

TEST_F(Tools, TheEffectsShowTheirPicturesAndGoAway) {
    Manager& m = *Manager::instance;
    struct Water {
        int kind;
        std::string picture;
    };
    // Kind 1 has its own picture; 2 and the otherwise unused 7 both show nuoc1, so 7 pins down the
    // fallback.
    for (const Water& w : {Water{1, m.nuoc}, Water{2, m.nuoc1}, Water{7, m.nuoc1}}) {
        m.DungNuoc(1, 2, w.kind);
        Node& fx = obj(m.fxTuoiNuoc);
        EXPECT_EQ(fx.child(std::size_t{1})->get<Sprite>()->picture, w.picture) << w.kind;
        EXPECT_NEAR(fx.position().x, 1, 1e-5);
        // Outlasts the effect, so the next round's lookup by name cannot find the previous one.
        step(2.1);
        EXPECT_EQ(engine.scene().find(m.fxTuoiNuoc), nullptr);
    }
    m.vatNuoiAn(0, 0, "emoji:🌽");
    EXPECT_EQ(obj(m.fxVatNuoiAn).child(std::size_t{0})->get<Sprite>()->picture, "emoji:🌽");
    // The two steps bracket the lifetime: still there after 0.5 s, gone after 0.9 s. The
    // fertiliser effect is bracketed likewise between 1.9 and 2.1 s.
    step(0.5);
    EXPECT_NE(engine.scene().find(m.fxVatNuoiAn), nullptr);
    step(0.4);
    EXPECT_EQ(engine.scene().find(m.fxVatNuoiAn), nullptr);
    m.DungPhanBon(0, 0);
    step(1.9);
    EXPECT_NE(engine.scene().find(m.fxPhanBon), nullptr);
    step(0.2);
    EXPECT_EQ(engine.scene().find(m.fxPhanBon), nullptr);
}

} // namespace
