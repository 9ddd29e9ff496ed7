// The manager: new game and restore, the grid and its growth, the camera services, the supply
// indicator and the tutorial's resume, on the real farm screen and content.
#include "core/Manager.h"
#include "core/GameClock.h"
#include "core/Keys.h"
#include "game/FarmScreen.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/PictureLibrary.h"
#include "platform/store/MemoryStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace farm;

namespace {

// The build must supply FARM_CONTENT_DIR as a string literal; the screen reads its content from
// here and the pictures come from the "art" folder below it.
const std::string kContent = FARM_CONTENT_DIR;

// One farm screen over a store that survives restarts.
struct Farm : ::testing::Test {
    // Runs once, before the first test of the suite: the picture library is one shared instance,
    // so every test here uses the same art directory.
    static void SetUpTestSuite() { PictureLibrary::instance().setArtDirectory(kContent + "/art"); }
    // The store, the clock and the screen are declared before the engine, so they are destroyed
    // after it: the engine is built on references to the first two.
    MemoryStore store;
    FakeDeviceClock device{{}, "en"};
    std::unique_ptr<FarmScreen> screen = std::make_unique<FarmScreen>(kContent);
    std::unique_ptr<Engine> engine;

    // Plays a restart: the engine is new, but the store, the clock and the screen stay, so
    // whatever the last run saved is what this one reads. Take the returned reference anew after
    // each call, since it is the manager of the current run only.
    Manager& start() {
        // Dropped first on purpose. Assigning alone would build the new engine while the old one
        // still lived, with two farms behind the one Manager::instance.
        engine.reset();
        engine = std::make_unique<Engine>(store, device);
        screen->build(*engine);
        engine->frame(1.0 / 60);
        return *Manager::instance;
    }
    Node* find(const char* name) { return engine->scene().find(name); }
    // Today's login gift already taken: its panel stays shut and leaves the camera free.
    void giftTaken() {
        // The three keys go together, and the day comes from the device clock, so a test that sets
        // the clock or empties the store must do that before calling this.
        store.setInt("bonus", 1);
        store.setInt("day", gameclock::dayOfYear(device.now()));
        store.setInt("received", 1);
    }
    // The log lines of the current run.
    std::vector<std::string> logged;
    Manager& startLogging() {
        engine.reset();
        engine = std::make_unique<Engine>(store, device);
        // The sink is in place before the build, so lines logged while the save is being read are
        // caught too. Nothing empties the list here: a test that restarts and counts lines clears
        // it first.
        engine->logSink = [this](const std::string& line) { logged.push_back(line); };
        screen->build(*engine);
        for (int i = 0; i < 3; ++i) engine->frame(1.0 / 60);
        return *Manager::instance;
    }
    // The plots "odat0", "odat1", ... in the scene, shown or hidden, each number once: one walk of
    // the tree, not a search of the whole tree for every number.
    std::size_t plotsBuilt() {
        std::set<std::string> numbers;
        engine->scene().walk(engine->scene().root(), true, [&](Node& n) {
            const std::string& name = n.name();
            // A bare "odat" has no number and is passed over; "odat12" gives "12".
            if (name.size() > 4 && name.compare(0, 4, "odat") == 0) {
                const std::string number = name.substr(4);
                const bool digits =
                    std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
                // A leading zero is refused unless the number is 0 itself, so "odat07" would not
                // pass for plot 7.
                if (digits && (number.size() == 1 || number[0] != '0')) numbers.insert(number);
            }
            return true;
        });
        return numbers.size();
    }
};

// With an empty store start() begins a new game; the tests that want a restored farm put a level
// in first.
TEST_F(Farm, ANewGameWritesItsDefaultsAndPointsAtTheFirstPlot) {
    Manager& m = start();
    EXPECT_EQ(store.getInt("huongdan"), 1);
    EXPECT_EQ(store.getInt("coin"), 2000);
    EXPECT_EQ(store.getInt("slnongsan1"), 1);
    for (std::size_t i = 0; i < m.nm.data.size(); ++i) EXPECT_TRUE(store.has(keys::slnhamay(int(i))));
    ASSERT_NE(m.ob.get(), nullptr);
    // The hand is compared with the plot's first child, not with the plot, and in x and y only, as
    // the depth may differ.
    Vec3 hand = m.ob->position(), target = find("odat0")->child(std::size_t{0})->position();
    EXPECT_FLOAT_EQ(hand.x, target.x);
    EXPECT_FLOAT_EQ(hand.y, target.y);
    EXPECT_TRUE(engine->camera()->locked);
    EXPECT_EQ(m.txtExp->text, "0/10");
    EXPECT_FLOAT_EQ(m.imgFill->fillAmount, 0.f);
}

TEST_F(Farm, ARestoreWritesNoDefaultsAndRecreatesPlotsByCount) {
    store.setInt("level", 2);
    store.setInt("kinhnghiem", 3);
    store.setInt("kinhnghiemmax", 20);
    // A count of 9 means the names odat0 to odat8. The scene brings six plots of its own, so three
    // are recreated here, and only odat7 has a saved place.
    store.setInt("slodat", 9);
    store.setFloat("xodat7", 1.f); // the corner of cell (44, 43)
    store.setFloat("yodat7", -2.5f);
    giftTaken();
    Manager& m = start();
    EXPECT_FALSE(store.has("coin")) << "a restore writes no defaults";
    EXPECT_EQ(store.getInt("move"), 1);
    for (const char* name : {"odat6", "odat7", "odat8"}) ASSERT_NE(find(name), nullptr) << name;
    EXPECT_EQ(find("odat9"), nullptr);
    EXPECT_EQ(find("odat7")->parent()->name(), "MangOdat");
    EXPECT_FLOAT_EQ(find("odat7")->position().x, 1.f);
    EXPECT_FLOAT_EQ(find("odat7")->position().y, -2.5f);
    EXPECT_EQ(m.txtExp->text, "3/20");
    // 3 of 20 experience points is 0.15 of the bar.
    EXPECT_FLOAT_EQ(m.imgFill->fillAmount, 0.15f);
    EXPECT_EQ(m.ob.get(), nullptr);
    EXPECT_FALSE(engine->camera()->locked);
}

TEST_F(Farm, SavedStructuresOfEveryKindComeBackNamedAndParented) {
    store.setInt("level", 5);
    // A structure's name is its kind, its number in the key and then its index from 0: slnhamay1 =
    // 2 gives nhamay10 and nhamay11, and slcaylaunam2 = 1 gives caylaunam20.
    store.setInt("slnhamay1", 2);
    store.setInt("slchuong1", 1);
    store.setInt("slcaylaunam2", 1);
    store.setInt("sltrangtri3", 1);
    start();
    struct Case {
        const char* name;
        const char* parent;
    };
    for (auto c :
         {Case{"nhamay10", "MangNhaMay"}, Case{"nhamay11", "MangNhaMay"}, Case{"chuong10", "MangVatNuoi"},
          Case{"caylaunam20", "MangCayLauNam"}, Case{"trangtri30", "MangTrangTri"}}) {
        Node* n = find(c.name);
        ASSERT_NE(n, nullptr) << c.name;
        EXPECT_EQ(n->parent()->name(), c.parent) << c.name;
    }
}

TEST_F(Farm, ExpansionsWidenTheFreeLandAtStartAndByMoMap) {
    store.setInt("level", 1);
    store.setInt("slmorong", 2);
    Manager& m = start();
    // Each expansion lowers the minimum by two cells on both axes, so two of them take off 4.
    EXPECT_EQ(m.xMin, FarmScreen::kFreeMin - 4);
    EXPECT_EQ(m.yMin, FarmScreen::kFreeMin - 4);
    // In the grid 0 is a free cell and 1 a cell that cannot be built on, whether a structure holds
    // it or it lies outside the bought land.
    EXPECT_EQ(m.myArray[m.xMin][m.yMin], 0);
    EXPECT_EQ(m.myArray[m.xMin - 1][m.yMin], 1);
    // A structure's cell inside the old land keeps its code; the new band opens.
    m.myArray[m.xMin + 3][m.yMin + 3] = 1;
    // Kept before MoMap moves xMin. As xMin and yMin are equal, oldMin + 3 on both axes finds the
    // marked cell again afterwards.
    int oldMin = m.xMin;
    m.MoMap();
    EXPECT_EQ(m.xMin, oldMin - 2);
    EXPECT_EQ(m.myArray[m.xMin][m.yMax], 0);
    EXPECT_EQ(m.myArray[m.xMax][m.yMin + 1], 0);
    EXPECT_EQ(m.myArray[oldMin + 3][oldMin + 3], 1);
    EXPECT_EQ(m.myArray[m.xMin - 1][m.yMin], 1);
}

TEST_F(Farm, GridGeometryRoundTripsNodesAndSnaps) {
    store.setInt("level", 1);
    Manager& m = start();
    // The grid is isometric: cell (x, y) has its corner at (x - y, (x + y) / 2), so (2, 3) lies at
    // (-1, 2.5).
    EXPECT_EQ(m.NodeToLocalPos(1, 0), (Vec2{1.0f, 0.5f}));
    EXPECT_EQ(m.NodeToLocalPos(0, 1), (Vec2{-1.0f, 0.5f}));
    EXPECT_EQ(m.NodeToLocalPos(2, 3), (Vec2{-1.0f, 2.5f}));
    struct Case {
        Vec2 local;
        Vec2 node;
    };
    // The way back is x = floor(v + u / 2) and y = floor(v - u / 2) for a local point (u, v). The
    // point (0.5, 25.1) gives 25.35 and 24.85, hence cell (25, 24): a point anywhere in a cell
    // finds that cell, not just its corner.
    for (auto c : {Case{{-1.0f, 2.5f}, {2, 3}}, Case{{0.0f, 0.49f}, {0, 0}}, Case{{0.5f, 25.1f}, {25, 24}}}) {
        Vec3 world = m.node().localToWorld({c.local.x, c.local.y, 0});
        EXPECT_EQ(m.FindNodeInMaps(world), c.node) << c.local.x << "," << c.local.y;
    }
    Vec3 corner = m.nodeToWorld(44, 45);
    Vec3 inside{corner.x + 0.1f, corner.y + 0.3f, 0};
    // posNew snaps any point of a cell to the cell's corner and sets the depth to -4.
    EXPECT_EQ(m.posNew(inside), (Vec3{corner.x, corner.y, -4.f}));
    m.SetArray(inside);
    EXPECT_EQ(m.myArray[44][45], 1);
    m.RemoveArray(inside);
    EXPECT_EQ(m.myArray[44][45], 0);
    // There is nothing to compare: an index of -3 would write outside the array, so the call has
    // to return without touching it.
    m.SetArray(m.nodeToWorld(-3, 10)); // no such cell: nothing happens
}

TEST_F(Farm, UnlockCamHoldsTheCameraDuringTheTutorialAndPointsAtTheShopAtStep7) {
    Manager& m = start();
    m.UnlockCam();
    EXPECT_TRUE(engine->camera()->locked);
    // UnlockCam reads the step from the store at each call, so writing the key is enough to change
    // what it does. Without the key there is no tutorial and the camera is let go.
    store.setInt("huongdan", 7);
    m.UnlockCam();
    ASSERT_NE(m.ob.get(), nullptr);
    EXPECT_EQ(m.ob->parent()->name(), "btnShop");
    store.remove("huongdan");
    m.UnlockCam();
    EXPECT_FALSE(engine->camera()->locked);
}

TEST_F(Farm, ChonLoaiShowsTheChosenSupplyAndIgnoresOtherValues) {
    Manager& m = start();
    m.ChonLoai(3);
    EXPECT_EQ(m.icon->picture, m.nuoc1);
    EXPECT_EQ(m.txtSlVP->text, "5");
    // No supply has the value 5: idShow takes it, but the picture and the text stay as the call
    // before left them. The "5" in the text is the amount shown for supply 3, not this argument.
    m.ChonLoai(5);
    EXPECT_EQ(m.idShow, 5);
    EXPECT_EQ(m.icon->picture, m.nuoc1);
    EXPECT_EQ(m.txtSlVP->text, "5");
}

TEST_F(Farm, MoveCamEasesTheCameraToThePointInEightTenths) {
    Manager& m = start();
    m.MoveCam({2, -1});
    // 50 frames are about 0.83 seconds, just past the 0.8 the move takes, so the camera has
    // arrived.
    for (int i = 0; i < 50; ++i) engine->frame(1.0 / 60);
    Vec3 p = engine->camera()->node().position();
    EXPECT_FLOAT_EQ(p.x, 2.f);
    EXPECT_FLOAT_EQ(p.y, -1.f);
}

TEST_F(Farm, ARestartMidTutorialPutsTheHandBackForTheStep) {
    // The first run writes the new game's defaults; the loop then changes the step alone, so each
    // restart finds an otherwise whole save.
    start();
    struct Case {
        int step;
        const char* parentOrTarget;
        bool onInterface;
    };
    for (auto c : {Case{1, "odat0", false}, Case{2, "btnShop", true}, Case{5, "NhaMayBot", false},
                   Case{7, "btnShop", true}, Case{9, "btnFunction", true}}) {
        store.setInt("huongdan", c.step);
        Manager& m = start();
        ASSERT_NE(m.ob.get(), nullptr) << c.step;
        // On the interface the hand is a child of the button it points at; on the land it only
        // stands at the target's first child, so there its position is compared.
        if (c.onInterface) {
            EXPECT_EQ(m.ob->parent()->name(), c.parentOrTarget) << c.step;
        } else {
            Vec3 target = find(c.parentOrTarget)->child(std::size_t{0})->position();
            EXPECT_FLOAT_EQ(m.ob->position().x, target.x) << c.step;
        }
        EXPECT_TRUE(engine->camera()->locked) << c.step;
    }
}

// --- damaged saves are read sane -------------------------------------------------------------------

TEST_F(Farm, ATutorialStepTheGameDoesNotHaveEndsTheTutorialWithOneLogLine) {
    for (int step : {12, 0, -3, 10}) {
        SCOPED_TRACE(step);
        // Each step needs its own save, because the run before removed the tutorial key. The gift
        // is marked as taken after this, or it would be wiped too.
        store.removeAll();
        logged.clear();
        store.setInt("level", 2);
        store.setInt("huongdan", step);
        giftTaken();
        Manager& m = startLogging();
        EXPECT_FALSE(store.has("huongdan"));
        EXPECT_FALSE(engine->camera()->locked);
        EXPECT_EQ(m.ob.get(), nullptr) << "no hand";
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find("tutorial step " + std::to_string(step)), std::string::npos) << logged[0];
    }
}

