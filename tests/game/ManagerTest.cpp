// The manager: new game and restore, the grid and its growth, the camera services, the supply
// indicator and the tutorial's resume, on the real farm screen and content.
#include "core/Manager.h"
#include "core/Keys.h"
#include "game/FarmScreen.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/PictureLibrary.h"
#include "platform/store/MemoryStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace farm;

namespace {

const std::string kContent = FARM_CONTENT_DIR;

// One farm screen over a store that survives restarts.
struct Farm : ::testing::Test {
    static void SetUpTestSuite() { PictureLibrary::instance().setArtDirectory(kContent + "/art"); }
    MemoryStore store;
    FakeDeviceClock device{{}, "en"};
    std::unique_ptr<FarmScreen> screen = std::make_unique<FarmScreen>(kContent);
    std::unique_ptr<Engine> engine;

    Manager& start() {
        engine.reset();
        engine = std::make_unique<Engine>(store, device);
        screen->build(*engine);
        engine->frame(1.0 / 60);
        return *Manager::instance;
    }
    Node* find(const char* name) { return engine->scene().find(name); }
};

TEST_F(Farm, ANewGameWritesItsDefaultsAndPointsAtTheFirstPlot) {
    Manager& m = start();
    EXPECT_EQ(store.getInt("huongdan"), 1);
    EXPECT_EQ(store.getInt("coin"), 2000);
    EXPECT_EQ(store.getInt("slnongsan1"), 1);
    for (std::size_t i = 0; i < m.nm.data.size(); ++i) EXPECT_TRUE(store.has(keys::slnhamay(int(i))));
    ASSERT_NE(m.ob.get(), nullptr);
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
    store.setInt("slodat", 9);
    store.setFloat("xodat7", 1.f); // the corner of cell (44, 43)
    store.setFloat("yodat7", -2.5f);
    Manager& m = start();
    EXPECT_FALSE(store.has("coin")) << "a restore writes no defaults";
    EXPECT_EQ(store.getInt("move"), 1);
    for (const char* name : {"odat6", "odat7", "odat8"}) ASSERT_NE(find(name), nullptr) << name;
    EXPECT_EQ(find("odat9"), nullptr);
    EXPECT_EQ(find("odat7")->parent()->name(), "MangOdat");
    EXPECT_FLOAT_EQ(find("odat7")->position().x, 1.f);
    EXPECT_FLOAT_EQ(find("odat7")->position().y, -2.5f);
    EXPECT_EQ(m.txtExp->text, "3/20");
    EXPECT_FLOAT_EQ(m.imgFill->fillAmount, 0.15f);
    EXPECT_EQ(m.ob.get(), nullptr);
    EXPECT_FALSE(engine->camera()->locked);
}

TEST_F(Farm, SavedStructuresOfEveryKindComeBackNamedAndParented) {
    store.setInt("level", 5);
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
    EXPECT_EQ(m.xMin, FarmScreen::kFreeMin - 4);
    EXPECT_EQ(m.yMin, FarmScreen::kFreeMin - 4);
    EXPECT_EQ(m.myArray[m.xMin][m.yMin], 0);
    EXPECT_EQ(m.myArray[m.xMin - 1][m.yMin], 1);
    // A structure's cell inside the old land keeps its code; the new band opens.
    m.myArray[m.xMin + 3][m.yMin + 3] = 1;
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
    EXPECT_EQ(m.NodeToLocalPos(1, 0), (Vec2{1.0f, 0.5f}));
    EXPECT_EQ(m.NodeToLocalPos(0, 1), (Vec2{-1.0f, 0.5f}));
    EXPECT_EQ(m.NodeToLocalPos(2, 3), (Vec2{-1.0f, 2.5f}));
    struct Case {
        Vec2 local;
        Vec2 node;
    };
    for (auto c : {Case{{-1.0f, 2.5f}, {2, 3}}, Case{{0.0f, 0.49f}, {0, 0}}, Case{{0.5f, 25.1f}, {25, 24}}}) {
        Vec3 world = m.node().localToWorld({c.local.x, c.local.y, 0});
        EXPECT_EQ(m.FindNodeInMaps(world), c.node) << c.local.x << "," << c.local.y;
    }
    Vec3 corner = m.nodeToWorld(44, 45);
    Vec3 inside{corner.x + 0.1f, corner.y + 0.3f, 0};
    EXPECT_EQ(m.posNew(inside), (Vec3{corner.x, corner.y, -4.f}));
    m.SetArray(inside);
    EXPECT_EQ(m.myArray[44][45], 1);
    m.RemoveArray(inside);
    EXPECT_EQ(m.myArray[44][45], 0);
    m.SetArray(m.nodeToWorld(-3, 10)); // no such cell: nothing happens
}

TEST_F(Farm, UnlockCamHoldsTheCameraDuringTheTutorialAndPointsAtTheShopAtStep7) {
    Manager& m = start();
    m.UnlockCam();
    EXPECT_TRUE(engine->camera()->locked);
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
    m.ChonLoai(5);
    EXPECT_EQ(m.idShow, 5);
    EXPECT_EQ(m.icon->picture, m.nuoc1);
    EXPECT_EQ(m.txtSlVP->text, "5");
}

TEST_F(Farm, MoveCamEasesTheCameraToThePointInEightTenths) {
    Manager& m = start();
    m.MoveCam({2, -1});
    for (int i = 0; i < 50; ++i) engine->frame(1.0 / 60);
    Vec3 p = engine->camera()->node().position();
    EXPECT_FLOAT_EQ(p.x, 2.f);
    EXPECT_FLOAT_EQ(p.y, -1.f);
}

TEST_F(Farm, ARestartMidTutorialPutsTheHandBackForTheStep) {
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
        if (c.onInterface) {
            EXPECT_EQ(m.ob->parent()->name(), c.parentOrTarget) << c.step;
        } else {
            Vec3 target = find(c.parentOrTarget)->child(std::size_t{0})->position();
            EXPECT_FLOAT_EQ(m.ob->position().x, target.x) << c.step;
        }
        EXPECT_TRUE(engine->camera()->locked) << c.step;
    }
}

} // namespace
