// The fruit tree on the real farm screen: its stages, the waters, the harvest and its reports, a
// bought tree that is not placed yet, and the tree timer panel.
#include "farming/CayLauNam.h"
#include "farming/DialogTimeCayLauNam.h"
#include "farming/ToolGrip.h"
#include "support/FarmTest.h"

#include "core/CatalogueLoader.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "core/NoticeTexts.h"
#include "core/Progress.h"
#include "core/ProgressKinds.h"
#include "game/FarmScreen.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/Engine.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/Sprite.h"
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
using Tree = farm::farming::CayLauNam;

namespace {

constexpr int kGrowth = 200; // the starting tree's growth time in these tests

Catalogues shortTrees() {
    Catalogues c = shippedCatalogues();
    // Changes record 0, the apple tree, in a copy; the other trees keep their shipped times. at()
    // throws if the catalogue is empty.
    c.cln.data.at(0).time = kGrowth;
    return c;
}

// The shortened catalogues go in through the base's constructor, so they are in place before SetUp
// builds the farm. Tests find trees by node name, with the starting CayTao as the default.
struct Trees : FarmTest {
    Trees() : FarmTest(shortTrees()) {}
    void SetUp() override {
        build();
        outsideTheTutorial();
    }
    Tree& tree(const std::string& name = "CayTao") { return *obj(name).get<Tree>(); }
    // Depends on the tree's node layout: the first child carries the skeleton that pose() reads,
    // and that child's first child the sprite.
    std::string picture(const std::string& name = "CayTao") {
        return obj(name).child(std::size_t{0})->child(std::size_t{0})->get<Sprite>()->picture;
    }
    std::string pose(const std::string& name = "CayTao") {
        return obj(name).child(std::size_t{0})->get<Skeleton>()->current();
    }
    // A dragged tool touching the tree, as the panels make it; gone after the touch.
    void touch(const std::string& tag, const std::string& name = "CayTao") {
        Vec3 at = obj(name).position();
        // The tool is placed half a unit above the tree's position and is given two steps to be
        // noticed. The tree may have removed it by then, hence the check before destroying it; the
        // last step clears it away before the next touch.
        Node& tool = makeDraggedTool(obj(name), buildDraggedTool, {at.x, at.y + 0.5f, 0}, "", tag);
        step();
        step();
        if (!tool.destroyed()) engine.scene().destroy(tool);
        step();
    }
};

TEST_F(Trees, StagesFollowTheTimeLeftAndRipenessClosesThePanel) {
    const farm::CayLauNam& apple = Manager::instance->cln.data.at(0);
    ASSERT_EQ(tree().timegoc, kGrowth);
    EXPECT_EQ(pose(), Tree::kYoung);
    EXPECT_EQ(picture(), apple.gd1);
    // Young while more than half is left, in blossom from half, ripe at 0.
    const struct {
        int left;
        const char* pose;
        const std::string* pic;
    } stages[] = {{101, Tree::kYoung, &apple.gd1},
                  {100, Tree::kBlossom, &apple.gd2},
                  {1, Tree::kBlossom, &apple.gd2},
                  {0, Tree::kRipe, &apple.gd3}};
    DialogTimeCayLauNam& panel = *DialogTimeCayLauNam::instance;
    for (const auto& s : stages) {
        SCOPED_TRACE(s.left);
        // Opened on another tree's name just before the last second, to show that ripening shuts
        // the panel without comparing names.
        if (s.left == 0) panel.Open(0, 0, 0, 0, "NotThisTree");
        // Runs just the seconds needed to reach the next row: 99 from 200 to 101, then 1, 99 and
        // 1. Half of 200 is 100, so the first two rows sit on either side of the blossom limit.
        run(double(tree().time - s.left));
        EXPECT_EQ(tree().time, s.left);
        EXPECT_EQ(pose(), s.pose);
        EXPECT_EQ(picture(), *s.pic);
    }
    EXPECT_FALSE(tree().growing());
    EXPECT_FALSE(panel.isOpen()) << "a ripening tree shuts the panel, whichever tree it shows";
    EXPECT_EQ(store.getString(keys::choncay()), "a");
}

TEST_F(Trees, WatersTakeOneUnitAndReportExactlyOnce) {
    const struct {
        const char* tag;
        // The first water ripens at once. The second takes a quarter of the 200 s: 150 becomes
        // 100, and 30 stops at 0 instead of going to -20.
        int left, after;
    } cases[] = {{"nuoc1", 150, 0}, {"nuoc2", 150, 100}, {"nuoc2", 30, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.left));
        tree().time = c.left;
        // Compares with a std::string so that the text is compared and not two pointers.
        const int grade = c.tag == std::string("nuoc1") ? 1 : 2;
        store.setInt(keys::slnuoc(grade), 3);
        // The lists are compared whole, so they are emptied first; a second report from the same
        // touch would then fail the check.
        quests.clear();
        orders.clear();
        touch(c.tag);
        EXPECT_EQ(store.getInt(keys::slnuoc(grade)), 2);
        EXPECT_EQ(store.getInt(keys::time("CayTao")), c.after) << "saved at once";
        EXPECT_EQ(quests, (std::vector<std::tuple<int, int>>{{progress::quest::WaterFruitTree, 1}}));
        EXPECT_EQ(orders, (std::vector<std::tuple<int, int, int>>{{progress::order::WaterFruitTree, 0, 1}}));
        // The water changes the time at once, but the pose only follows at a tick, so a second has
        // to pass before the tree counts as ripe.
        run(1);
        if (c.after == 0) EXPECT_EQ(pose(), Tree::kRipe) << "ripe at the next tick";
        if (tree().ripe()) {
            // A ripe tree takes no water at all.
            quests.clear();
            touch(c.tag);
            EXPECT_EQ(store.getInt(keys::slnuoc(grade)), 2);
            EXPECT_TRUE(quests.empty());
            // Harvesting sets the tree growing again; otherwise the next case would start on a
            // ripe tree, which refuses water.
            tree().thuHoach();
        }
    }
}