TEST_F(Farm, SavedCountsBeyondTheLandAreBuiltOnlyAsFarAsTheLandHolds) {
    store.setInt("level", 2);
    store.setInt("slodat", 100000);
    store.setInt("slnhamay1", 2147483647);
    Manager& m = startLogging();
    // Both bounds belong to the free land, hence the + 1 on each axis.
    const std::size_t cells = std::size_t(m.xMax - m.xMin + 1) * std::size_t(m.yMax - m.yMin + 1);
    EXPECT_LE(plotsBuilt(), cells);
    EXPECT_GT(plotsBuilt(), 6u);
    EXPECT_EQ(find("nhamay10"), nullptr) << "the plots took all the room";
    EXPECT_EQ(store.getInt("slodat"), 100000) << "the saved count is left as it was";
    // Two counts go beyond the land, the plots' and the factories', yet the log has a single line
    // about it.
    EXPECT_EQ(
        std::count_if(logged.begin(), logged.end(),
                      [](const std::string& l) { return l.find("more structures") != std::string::npos; }),
        1);
}

TEST_F(Farm, SavedCountsBelowWhatTheFarmHoldsReadAsThatFloorAndAreSavedSo) {
    // The next structure bought is named from its count: "odat-1" cannot be named and an "odat3"
    // would be a second one, so a count below the scene's six plots (or below none) is raised.
    for (int saved : {-1, 0, 5, -2147483647 - 1}) {
        SCOPED_TRACE(saved);
        store.removeAll();
        logged.clear();
        store.setInt("level", 2);
        store.setInt("slodat", saved);
        store.setInt("slnhamay1", saved);
        store.setInt("slchuong1", -1);
        startLogging();
        EXPECT_EQ(store.getInt("slodat"), 6);
        EXPECT_EQ(store.getInt("slnhamay1"), std::max(saved, 0));
        EXPECT_EQ(store.getInt("slchuong1"), 0);
        EXPECT_EQ(plotsBuilt(), 6u);
        // One line for each raised count. The plots (below 6) and the pens (-1) are raised in
        // every case; the factories only when the saved value is negative, as 0 and 5 are good
        // counts for them.
        EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                                [](const std::string& l) { return l.find("is below") != std::string::npos; }),
                  saved < 0 ? 3 : 2);
    }
}

