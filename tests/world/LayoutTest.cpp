// The farm layout: the shipped file loads and holds together, broken files are refused with one
// exact message, obstacles block their cells, scenery orders itself, and the farm screen puts
// every named object where the layout says.
#include "core/GroundTiles.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "game/FarmScreen.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/store/MemoryStore.h"
#include "world/CellTiles.h"
#include "world/FarmLayout.h"
#include "world/GridLines.h"
#include "world/LayoutScene.h"
#include "world/MoveObject.h"
#include "world/OderCayRung.h"
#include "world/ProhibitedZone.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

using namespace farm;

namespace {

const std::string kContent = FARM_CONTENT_DIR;

// Reads the layout as raw text, not through the loader, so the cases below can break one spot and
// hand the result to parseLayout. If the file cannot be opened the text is empty, and the first
// search in replaced reports it.
std::string shippedText() {
    std::ifstream in(defaultLayoutFile(kContent));
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Only the first occurrence changes, so a pattern has to be long enough for its first match to be
// the intended object. A pattern that is no longer in the text is reported with its wording and
// the text comes back unaltered; without that check, a reworded layout file would leave a case
// testing an unbroken layout.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// --- the shipped layout ------------------------------------------------------------------------

TEST(ShippedLayout, LoadsAndHoldsTogether) {
    // checkLayout returns its complaints as a list, so comparing with an empty list prints each
    // complaint on failure. The size is asserted because a layout without its twenty areas makes
    // the sums below pointless.
    FarmLayout L = loadLayout(defaultLayoutFile(kContent));
    EXPECT_EQ(checkLayout(L), std::vector<std::string>{});
    ASSERT_EQ(L.expansions.size(), 20u);
    // Twenty bands of two cells reach node 0 exactly.
    EXPECT_EQ(L.grid.xMin - 2 * 20, 0);
    EXPECT_EQ(L.grid.yMin - 2 * 20, 0);
    for (const char* art : {"svg:footprint_tile", "svg:press_ring", "svg:land_locked", "svg:land_open",
                            "svg:border_edge", "svg:grid_edge", "svg:expand_arrow", "svg:tile_wild"}) {
        // This test has no fixture to prepare the shared picture library, so the art directory has
        // to be set before exists is asked. Repeating it on each pass changes nothing.
        PictureLibrary::instance().setArtDirectory(kContent + "/art");
        EXPECT_TRUE(PictureLibrary::instance().exists(art)) << art;
    }
}

// --- the loader ----------------------------------------------------------------------------------

struct LoaderCase {
    // `what` only labels a failure. `message` is compared with the whole text of the exception, so
    // any rewording in the loader has to be repeated in the cases.
    const char* what;
    std::string text;
    std::string message;
};

class LoaderErrors : public ::testing::TestWithParam<LoaderCase> {};

// The name "farm.json" is not opened; it is the prefix expected in each message. Text that parses
// without an exception is recorded as a failure, and an exception of another type escapes the
// catch and fails the test as well.
TEST_P(LoaderErrors, NameTheFilePathAndReason) {
    try {
        parseLayout(GetParam().text, "farm.json");
        ADD_FAILURE() << GetParam().what << ": accepted";
    } catch (const LayoutError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message) << GetParam().what;
    }
}

// A valid grid section without the braces of the root object; cases wrap it as "{" + kGrid + "}".
// It works alone because the loader reports a fault inside the grid before it misses the other
// sections. Were that order changed, these cases would see a different message.
const std::string kGrid =
    R"("grid": {"sizeX": 58, "sizeZ": 58, "xMin": 40, "xMax": 51, "yMin": 40, "yMax": 51,)"
    R"( "cellSize": 100, "W_H_RATE": 0.5, "position": [0, -46, 0], "scale": [1, 1, 1],)"
    R"( "showGrid": false, "gridColor": "#ffffff78"})";

// The limits in the messages follow from the data: with sizeX 58 the last node is 57, so an xMax
// of 30 below the xMin of 40 is refused as outside 40 to 57. For the cut-off JSON, the second line
// holds ten characters (two spaces, the quoted key, a colon, a space), so input ends at column 11.
// With "showgrid" the field is both unknown and missing, and the missing one is what gets
// reported. Numbers in a path count from 0: a bad second size is size/1.
INSTANTIATE_TEST_SUITE_P(
    Broken, LoaderErrors,
    ::testing::Values(
        LoaderCase{"not JSON", "{\n  \"grid\": ",
                   "farm.json: line 2, column 11: invalid JSON: syntax error while "
                   "parsing value - unexpected end of input; expected '[', '{', or a "
                   "literal"},
        LoaderCase{"root", "[]", "farm.json: /: expected an object, found an array"},
        LoaderCase{"grid missing", "{}", "farm.json: /: missing field \"grid\""},
        LoaderCase{"grid kind", R"({"grid": 5})", "farm.json: /grid: expected an object, found a number"},
        LoaderCase{"free land backwards", replaced("{" + kGrid + "}", "\"xMax\": 51", "\"xMax\": 30"),
                   "farm.json: /grid/xMax: 30 is out of range (40 to 57)"},
        LoaderCase{"free land off the grid", replaced("{" + kGrid + "}", "\"yMin\": 40", "\"yMin\": 58"),
                   "farm.json: /grid/yMin: 58 is out of range (0 to 57)"},
        LoaderCase{"ratio", replaced("{" + kGrid + "}", "0.5", "\"half\""),
                   "farm.json: /grid/W_H_RATE: expected a number, found a string"},
        LoaderCase{"position", replaced("{" + kGrid + "}", "[0, -46, 0]", "[0, -46]"),
                   "farm.json: /grid/position: expected 3 elements, found 2"},
        LoaderCase{"colour", replaced("{" + kGrid + "}", "#ffffff78", "white"),
                   "farm.json: /grid/gridColor: \"white\" is not a colour (#rrggbb or #rrggbbaa)"},
        LoaderCase{"typo in grid", replaced("{" + kGrid + "}", "\"showGrid\"", "\"showgrid\""),
                   "farm.json: /grid: missing field \"showGrid\""},
        LoaderCase{"unknown field",
                   replaced(shippedText(), "\"W_H_RATE\": 0.5,", "\"W_H_RATE\": 0.5, \"zoom\": 2,"),
                   "farm.json: /grid: unknown field \"zoom\""},
        LoaderCase{"structure node",
                   replaced(shippedText(), "\"node\": [44, 45], \"size\": [1, 1]",
                            "\"node\": [44], \"size\": [1, 1]"),
                   "farm.json: /structures/0/node: expected 2 elements, found 1"},
        LoaderCase{"twice the same name",
                   replaced(shippedText(), "\"name\": \"odat1\"", "\"name\": \"odat0\""),
                   "farm.json: /structures/1/name: the name \"odat0\" is used twice"},
        LoaderCase{"picture id", replaced(shippedText(), "\"svg:house\"", "\"house.svg\""),
                   "farm.json: /obstacles/0/picture: \"house.svg\" is not a picture id (emoji:<glyph> or "
                   "svg:<name>)"},
        LoaderCase{"footprint", replaced(shippedText(), "\"size\": [3, 3]", "\"size\": [3, 0]"),
                   "farm.json: /obstacles/0/size/1: 0 is out of range (1 to 400)"},
        LoaderCase{"tiled", replaced(shippedText(), "\"tiled\": true", "\"tiled\": 1"),
                   "farm.json: /obstacles/2/tiled: expected a boolean, found a number"},
        LoaderCase{"mirrored", replaced(shippedText(), "\"mirrored\": true", "\"mirrored\": \"yes\""),
                   "farm.json: /obstacles/0/mirrored: expected a boolean, found a string"},
        LoaderCase{"zoom limits", replaced(shippedText(), "\"orthoSize\": 6.0", "\"orthoSize\": 11"),
                   "farm.json: /camera/orthoSize: 11 is out of range (2.5 to 10)"},
        LoaderCase{"band backwards", replaced(shippedText(), "\"x\": [38, 39]", "\"x\": [39, 38]"),
                   "farm.json: /expansions/0/opens/0/x: the range runs backwards (39 > 38)"},
        LoaderCase{
            "diagonal border",
            replaced(shippedText(), "{\"from\": [38, 38], \"to\": [38, 52]}",
                     "{\"from\": [38, 38], \"to\": [40, 52]}"),
            "farm.json: /expansions/0/border/lines/0: a border line runs along one axis (from and to share "
            "x or z)"},
        LoaderCase{"sign level", replaced(shippedText(), "\"capmo\": 3,", "\"capmo\": 0,"),
                   "farm.json: /expansions/0/sign/capmo: 0 is out of range (at least 1)"}));

TEST(LoaderFile, AnUnreadableFileIsOneError) {
    // The inner catch checks the wording and then throws again, because EXPECT_THROW has to see
    // the exception leave the block. If nothing is thrown the inner check is skipped, but
    // EXPECT_THROW still fails.
    EXPECT_THROW(
        {
            try {
                loadLayout("/nonexistent/farm.json");
            } catch (const LayoutError& e) {
                EXPECT_STREQ(e.what(), "/nonexistent/farm.json: cannot be read");
                throw;
            }
        },
        LayoutError);
}

// --- the checks of the whole -----------------------------------------------------------------------

struct CheckCase {
    const char* what;
    // The edit made to the shipped text: the first `from` becomes `to`.
    std::string from, to;
    std::string message; // one of the messages
};

class LayoutChecks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(LayoutChecks, FindTheFault) {
    const CheckCase& c = GetParam();
    // Each edit has to stay acceptable to the loader, since these faults only show when parts of
    // the layout are compared with each other. A LayoutError thrown here would fail the test
    // before checkLayout runs.
    FarmLayout L = parseLayout(replaced(shippedText(), c.from, c.to));
    std::vector<std::string> problems = checkLayout(L);
    // One edit may upset several rules, so the expected message only has to be among the problems;
    // the full list is printed when it is not.
    EXPECT_NE(std::find(problems.begin(), problems.end(), c.message), problems.end())
        << c.what << "; found:\n"
        << ::testing::PrintToString(problems);
}

// The house stands on node (53, 46), which is (53 + 46) * 0.5 = 49.5 above the grid's origin;
// moving the origin to 20 gives the 69.5 reported. The mirrored case edits the pond Ao: size 2 by
// 4 mirrored covers 4 by 2 cells, x 40 to 43 and z 49 to 50, and so reaches Da1 at (43, 50), which
// an unmirrored 2 by 4 would miss. Dropping x 40 from a strip two cells deep loses 2 cells, and
// adding x 37 over z 38 to 51 adds 14.
INSTANTIATE_TEST_SUITE_P(
    Faults, LayoutChecks,
    ::testing::Values(
        CheckCase{"too little room for 20", "\"xMin\": 40", "\"xMin\": 38",
                  "grid: the free land starts at (38, 40); 20 expansions need both at least 40"},
        CheckCase{"depth turns negative", "\"position\": [0, -46, 0]", "\"position\": [0, 20, 0]",
                  "NhaChinh: stands at world y 69.5, at or above 40"},
        CheckCase{"two things on one cell", "\"node\": [41, 41]", "\"node\": [44, 45]",
                  "Da0: cell (44, 45) is already taken by odat0"},
        CheckCase{"an obstacle in a band", "\"node\": [41, 41]", "\"node\": [39, 41]",
                  "Da0: cell (39, 41) lies in expansion 0, which would free it until the next start"},
        CheckCase{"a mirrored obstacle swaps its axes", "\"node\": [40, 49], \"size\": [2, 2]",
                  "\"node\": [40, 49], \"size\": [2, 4], \"mirrored\": true",
                  "Da1: cell (43, 50) is already taken by Ao"},
        CheckCase{"a structure's footprint", "\"name\": \"CayTao\", \"node\": [48, 42]",
                  "\"name\": \"CayTao\", \"node\": [42, 47]",
                  "CayTao: cell (42, 47) is already taken by NhaMayBot"},
        CheckCase{"an obstacle off the grid", "\"node\": [52, 0], \"size\": [1, 58]",
                  "\"node\": [52, 1], \"size\": [1, 58]", "Duong: cell (52, 58) is outside the grid"},
        CheckCase{"a structure on locked land", "\"name\": \"CayTao\", \"node\": [48, 42]",
                  "\"name\": \"CayTao\", \"node\": [48, 38]",
                  "CayTao: cell (48, 38) is not on the free land"},
        CheckCase{"a band cell missing", "\"x\": [40, 51], \"z\": [38, 39]",
                  "\"x\": [41, 51], \"z\": [38, 39]", "expansion 0: 2 cells of its band are not listed"},
        CheckCase{"a band too wide", "\"x\": [38, 39], \"z\": [38, 51]", "\"x\": [37, 39], \"z\": [38, 51]",
                  "expansion 0: 14 cells lie outside the band it opens"},
        CheckCase{"a sign off its land", "\"node\": [39, 44], \"capmo\": 3",
                  "\"node\": [45, 45], \"capmo\": 3", "expansion 0: the sign at (45, 45) is not on its land"},
        CheckCase{"a tree on the farm", "\"svg:tree_round\", \"node\": [0, 53]",
                  "\"svg:tree_round\", \"node\": [0, 51]",
                  "CayRung0: cell (0, 51) is farm land; scenery stands outside it"},
        CheckCase{"a target missing", "\"PosHuongDan9\"", "\"PosHuongDan8\"",
                  "targets: \"PosHuongDan9\" is missing"}));

TEST(LayoutChecksCount, NineteenAreasAreTooFew) {
    FarmLayout L = loadLayout(defaultLayoutFile(kContent));
    // The area is removed after loading, so this exercises checkLayout alone. The whole list is
    // compared: a wrong count has to give this one message and no further ones.
    L.expansions.pop_back();
    EXPECT_EQ(checkLayout(L), std::vector<std::string>{"expansions: 19 areas, the game opens 20"});
}

// --- depth of scenery ----------------------------------------------------------------------------

TEST(OderCayRungOrder, RoundsHalfToEvenAndPutsLowerTreesInFront) {
    // The value is (40 - y) * 100, rounded: 40 - 39.5 = 0.5 gives 50. The eighths used next are
    // exact in binary, so 12.5 and 37.5 are true ties and show the rounding to even instead of a
    // float error.
    EXPECT_EQ(OderCayRung::depthValue(39.5f), 50);
    EXPECT_EQ(OderCayRung::depthValue(39.875f), 12); // 12.5 goes to the even 12
    EXPECT_EQ(OderCayRung::depthValue(39.625f), 38); // 37.5 goes to the even 38
    EXPECT_EQ(OderCayRung::depthValue(-10.f), 5000);
    MemoryStore store;
    FakeDeviceClock device{{}, "en"};
    Engine engine{store, device};
    Scene& scene = engine.newScene();
    Node& back = scene.create("back");
    back.setPosition({0, 3.5f, 0});
    // The starting order of -7 has to be replaced by the computed one, (40 - 3.5) * 100 = 3650.
    // The tree at y 3 gets 3700, and the higher order puts it in front.
    auto& b = back.add<Sprite>("svg:tree_round", -7);
    b.layer = "canvas";
    back.add<OderCayRung>();
    Node& front = scene.create("front");
    front.setPosition({0, 3.f, 0});
    auto& f = front.add<Sprite>("svg:tree_pine");
    front.add<OderCayRung>();
    // The orders are read only after a frame has run, so the components have had their turn to set
    // them.
    engine.frame(1.0 / 60);
    EXPECT_EQ(b.order, 3650);
    EXPECT_EQ(f.order, 3700);
    EXPECT_EQ(b.layer, "canvas"); // the layer is not its business
}

// --- grid lines ----------------------------------------------------------------------------------

TEST(GridDrawing, DrawsEveryCellEdgeOfTheGridThroughItsOwner) {
    MemoryStore store;
    FakeDeviceClock device{{}, "en"};
    Engine engine{store, device};
    Scene& scene = engine.newScene();
    Node& owner = scene.create("owner");
    // The owner is both moved and scaled, so the edges below come out right only if both are
    // applied: the grid point (-1, 0.5) doubled and shifted by (10, 20) is (8, 21).
    owner.setPosition({10, 20, 0});
    owner.setLocalScale({2, 2, 1});
    // Three cells by two, with 100 in cell size making one unit in the grid. The trailing false
    // does not keep gridEdges from returning edges.
    GridFrame frame{&owner, 3, 2, 100, 0.5f, Color::white(), false};
    auto edges = GridLines::gridEdges(frame);
    // (sizeX + 1) lines of sizeZ edges, (sizeZ + 1) lines of sizeX edges.
    EXPECT_EQ(edges.size(), 4u * 2u + 3u * 3u);
    // The first line runs from node (0, 0) along nodeZ: one edge is (-1, 0.5) in the grid, x 2.
    EXPECT_EQ(edges[0].from, (Vec3{10, 20, 0}));
    EXPECT_EQ(edges[0].to, (Vec3{8, 21, 0}));
    // The last edge ends on node (sizeX, sizeZ) = (3, 2): (1, 2.5) in the grid.
    EXPECT_EQ(edges.back().to, (Vec3{12, 25, 0}));
}

// --- the farm built from the layout --------------------------------------------------------------

struct LayoutFarm : ::testing::Test {
    static void SetUpTestSuite() { PictureLibrary::instance().setArtDirectory(kContent + "/art"); }
    // The store and the clock are declared before the engine that is built on them, so they are
    // destroyed after it. They also outlive each rebuild, which is how a value saved in the store
    // reaches the next start.
    MemoryStore store;
    FakeDeviceClock device{{}, "en"};
    std::unique_ptr<Engine> engine;
    FarmScreen screen{kContent};
    // Refers into `screen`, so it has to be declared after it.
    const FarmLayout& L = screen.layout();