TEST_F(Trees, TheSickleHarvestsOnlyARipeTreeAndTheNextGrowthIsSavedAtOnce) {
    touch("liem");
    EXPECT_EQ(store.getInt(keys::slquacaylaunam(0)), 0) << "a growing tree is not harvested";
    tree().time = 0;
    // Setting the time to 0 does not ripen the tree by itself; the tick in this second does.
    run(1);
    quests.clear();
    orders.clear();
    touch("liem");
    EXPECT_EQ(store.getInt(keys::slquacaylaunam(0)), 1);
    EXPECT_EQ(quests, (std::vector<std::tuple<int, int>>{{progress::quest::HarvestFruitTree, 1}}));
    EXPECT_EQ(orders, (std::vector<std::tuple<int, int, int>>{{progress::order::HarvestFruitTree, 0, 1}}));
    EXPECT_EQ(tree().time, kGrowth);
    EXPECT_EQ(store.getInt(keys::time("CayTao")), kGrowth);
    EXPECT_TRUE(tree().growing());
}

TEST_F(Trees, ABoughtTreeNotYetPlacedIgnoresWhatAnEarlierPurchaseLeft) {
    // A cancelled purchase of an orange tree left its timer behind, almost ripe.
    const std::string name = keys::names::caylaunam(1, 0);
    store.setInt(keys::time(name), 3);
    // Stamped with the present time, so no time away is owed on the leftover 3 s. If the tree did
    // read its old record, it would start with about those 3 s left.
    store.setInt(keys::timethuc(name), Manager::instance->TimeThuc());
    Node& bought = Manager::instance->create("CayCam", name, engine.scene().find("MangCayLauNam"),
                                             Manager::instance->nodeToWorld(48.f, 48.f));
    // Has to come before the first step, so that the tree is already being placed when it first
    // runs.
    bought.get<MoveObject>()->BeginMove(); // as the shop hands it over, to be placed
    step();
    const int orange = Manager::instance->cln.data.at(1).time;
    EXPECT_EQ(bought.get<Tree>()->time, orange);
    // The leftover record is also overwritten in the store, so a later start cannot pick up the
    // old 3 s.
    EXPECT_EQ(store.getInt(keys::time(name)), orange);
    EXPECT_EQ(pose(name), Tree::kYoung);
}

} // namespace