TEST_F(Farm, TheSavedExpansionsAreReadWithinWhatTheLayoutOffers) {
    store.setInt("level", 2);
    // At two cells an expansion this count would overflow an int, so it has to be limited before
    // it is multiplied.
    store.setInt("slmorong", 1 << 30);
    Manager& m = startLogging();
    EXPECT_EQ(m.boughtExpansions(), 20);
    // 20 expansions of two cells are 40, which brings the minimum to index 0, the edge of the
    // grid: one more would index below it.
    EXPECT_EQ(m.xMin, FarmScreen::kFreeMin - 40);
    EXPECT_EQ(m.xMin, 0);

    store.setInt("slmorong", -5);
    Manager& again = startLogging();
    EXPECT_EQ(again.boughtExpansions(), 0);
    EXPECT_EQ(again.xMin, FarmScreen::kFreeMin);
}

TEST_F(Farm, APositionThatIsNoPlaceOnTheFarmCountsAsMissing) {
    // The first run writes the layout places of the scene's plots.
    store.setInt("level", 2);
    startLogging();
    const float layoutX = store.getFloat("xodat0"), layoutY = store.getFloat("yodat0");
    struct Case {
        const char* what;
        float x, y;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // One bad coordinate spoils the pair: in "infinite" and "far below" the x is a fair number,
    // and the place still counts as missing.
    for (const Case& c : {Case{"not a number", nan, 1}, Case{"infinite", 2, -inf}, Case{"far off", 1e9f, 3},
                          Case{"far below", 0, -1e30f}}) {
        SCOPED_TRACE(c.what);
        logged.clear();
        // Written again for each case, since the run before saved a good place over the bad one.
        store.setFloat("xodat0", c.x);
        store.setFloat("yodat0", c.y);
        // A bought plot with the same position moves to free land.
        store.setInt("slodat", 7);
        store.setFloat("xodat6", c.x);
        store.setFloat("yodat6", c.y);
        startLogging();
        EXPECT_FLOAT_EQ(find("odat0")->position().x, layoutX);
        EXPECT_FLOAT_EQ(find("odat0")->position().y, layoutY);
        EXPECT_FLOAT_EQ(store.getFloat("xodat0"), layoutX);
        const Vec3 bought = find("odat6")->position();
        EXPECT_TRUE(std::isfinite(bought.x) && std::isfinite(bought.y));
        const Vec2 cell = Manager::instance->FindNodeInMaps(bought);
        EXPECT_GE(cell.x, Manager::instance->xMin);
        EXPECT_LE(cell.x, Manager::instance->xMax);
        EXPECT_GE(cell.y, Manager::instance->yMin);
        EXPECT_LE(cell.y, Manager::instance->yMax);
        EXPECT_FLOAT_EQ(store.getFloat("xodat6"), bought.x);
        EXPECT_NE(bought, find("odat0")->position()) << "not on a taken cell";
        // One line for each of the two plots, odat0 and odat6.
        EXPECT_EQ(logged.size(), 2u);
    }
}

TEST_F(Farm, CountedStructuresWithoutAPlaceGoToFreeLandNotIntoAMove) {
    store.setInt("level", 5);
    store.setInt("slnhamay1", 3); // counted, never placed: a damaged save
    startLogging();
    // A value of 1 means nothing is being placed: the restore must not leave the player carrying a
    // factory.
    EXPECT_EQ(store.getInt("move"), 1);
    std::vector<Vec2> cells;
    for (const char* name : {"nhamay10", "nhamay11", "nhamay12"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(find(name), nullptr);
        EXPECT_TRUE(store.has(std::string("x") + name)) << "its new place is saved";
        const Vec2 cell = Manager::instance->FindNodeInMaps(find(name)->position());
        EXPECT_GE(cell.x, Manager::instance->xMin);
        EXPECT_LE(cell.x, Manager::instance->xMax);
        EXPECT_EQ(std::count(cells.begin(), cells.end(), cell), 0) << "each on its own land";
        cells.push_back(cell);
    }
}

TEST_F(Farm, TheMomentOfTheLastFrameIsSavedOnceASecond) {
    LocalDateTime t;
    ASSERT_TRUE(LocalDateTime::parse("2026-06-10T09:00:00", t));
    device.set(t);
    start();
    EXPECT_EQ(store.getString("thoigiancuoi"), "2026-06-10T09:00:00");
    // 90 frames are 1.5 seconds, so exactly one further save falls due, at 09:00:01. The fake
    // clock does not follow the frames, so it is moved on before each one.
    for (int i = 0; i < 90; ++i) {
        device.advance(1.0 / 60);
        engine->frame(1.0 / 60);
    }
    EXPECT_EQ(store.getString("thoigiancuoi"), "2026-06-10T09:00:01");
}

} // namespace