    // Builds (or rebuilds: a restart) the farm; `before` runs before the first frame.
    Manager& start(const std::function<void(Scene&)>& before = {}) {
        // The old engine goes before the new one is made. Assigning the new one directly would
        // have both alive for a moment, while the manager is reached through a single static
        // instance.
        engine.reset();
        engine = std::make_unique<Engine>(store, device);
        Scene& scene = screen.build(*engine);
        // The hook runs on the finished scene but ahead of the first frame, so objects it adds
        // take part in that frame like the layout's own.
        if (before) before(scene);
        engine->frame(1.0 / 60);
        // The reference is good until the next start, which destroys the engine this manager
        // belongs to; take the new one from each call.
        return *Manager::instance;
    }
    // Throws for an unknown name, so the test fails with that name instead of going on with a null
    // pointer. Inactive objects are found too, which the expansion test relies on.
    Node& obj(const std::string& name) {
        Node* n = engine->scene().find(name);
        if (!n) throw std::runtime_error("no object " + name);
        return *n;
    }
    Vec3 at(LayoutNode n) { return L.nodeToWorld(n); }
};

// Depth is left out of the comparison: objects may be given a z of their own, as the farmhouse is
// with -4. The tolerance absorbs float rounding.
void expectAt(Node& n, Vec3 p) {
    EXPECT_NEAR(n.position().x, p.x, 1e-4) << n.name();
    EXPECT_NEAR(n.position().y, p.y, 1e-4) << n.name();
}

TEST_F(LayoutFarm, NamedObjectsStandWhereTheLayoutSays) {
    Manager& m = start();
    EXPECT_EQ(m.sizeX, L.grid.sizeX);
    EXPECT_EQ(m.xMax, L.grid.xMax);
    for (const LayoutStructure& s : L.structures) expectAt(obj(s.name), at(s.node));
    for (const LayoutTarget& t : L.targets) expectAt(obj(t.name), at(t.node));
    for (const LayoutObstacle& o : L.obstacles) expectAt(obj(o.name), at(o.node));
    for (const LayoutScenery& s : L.scenery) expectAt(obj(s.name), at(s.node));
    expectAt(obj("Main Camera"), at(L.camera.start));
    // The layout's node positions are the manager's.
    for (const LayoutStructure& s : L.structures) {
        // The way back from world position to node has to give the exact node, so nodeToWorld and
        // the manager's own conversion are held to the same grid.
        Vec2 n = m.FindNodeInMaps(obj(s.name).position());
        EXPECT_EQ(n, (Vec2{float(s.node.x), float(s.node.z)})) << s.name;
        // The footprint the layout reserves is the one the structure marks.
        std::vector<std::pair<int, int>> cells;
        // The lists are compared in order, so the cells are gathered with z running fastest, as
        // footprintCells does for a structure.
        for (int i = 0; i < s.sizeX; ++i)
            for (int j = 0; j < s.sizeZ; ++j) cells.emplace_back(s.node.x + i, s.node.z + j);
        auto* mo = obj(s.name).get<MoveObject>();
        ASSERT_NE(mo, nullptr) << s.name;
        EXPECT_EQ(mo->footprintCells(), cells) << s.name;
    }
    // Scenery and obstacles stand in depth order; obstacles are drawn from their front corner.
    Node& house = obj("NhaChinh");
    // For the farmhouse at y 3.5 this is 3650.
    EXPECT_EQ(house.get<Sprite>()->order, OderCayRung::depthValue(house.position().y));
    EXPECT_EQ(house.position().z, -4.f); // snapped by posNew
    // Mirroring shows as a negative x scale.
    EXPECT_EQ(house.localScale().x, -1.f);
}

TEST_F(LayoutFarm, ObstaclesBlockTheirCellsAndTheRestOfTheLandIsFree) {
    Manager& m = start();
    auto& zone = *obj("NhaChinh").get<ProhibitedZone>();
    // The farmhouse is mirrored: its 3 x 3 cells are the same, found in the other order.
    std::vector<std::pair<int, int>> house;
    for (int j = 46; j <= 48; ++j)
        for (int i = 53; i <= 55; ++i) house.emplace_back(i, j);
    EXPECT_EQ(zone.footprintCells(), house);
    // cellsX and cellsZ are used rather than the raw sizes because mirroring swaps the two axes;
    // the raw sizes would look at the wrong cells of a mirrored obstacle that is not square.
    for (const LayoutObstacle& o : L.obstacles)
        for (int i = 0; i < o.cellsX(); ++i)
            for (int j = 0; j < o.cellsZ(); ++j)
                EXPECT_EQ(m.myArray[o.node.x + i][o.node.z + j], 1) << o.name;
    // The pond blocks cells of the free land; its neighbours and the land beside the path stay free.
    EXPECT_EQ(m.myArray[40][49], 1);
    // The pond covers x 40 to 41 and z 49 to 50, so this is its far corner and (42, 49) below is
    // the first cell past it.
    EXPECT_EQ(m.myArray[41][50], 1);
    EXPECT_EQ(m.myArray[42][49], 0);
    EXPECT_EQ(m.myArray[50][48], 0);
    EXPECT_EQ(m.myArray[49][47], 0);
}

TEST_F(LayoutFarm, AnObstacleInAnOpenedBandIsFreeUntilTheNextStart) {
    store.setInt(keys::level(), 1); // a saved game: structures restore instead of a new game's defaults
    // The block is not part of the layout, so it has to be added again on each start, to a freshly
    // built scene. Its size of 2 by 1 covers (38, 45) and (39, 45), both inside the first band.
    auto addZone = [&](Scene& scene) {
        Node& n = scene.create("Gach", scene.find("VatCan"));
        // A little off its node: it snaps to the cell's lowest corner.
        n.setPosition(at({38, 45}) + Vec3{0.1f, 0.2f, 0});
        n.add<ProhibitedZone>(2, 1);
    };
    Manager& m = start(addZone);
    expectAt(obj("Gach"), at({38, 45}));
    EXPECT_EQ(m.myArray[38][45], 1);
    // Opening the band marks its cells free without regard to the obstacle standing there, so both
    // of its cells turn from 1 to 0 below.
    m.MoMap(); // the first band opens over it
    EXPECT_EQ(m.myArray[38][45], 0);
    EXPECT_EQ(m.myArray[39][45], 0);
    // Records one bought area by hand, so the next start begins with the first band open: xMin
    // goes from 40 to 38. The obstacle then blocks its two cells again, while (38, 44) beside it
    // stays free.
    store.setInt(keys::slmorong(), 1);
    Manager& again = start(addZone);
    EXPECT_EQ(again.xMin, 38);
    EXPECT_EQ(again.myArray[38][45], 1);
    EXPECT_EQ(again.myArray[39][45], 1);
    EXPECT_EQ(again.myArray[38][44], 0);
}

TEST_F(LayoutFarm, ExpansionAreasShowWhatIsBoughtAndWhatComesNext) {
    struct Want {
        int opened;
    };
    // No area bought, some bought, and all of them: the two ends are where "the next area" is the
    // first one or does not exist.
    for (int opened : {0, 3, 20}) {
        // Has to be stored before start, which builds the areas from the saved count.
        store.setInt(keys::slmorong(), opened);
        start();
        Node& map = obj("MapCoSan");
        // Asserted, because the children are taken by index right after.
        ASSERT_EQ(map.childCount(), 5u);
        EXPECT_EQ(map.child(std::size_t{0})->childCount(), 20u);
        EXPECT_EQ(map.child(std::size_t{1})->childCount(), 20u);
        EXPECT_EQ(map.child(std::size_t{2})->childCount(), 21u);
        EXPECT_EQ(map.child(std::size_t{3})->childCount(), 20u);
        EXPECT_EQ(map.child(std::size_t{4})->childCount(), 20u);
        for (int k = 0; k < 20; ++k) {
            const std::string id = std::to_string(k);
            EXPECT_EQ(obj("Unlock" + id).activeSelf(), k < opened) << opened << " " << k;
            EXPECT_EQ(obj("Lock" + id).activeSelf(), k >= opened) << opened << " " << k;
            // Only the next area's sign stands; none once all are bought.
            EXPECT_EQ(obj("MoRong" + id).activeSelf(), k == opened) << opened << " " << k;
            EXPECT_EQ(obj("MuiTen" + id).activeSelf(), k == opened) << opened << " " << k;
            expectAt(obj("MoRong" + id), at(L.expansions[k].sign.node));
        }
        // There is one border more than there are areas, one for each possible count from 0 to 20,
        // so Vien20 is shown when everything is bought although no sign is left.
        for (int k = 0; k <= 20; ++k) EXPECT_EQ(obj("Vien" + std::to_string(k)).activeSelf(), k == opened);
    }
    // Each area's land covers the cells it opens, and the ground tiles leave them to it.
    EXPECT_EQ(obj("Lock0").get<CellTiles>()->centres.size(), 52u);
    // The first band is 2 by 14 cells plus 12 by 2, which makes 52. Each further band has both
    // strips two cells longer and two wide, 8 more cells, so the last has 52 + 152 = 204.
    EXPECT_EQ(obj("Lock19").get<CellTiles>()->centres.size(), 52u + 8u * 19u);
    // The three kinds of ground: a cell that belongs to an expansion gets no picture here, free
    // land gets its grass, and x 53, beyond the xMax of 51, is wild land.
    EXPECT_EQ(groundPicture(L, 38, 45, false), "");
    EXPECT_EQ(groundPicture(L, 45, 45, true), GroundTiles::grassOf(45, 45));
    EXPECT_EQ(groundPicture(L, 53, 45, false), "svg:tile_wild");
}

TEST_F(LayoutFarm, TheGridIsDrawnOnlyBehindItsSwitch) {
    Manager& m = start();
    auto* lines = m.node().get<GridLines>();
    ASSERT_NE(lines, nullptr);
    EXPECT_FALSE(lines->grid().show);
    // The lines read the switch each time grid() is called, so turning it on needs no rebuild.
    m.showGrid = true;
    GridFrame s = lines->grid();
    EXPECT_TRUE(s.show);
    // 59 lines of 58 edges in each direction, 6844 in all.
    EXPECT_EQ(GridLines::gridEdges(s).size(), std::size_t(2 * 59 * 58));
    auto* zoneLines = obj("Ao").get<GridLines>();
    ASSERT_NE(zoneLines, nullptr);
    // Still off although the manager's grid is now shown: each obstacle has a switch of its own.
    EXPECT_FALSE(zoneLines->grid().show);
    obj("Ao").get<ProhibitedZone>()->showGrid = true;
    // The pond's own 2 by 2 cells: three lines of two edges each way, 12 edges.
    EXPECT_EQ(GridLines::gridEdges(zoneLines->grid()).size(), std::size_t(3 * 2 + 3 * 2));
}

} // namespace
