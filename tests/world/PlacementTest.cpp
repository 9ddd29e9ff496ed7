// Placing, picking up, dragging, mirroring, confirming and cancelling structures on the real farm
// screen, driven through the engine's pointer router, and the draw order they take.
#include "core/Keys.h"
#include "core/Manager.h"
#include "core/Progress.h"
#include "game/FarmScreen.h"
#include "platform/engine/Engine.h"
#include "platform/input/HitArea.h"
#include "platform/input/InputEvent.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/Camera.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/Sprite.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Scene.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Button.h"
#include "support/FarmTest.h"
#include "world/ButtonMoDat.h"
#include "world/DialogMove.h"
#include "world/FootprintTiles.h"
#include "world/MoveObject.h"
#include "world/StructureId.h"
#include "world/WorldParts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace farm;
using namespace farm::testing;

namespace {

using Cells = std::set<std::pair<int, int>>;

// --- depth values ----------------------------------------------------------------------------------

struct DepthCase {
    // Height given to depthValue and the sorting number expected back. The pairs fit 100 * (40 -
    // y), so 39.5 gives 50 and -46 gives 8600.
    float y;
    int d;
};
class DepthValue : public ::testing::TestWithParam<DepthCase> {};
TEST_P(DepthValue, RoundsHalfToEven) {
    EXPECT_EQ(MoveObject::depthValue(GetParam().y), GetParam().d) << "y = " << GetParam().y;
}
// The heights close to 40 sit on the rounding ties: 39.995 is about half a step and goes down to
// 0, while 39.985 is about one and a half steps and goes up to 2. Rounding halves upwards would
// turn the first into 1.
INSTANTIATE_TEST_SUITE_P(Heights, DepthValue,
                         ::testing::Values(DepthCase{39.5f, 50}, DepthCase{38.004f, 200},
                                           DepthCase{39.995f, 0}, DepthCase{39.985f, 2},
                                           DepthCase{-46.f, 8600}, DepthCase{40.f, 0}));

TEST(DepthValueOrder, TheLowerOfTwoNearStructuresIsDrawnInFront) {
    // A larger number is drawn later, hence in front. A hundredth of a unit is one step here, 4301
    // against 4300, so structures that close still get different numbers.
    EXPECT_GT(MoveObject::depthValue(-3.01f), MoveObject::depthValue(-3.0f));
}

// --- the farm --------------------------------------------------------------------------------------

struct Farm : FarmTest {
    // gtest makes a new fixture for each test, so this starts at 0 every time.
    int dailyBonus = 0;

    void SetUp() override {
        // The key is removed after the build, so the farm comes up with whatever the store held.
        // Tests about a tutorial step set the key again themselves.
        build();
        // Out of the tutorial, so long presses pick up.
        store.remove(keys::huongdan());
        if (Manager::instance) Manager::instance->UnlockCam();
    }

    // The daily bonus, as a listener of placement's news; building again is a restart.
    void afterBuild() override {
        // The listener hangs on a node of the scene, so it has to be made again for each built
        // scene, which is why the subscription sits here and not in SetUp.
        engine.news().subscribe<progress::DailyBonusWanted>(
            engine.scene().create("LaterPanels"),
            [this](const progress::DailyBonusWanted&) { ++dailyBonus; });
    }

    // Dereferences without a check, so the name must belong to a node with a MoveObject. A test
    // that expects none asks the node itself and compares with nullptr.
    MoveObject& mo(const std::string& name) { return *obj(name).get<MoveObject>(); }
    // Where a press on the structure lands: the middle of its footprint (its anchor, child 0).
    Vec3 grip(const std::string& name) { return obj(name).child(std::size_t{0})->position(); }
    // Leaves the pointer held, so the caller must post the PointerUp. A hold of 0.7 is past the
    // pick-up delay; the 0.4 used by the early-release test is not.
    void longPress(const std::string& name) {
        post(InputEvent::Type::PointerDown, screenOf(grip(name)));
        step(0.7);
    }
    // Drags the held pointer by whole cells (nodeX, nodeZ) from the grip of the press.
    void dragBy(Vec3 from, int dx, int dz) {
        // A little inside the cell, clear of its corner.
        Vec3 to = from + Vec3{static_cast<float>(dx - dz), 0.5f * static_cast<float>(dx + dz) + 0.1f, 0};
        // Through a few steps, as a finger moves.
        for (int k = 1; k <= 4; ++k) {
            // Runs through 0.25, 0.5, 0.75 and 1, so the last move lands on the target itself. One
            // cell along x is (1, 0.5) in world units and one along z is (-1, 0.5), so a drag by
            // (1, 3) ends at (-2, 2.1) from the start.
            float t = static_cast<float>(k) / 4.f;
            post(InputEvent::Type::PointerMove, screenOf(from + (to - from) * t));
        }
    }
    // The cell comes back as floats and is cut to integers, so it can be compared exactly and used
    // as an index in code().
    std::pair<int, int> nodeOf(const std::string& name) {
        Vec2 n = manager().FindNodeInMaps(obj(name).position());
        return {static_cast<int>(n.x), static_cast<int>(n.y)};
    }
    // A set, so the comparisons don't depend on the order in which footprintCells lists the block.
    Cells cellsOf(const std::string& name) {
        auto v = mo(name).footprintCells();
        return {v.begin(), v.end()};
    }
    // In these tests 1 is a cell held by a structure and 0 is free land. The index isn't checked,
    // so the cell must lie on the map.
    int code(std::pair<int, int> c) { return manager().myArray[c.first][c.second]; }
    Vec3 nodeWorld(int x, int z) {
        return manager().nodeToWorld(static_cast<float>(x), static_cast<float>(z));
    }
    // The panel's buttons are reached by child index: 0/0 is Yes, 0/1 is No and 0/2 mirrors.
    // Reordering the children breaks the taps in these tests.
    Button& yesButton() { return *engine.scene().findPath("DialogMove/0/0")->get<Button>(); }
    bool panelOpen() { return DialogMove::instance->isOpen(); }
    Color tintOf(const std::string& name) { return mo(name).overlay()->get<FootprintTiles>()->tint; }
    // A bought structure, as the shop hands it over: made at a world point, then picked up.
    MoveObject& buy(const std::string& templateName, const std::string& name, const char* parent, Vec3 at) {
        // On return the purchase is still pending: nothing is charged, saved or marked until
        // btnYes. After btnNo the node is destroyed, so the returned reference must not be used
        // again.
        Node& n = manager().create(templateName, name, engine.scene().find(parent), at);
        n.get<MoveObject>()->BeginMove();
        step();
        return *n.get<MoveObject>();
    }
    // A snapshot of the layer and order of a structure's sprites, taken before a lift and compared
    // after a cancel to show that the draw order came back whole.
    struct Orders {
        std::vector<std::pair<std::string, int>> layerOrder;
        bool operator==(const Orders&) const = default;
    };
    Orders ordersOf(const std::string& name) {
        Orders o;
        engine.scene().walk(obj(name), true, [&](Node& n) {
            // Nodes without a Sprite add nothing, so entry 0 is the first sprite the walk meets.
            // Two snapshots match only if the tree is walked in the same order both times.
            if (auto* s = n.get<Sprite>()) o.layerOrder.emplace_back(s->layer, s->order);
            return true;
        });
        return o;
    }
};

TEST_F(Farm, LayoutStructuresSaveTheirPlaceOnTheFirstRunAndMarkTheirCells) {
    for (const char* name : kLayoutStructures) {
        Vec3 p = obj(name).position();
        EXPECT_FLOAT_EQ(store.getFloat(keys::x(name)), p.x) << name;
        EXPECT_FLOAT_EQ(store.getFloat(keys::y(name)), p.y) << name;
        // 1 is the unmirrored state and 2 the mirrored one.
        EXPECT_EQ(store.getInt(keys::quay(name)), 1) << name;
        for (auto c : cellsOf(name)) EXPECT_EQ(code(c), 1) << name;
        EXPECT_FALSE(mo(name).overlay()->activeSelf()) << name;
    }
    EXPECT_EQ(cellsOf("odat0"), (Cells{{44, 45}}));
    EXPECT_EQ(cellsOf("NhaMayBot"), (Cells{{41, 46}, {42, 46}, {41, 47}, {42, 47}}));
    // A free cell as a control: a map marked all over with 1 would pass the checks above.
    EXPECT_EQ(code({47, 47}), 0);
}

TEST_F(Farm, ASavedPositionIsTakenAndSnappedToItsCellCorner) {
    Vec3 corner = nodeWorld(48, 48);
    // The offset (0.3, 0.4) is 0.55 of a cell along x and 0.25 along z, so the point is off the
    // corner but still inside cell (48, 48).
    store.setFloat(keys::x("odat2"), corner.x + 0.3f);
    store.setFloat(keys::y("odat2"), corner.y + 0.4f);
    // Saved places are read while the farm is built, so the values must be in the store before
    // this call.
    build();
    EXPECT_EQ(nodeOf("odat2"), (std::pair{48, 48}));
    EXPECT_FLOAT_EQ(obj("odat2").position().x, corner.x);
    EXPECT_FLOAT_EQ(obj("odat2").position().y, corner.y);
    EXPECT_EQ(code({48, 48}), 1);
    EXPECT_EQ(code({46, 45}), 0); // the layout's place of odat2 stays free
}

struct FootprintCase {
    // Size in cells before mirroring. The expected cells are counted from (48, 48), where the
    // probe is put.
    int sizeX, sizeZ;
    bool mirrored;
    Cells cells;
};
class Footprint : public Farm, public ::testing::WithParamInterface<FootprintCase> {};
TEST_P(Footprint, CoversItsBlockAndMirroringSwapsTheAxes) {
    const auto& c = GetParam();
    Node& n = engine.scene().create("probe", engine.scene().find("MangTrangTri"));
    // The children exist before the MoveObject is added, so it finds them when it is constructed.
    // The first one takes the place of the anchor, child 0.
    engine.scene().create("0", &n);
    engine.scene().create("vung", &n);
    auto& m = n.add<MoveObject>(engine, MoveObject::Loai::trangtri, c.sizeX, c.sizeZ);
    n.setPosition(nodeWorld(48, 48));
    // Mirroring is set through the sign of the x scale alone, with no saved key, so the footprint
    // has to follow the node's scale.
    if (c.mirrored) n.setLocalScale({-1, 1, 1});
    auto v = m.footprintCells();
    EXPECT_EQ((Cells{v.begin(), v.end()}), c.cells);
}
// Mirroring swaps the sizes but keeps the corner: 3 x 2 covers x 48 to 50 and z 48 to 49, and
// mirrored it covers x 48 to 49 and z 48 to 50.
INSTANTIATE_TEST_SUITE_P(
    Blocks, Footprint,
    ::testing::Values(
        FootprintCase{1, 1, false, {{48, 48}}}, FootprintCase{1, 1, true, {{48, 48}}},
        FootprintCase{2, 1, false, {{48, 48}, {49, 48}}}, FootprintCase{2, 1, true, {{48, 48}, {48, 49}}},
        FootprintCase{3, 2, false, {{48, 48}, {49, 48}, {50, 48}, {48, 49}, {49, 49}, {50, 49}}},
        FootprintCase{3, 2, true, {{48, 48}, {48, 49}, {48, 50}, {49, 48}, {49, 49}, {49, 50}}}));

TEST_F(Farm, AMirroredStructureIsMirroredAndMarkedOnLoad) {
    store.setInt(keys::quay("NhaMayBot"), 2);
    build();
    EXPECT_LT(obj("NhaMayBot").localScale().x, 0);
    for (auto c : cellsOf("NhaMayBot")) EXPECT_EQ(code(c), 1);
}

TEST_F(Farm, TheOverlapTestCountsTakenLockedAndOffMapCells) {
    MoveObject& m = mo("NhaMayBot");
    struct Case {
        // Corner cell of the 2 x 2 block. At (50, 50) it reaches 51 and is still free; at (51, 51)
        // it reaches 52 and is refused. At (44, 44) it would cover the plots there.
        int x, z;
        bool overlaps;
    } cases[] = {{48, 48, false}, {50, 50, false}, {51, 51, true},
                 {44, 44, true},  {38, 45, true},  {-3, 45, true}};
    // The factory's own marks are cleared first, or they could count as taken cells.
    m.RemoveArray();
    for (auto c : cases) {
        obj("NhaMayBot").setPosition(nodeWorld(c.x, c.z));
        // The call does more than answer: it also sets the tint and switches the Yes button, which
        // the next two checks read. It must run after each change of position.
        EXPECT_EQ(m.checkTrung(), c.overlaps) << c.x << "," << c.z;
        EXPECT_EQ(tintOf("NhaMayBot"), c.overlaps ? MoveObject::kTintTrung : MoveObject::kTintTrong);
        EXPECT_EQ(yesButton().interactable(), !c.overlaps);
    }
}

TEST_F(Farm, ALongPressPicksUpWithTheFreeLookSinceItsOwnCellsAreFreed) {
    Orders before = ordersOf("odat0");
    longPress("odat0");
    MoveObject& m = mo("odat0");
    EXPECT_TRUE(m.checkMove);
    EXPECT_TRUE(m.checkChangePos);
    // The stored mode is 1 when idle, 2 while a single structure is being moved and 4 in rearrange
    // mode.
    EXPECT_EQ(store.getInt(keys::move()), 2);
    EXPECT_TRUE(panelOpen());
    EXPECT_EQ(DialogMove::instance->tenOB, "odat0");
    // Freeing its own cell is what lets the structure count as placeable where it stands;
    // otherwise it would overlap itself.
    EXPECT_EQ(code({44, 45}), 0);
    EXPECT_TRUE(m.overlay()->activeSelf());
    EXPECT_EQ(tintOf("odat0"), MoveObject::kTintTrong);
    EXPECT_TRUE(yesButton().interactable());
    // The HUD is hidden by squeezing its x scale to 0, so the checks read the scale and not the
    // active flag.
    EXPECT_EQ(obj("GUI2").localScale().x, 0);
    EXPECT_TRUE(engine.camera()->locked);
    EXPECT_EQ(ordersOf("odat0").layerOrder[0], (std::pair<std::string, int>{"canvas", 1}));
    // The children float 0.2 above the cell once the lift is done; the overlay stays down.
    step(0.5);
    EXPECT_NEAR(obj("odat0").child(std::size_t{0})->localPosition().y, 0.5f + MoveObject::kLift, 1e-4);
    EXPECT_NEAR(m.overlay()->localPosition().y, 0.f, 1e-6);
    post(InputEvent::Type::PointerUp, screenOf(grip("odat0")));
    // The camera lock lasts only as long as the finger is down, although the structure stays
    // lifted until Yes or No.
    EXPECT_FALSE(engine.camera()->locked);
    // Cancel: back on its cell with the orders it had.
    DialogMove::instance->btnNo();
    step(0.3);
    EXPECT_EQ(nodeOf("odat0"), (std::pair{44, 45}));
    EXPECT_EQ(code({44, 45}), 1);
    EXPECT_EQ(ordersOf("odat0"), before);
    EXPECT_EQ(store.getInt(keys::move()), 1);
}

TEST_F(Farm, APressReleasedBeforeThePickUpOnlyPlaysTheClickAndNeverLifts) {
    post(InputEvent::Type::PointerDown, screenOf(grip("odat0")));
    step(0.4);
    EXPECT_TRUE(obj("muiTen").activeSelf()); // the press arrow is filling
    post(InputEvent::Type::PointerUp, screenOf(grip("odat0")));
    // Together with the 0.4 before, this passes the pick-up delay, so a lift that was merely late
    // would show up here.
    step(0.5);
    EXPECT_FALSE(mo("odat0").checkMove);
    EXPECT_FALSE(panelOpen());
    EXPECT_FALSE(obj("muiTen").activeSelf());
    EXPECT_EQ(code({44, 45}), 1);
}

TEST_F(Farm, ALongPressThatTravelsPastHalfAUnitAtItsZoomNeverPicksUp) {
    // The finger's travel on the screen counts, at the zoom of the press: the map pans under a
    // moving finger, so the world point under it never moves. 40 pixels are 0.67 world units at
    // the farm's zoom and 0.28 zoomed in all the way.
    struct Case {
        const char* what;
        // Travel counts in world units, so the zoom decides. At size 6, 15 pixels are 0.25 units
        // and still pick up, while 40 are 0.67 and do not. At 2.5, 40 pixels are 0.28 and 200 are
        // about 1.4.
        float orthoSize;
        float travel; // reference pixels
        bool picksUp;
    };
    for (const Case& c :
         {Case{"still", 6, 0, true}, Case{"a jitter past the drag threshold", 6, 15, true},
          Case{"a slow swipe", 6, 40, false}, Case{"the same swipe zoomed in", 2.5f, 40, true},
          Case{"a long slow swipe", 2.5f, 200, false}}) {
        SCOPED_TRACE(c.what);
        engine.camera()->setOrthoSize(c.orthoSize);
        ASSERT_FLOAT_EQ(engine.camera()->orthoSize, c.orthoSize);
        // Taken after the zoom is set, since the same world point lands elsewhere on the screen at
        // another size.
        const Vec2 from = screenOf(grip("odat0"));
        post(InputEvent::Type::PointerDown, from);
        for (int k = 1; k <= 4; ++k)
            post(InputEvent::Type::PointerMove, from + Vec2{c.travel * float(k) / 4, 0});
        step(0.7);
        EXPECT_EQ(mo("odat0").checkMove, c.picksUp);
        EXPECT_EQ(panelOpen(), c.picksUp);
        post(InputEvent::Type::PointerUp, from + Vec2{c.travel, 0});
        // A lifted structure is put back before the next case, so each one starts idle with the
        // cell marked.
        if (c.picksUp) {
            DialogMove::instance->btnNo();
            step(0.3);
        }
        EXPECT_EQ(store.getInt(keys::move()), 1);
        EXPECT_EQ(code({44, 45}), 1);
    }
}

TEST_F(Farm, DragMovesCellByCellAndYesSavesTheNewPlaceAcrossARestart) {
    // Read before the press, because the lift raises the anchor and the drag is measured from the
    // point first pressed.
    Vec3 g = grip("odat0");
    longPress("odat0");
    dragBy(g, 1, 3);
    EXPECT_EQ(nodeOf("odat0"), (std::pair{45, 48}));
    // A held structure is brought forward to z -4 and goes back to 0 once it is placed.
    EXPECT_FLOAT_EQ(obj("odat0").position().z, -4.f);
    // Less than half a cell further does not leave the cell's corner.
    post(InputEvent::Type::PointerMove, screenOf(g + Vec3{-2.f + 0.2f, 2.f + 0.35f, 0}));
    // The extra (0.2, 0.35) is 0.45 of a cell along x and 0.25 along z, both short of the half
    // cell that separates the grip from the edge.
    EXPECT_EQ(nodeOf("odat0"), (std::pair{45, 48}));
    EXPECT_EQ(tintOf("odat0"), MoveObject::kTintTrong);
    // The panel follows the anchor.
    Vec3 a = obj("odat0").child(std::size_t{0})->position();
    EXPECT_FLOAT_EQ(obj("DialogMove").position().x, a.x);
    post(InputEvent::Type::PointerUp, screenOf(g + Vec3{-2.f + 0.2f, 2.f + 0.35f, 0}));
    tap(obj("DialogMove/0/0"));
    step(0.3);
    EXPECT_FALSE(mo("odat0").checkMove);
    EXPECT_FALSE(panelOpen());
    EXPECT_EQ(store.getInt(keys::move()), 1);
    EXPECT_EQ(obj("GUI2").localScale().x, 1);
    EXPECT_EQ(code({45, 48}), 1);
    EXPECT_EQ(code({44, 45}), 0);
    EXPECT_FLOAT_EQ(obj("odat0").position().z, 0.f);
    Vec3 placed = obj("odat0").position();
    EXPECT_FLOAT_EQ(store.getFloat(keys::x("odat0")), placed.x);
    EXPECT_FLOAT_EQ(store.getFloat(keys::y("odat0")), placed.y);
    EXPECT_EQ(store.getInt(keys::slodat()), 6); // a layout plot is never counted
    // The order is worked out from the anchor's height at the new place; the one from before the
    // lift would sort it wrongly against its new neighbours.
    EXPECT_EQ(ordersOf("odat0").layerOrder[0].second,
              MoveObject::depthValue(obj("odat0").child(std::size_t{0})->position().y));
    build();
    EXPECT_EQ(nodeOf("odat0"), (std::pair{45, 48}));
    EXPECT_EQ(code({45, 48}), 1);
    EXPECT_EQ(code({44, 45}), 0);
}

TEST_F(Farm, OntoAnotherStructureYesIsRefusedAndNoRestoresTheOldPlace) {
    Vec3 g = grip("odat0");
    Orders before = ordersOf("odat0");
    longPress("odat0");
    dragBy(g, 1, 0); // onto odat1
    EXPECT_EQ(tintOf("odat0"), MoveObject::kTintTrung);
    EXPECT_FALSE(yesButton().interactable());
    post(InputEvent::Type::PointerUp, screenOf(g));
    tap(obj("DialogMove/0/0")); // refused
    EXPECT_TRUE(mo("odat0").checkMove);
    tap(obj("DialogMove/0/1"));
    step(0.3);
    EXPECT_EQ(nodeOf("odat0"), (std::pair{44, 45}));
    EXPECT_EQ(code({44, 45}), 1);
    // The neighbour's mark must survive: cancelling may not free cells the structure was only
    // hovering over.
    EXPECT_EQ(code({45, 45}), 1);
    EXPECT_EQ(ordersOf("odat0"), before);
    EXPECT_FALSE(mo("odat0").overlay()->activeSelf());
}

TEST_F(Farm, RotatingTwiceRestoresQuayOneAndTheCells) {
    longPress("NhaMayBot");
    post(InputEvent::Type::PointerUp, screenOf(grip("NhaMayBot")));
    tap(obj("DialogMove/0/2"));
    // The mirrored state is stored at the tap itself, before Yes is pressed.
    EXPECT_EQ(store.getInt(keys::quay("NhaMayBot")), 2);
    EXPECT_LT(obj("NhaMayBot").localScale().x, 0);
    tap(obj("DialogMove/0/2"));
    EXPECT_EQ(store.getInt(keys::quay("NhaMayBot")), 1);
    EXPECT_GT(obj("NhaMayBot").localScale().x, 0);
    tap(obj("DialogMove/0/0"));
    // The block is 2 x 2, so swapping its axes gives the same four cells.
    EXPECT_EQ(cellsOf("NhaMayBot"), (Cells{{41, 46}, {42, 46}, {41, 47}, {42, 47}}));
}

TEST_F(Farm, AFactorysFrontPartIsOneAboveItsBodyAndAllOfItLifts) {
    Node& c0 = *obj("NhaMayBot").child(std::size_t{0});
    auto* body = c0.child(std::size_t{0})->get<Sprite>();
    auto* front = c0.child(std::size_t{2})->get<Sprite>();
    EXPECT_EQ(body->order, MoveObject::depthValue(c0.child(std::size_t{0})->position().y));
    // Both parts share one depth, and the extra step keeps the front drawn over the body.
    EXPECT_EQ(front->order, body->order + 1);
    EXPECT_EQ(body->layer, "Default");
    // Frees the cells and lifts by direct calls, without a pointer press.
    mo("NhaMayBot").RemoveArray();
    mo("NhaMayBot").BeginMove();
    EXPECT_EQ(body->layer, "canvas");
    // While lifted the sprites share order 1, so the one-step gap is gone and must be rebuilt on
    // placing.
    EXPECT_EQ(front->order, 1);
    EXPECT_EQ(body->order, 1);
    // A lift followed at once by a confirm lands on the rest height.
    mo("NhaMayBot").btnYes();
    step(0.6);
    // 1.0 is the rest height of the anchor in a 2 x 2 block, against 0.5 for a single cell. A lift
    // still running after the confirm would leave it higher.
    EXPECT_NEAR(c0.localPosition().y, 1.0f, 1e-4);
    EXPECT_EQ(front->order, body->order + 1);
}

struct PurchaseCase {
    std::string templateName, name;
    const char* parent;
    std::string counter;
    int price;
    int orderKind, index; // orderKind 0: no order report
};
// gtest finds this by argument type and uses it to name a failing case in words.
void PrintTo(const PurchaseCase& c, std::ostream* os) {
    *os << c.templateName << " as " << c.name;
}
class Purchase : public Farm, public ::testing::WithParamInterface<PurchaseCase> {};
TEST_P(Purchase, ChargesOnceAndCountsOnTheFirstConfirmation) {
    const auto& c = GetParam();
    // Read before buying, so the checks hold whatever amounts the farm starts with.
    const int coins = store.getInt(keys::coin()), count = store.getInt(c.counter);
    MoveObject& m = buy(c.templateName, c.name, c.parent, nodeWorld(47, 47) + Vec3{0.3f, 0.4f, 0});
    EXPECT_EQ(nodeOf(c.name), (std::pair{47, 47})); // snapped on creation
    EXPECT_TRUE(m.checkMove);
    EXPECT_EQ(store.getInt(keys::move()), 2);
    EXPECT_FALSE(store.has(keys::x(c.name)));
    EXPECT_EQ(code({47, 47}), 0); // nothing marked before the first place
    m.btnYes();
    step();
    EXPECT_EQ(store.getInt(keys::coin()), coins - c.price);
    EXPECT_EQ(store.getInt(c.counter), count + 1);
    EXPECT_TRUE(store.has(keys::x(c.name)));
    EXPECT_EQ(code({47, 47}), 1);
    // Kinds that report do so once, with an amount of 1; the decoration case must report nothing.
    if (c.orderKind)
        EXPECT_EQ(orders, (std::vector<std::tuple<int, int, int>>{{c.orderKind, c.index, 1}}));
    else
        EXPECT_TRUE(orders.empty());
    // Moved again and confirmed: nothing more is charged or counted.
    longPress(c.name);
    post(InputEvent::Type::PointerUp, screenOf(grip(c.name)));
    // Stops here if the second pick-up failed, since the unchanged totals below would then prove
    // nothing.
    ASSERT_TRUE(m.checkMove);
    m.btnYes();
    EXPECT_EQ(store.getInt(keys::coin()), coins - c.price);
    EXPECT_EQ(store.getInt(c.counter), count + 1);
}
// Names end in the kind and a running number from 0, so nhamay10 is the first of kind 1 and is
// counted under slnhamay1.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Purchase,
    ::testing::Values(PurchaseCase{"CayCam", "caylaunam10", "MangCayLauNam", "slcaylaunam1", 600, 2, 1},
                      PurchaseCase{"LoBanhMi", "nhamay10", "MangNhaMay", "slnhamay1", 800, 8, 1},
                      PurchaseCase{"ChuongGa", "chuong10", "MangVatNuoi", "slchuong1", 400, 4, 1},
                      PurchaseCase{"ToOng", "chuong00", "MangVatNuoi", "slchuong0", 300, 4, 0},
                      PurchaseCase{"KhomHoa", "trangtri00", "MangTrangTri", "sltrangtri0", 50, 0, 0}));

TEST_F(Farm, AFirstPlacementIsAnnouncedOnceForTheEntityAbove) {
    std::vector<std::string> placed;
    // The listener sits on the parent node, so the news has to travel up from the structure to
    // reach it.
    engine.news().subscribe<StructureFirstPlaced>(obj("MangVatNuoi"), [&](const StructureFirstPlaced& n) {
        placed.push_back(n.structure ? n.structure->name() : "?");
    });
    MoveObject& m = buy("ToOng", "chuong00", "MangVatNuoi", nodeWorld(48, 48));
    EXPECT_TRUE(obj("chuong00").get<StructureId>()->beehive);
    m.btnYes();
    EXPECT_EQ(placed, std::vector<std::string>{"chuong00"});
    // Moved again later: no purchase completes, nothing is announced.
    m.BeginMove();
    m.btnYes();
    EXPECT_EQ(placed, std::vector<std::string>{"chuong00"});
}

TEST_F(Farm, TheSecondFactoryOfAKindCostsTwiceAndTheThirdThreeTimes) {
    const int coins = store.getInt(keys::coin()) + 10000;
    store.setInt(keys::coin(), coins);
    // Only the counter says that one factory is owned; none is built. The price is the base times
    // the count plus one: 2 * 800 = 1600 now, then 3 * 800 = 2400.
    store.setInt(keys::slnhamay(1), 1);
    buy("LoBanhMi", "nhamay11", "MangNhaMay", nodeWorld(48, 48)).btnYes();
    EXPECT_EQ(store.getInt(keys::coin()), coins - 2 * 800);
    buy("LoBanhMi", "nhamay12", "MangNhaMay", nodeWorld(48, 50)).btnYes();
    EXPECT_EQ(store.getInt(keys::coin()), coins - 2 * 800 - 3 * 800);
    EXPECT_EQ(store.getInt(keys::slnhamay(1)), 3);
}

TEST_F(Farm, CancellingAFreshPurchaseDestroysItWithoutACharge) {
    const int coins = store.getInt(keys::coin());
    buy("ChuongGa", "chuong10", "MangVatNuoi", nodeWorld(48, 48)).btnNo();
    step();
    EXPECT_EQ(engine.scene().find("chuong10"), nullptr);
    EXPECT_EQ(store.getInt(keys::coin()), coins);
    EXPECT_EQ(store.getInt(keys::slchuong(1)), 0);
    // With no saved position left, a restart has nothing to bring the pen back from.
    EXPECT_FALSE(store.has(keys::x("chuong10")));
    EXPECT_EQ(store.getInt(keys::move()), 1);
    EXPECT_FALSE(panelOpen());
    EXPECT_EQ(code({48, 48}), 0);
}

TEST_F(Farm, TutorialStepsOfAPenAdvanceAndPointAtTheNewPen) {
    store.setInt(keys::huongdan(), 7);
    buy("ChuongGa", "chuong10", "MangVatNuoi", nodeWorld(48, 48)).btnYes();
    EXPECT_EQ(store.getInt(keys::huongdan()), 8);
    // Asserted, because the next line dereferences it.
    ASSERT_NE(manager().ob.get(), nullptr);
    EXPECT_FLOAT_EQ(manager().ob->position().x, obj("chuong10").child(std::size_t{0})->position().x);
    store.setInt(keys::huongdan(), 2);
    buy("ChuongGa", "chuong11", "MangVatNuoi", nodeWorld(48, 50)).btnYes();
    EXPECT_EQ(store.getInt(keys::huongdan()), 3);
}

TEST_F(Farm, RearrangeModeMovesStructuresInTurnAndRefusesASecondPickUp) {
    tap(obj("btnFunction"));
    step(0.6);
    tap(obj("btnFunction/0/2"));
    EXPECT_EQ(store.getInt(keys::move()), 4);
    EXPECT_TRUE(obj("btnTick").activeInHierarchy());
    EXPECT_EQ(obj("GUI2").localScale().x, 0);
    // In this mode a plain tap lifts a structure, with no long press.
    tap(screenOf(grip("odat0")));
    EXPECT_TRUE(mo("odat0").checkMove);
    EXPECT_EQ(code({44, 45}), 0);
    tap(screenOf(grip("odat3")));
    EXPECT_FALSE(mo("odat3").checkMove);
    // The refusal comes before any cell is freed, so the second plot keeps its mark.
    EXPECT_EQ(code({44, 44}), 1);
    EXPECT_EQ(DialogMove::instance->tenOB, "odat0");
    tap(obj("btnTick")); // refused while a structure is lifted
    EXPECT_EQ(store.getInt(keys::move()), 4);
    tap(obj("DialogMove/0/0"));
    // Yes ends the move but not the mode; the tick button is what returns it to 1.
    EXPECT_EQ(store.getInt(keys::move()), 4);
    EXPECT_EQ(code({44, 45}), 1);
    tap(screenOf(grip("odat3")));
    EXPECT_TRUE(mo("odat3").checkMove);
    tap(obj("DialogMove/0/1"));
    tap(obj("btnTick"));
    EXPECT_EQ(store.getInt(keys::move()), 1);
    EXPECT_FALSE(obj("btnTick").activeSelf());
    EXPECT_EQ(obj("GUI2").localScale().x, 1);
}

TEST_F(Farm, ANewPlotIsOdat6AndCountsSevenOnYes) {
    tap(obj("btnFunction"));
    step(0.6);
    tap(obj("btnFunction/0/1"));
    // The layout holds odat0 to odat5 and the counter starts at 6, which gives the new plot its
    // number.
    ASSERT_NE(engine.scene().find("odat6"), nullptr);
    EXPECT_EQ(obj("odat6").parent()->name(), "MangOdat");
    EXPECT_TRUE(mo("odat6").checkMove);
    EXPECT_EQ(store.getInt(keys::move()), 2);
    EXPECT_EQ(ButtonMoDat::instance->obj.get(), &obj("odat6"));
    Vec3 g = grip("odat6");
    // The plot is already lifted, so the drag can start at once, without a hold.
    post(InputEvent::Type::PointerDown, screenOf(g));
    dragBy(g, 3, 3); // to free land
    post(InputEvent::Type::PointerUp, screenOf(g));
    // Yes ignores taps over taken land, so this shows that the drag reached a free cell.
    ASSERT_TRUE(yesButton().interactable());
    tap(obj("DialogMove/0/0"));
    EXPECT_EQ(store.getInt(keys::slodat()), 7);
    EXPECT_TRUE(store.has(keys::x("odat6")));
    build();
    // The layout has no odat6, so after a restart it can only come from the store.
    EXPECT_NE(engine.scene().find("odat6"), nullptr);
}

TEST_F(Farm, ANewPlotCancelledLeavesNoTrace) {
    tap(obj("btnFunction"));
    step(0.6);
    tap(obj("btnFunction/0/1"));
    tap(obj("DialogMove/0/1"));
    step();
    EXPECT_EQ(engine.scene().find("odat6"), nullptr);
    EXPECT_EQ(store.getInt(keys::slodat()), 6);
    EXPECT_FALSE(store.has(keys::x("odat6")));
    EXPECT_FALSE(store.has(keys::quay("odat6")));
    EXPECT_EQ(store.getInt(keys::move()), 1);
}

TEST_F(Farm, ANewPlotWhoseNameIsTakenIsRefused) {
    // A bare node is enough to take the name, as it has no MoveObject. The check below finds it
    // still without one, so nothing was built over it.
    engine.scene().create("odat6", engine.scene().find("MangOdat"));
    tap(obj("btnFunction"));
    step(0.6);
    tap(obj("btnFunction/0/1"));
    EXPECT_FALSE(panelOpen());
    EXPECT_EQ(store.getInt(keys::move()), 1);
    EXPECT_EQ(engine.scene().find("odat6")->get<MoveObject>(), nullptr);
    EXPECT_TRUE(structureNameTaken(engine.scene(), "odat0"));
    EXPECT_FALSE(structureNameTaken(engine.scene(), "odat7"));
}

TEST_F(Farm, TheNewPlotOfTutorialStepNineEndsTheTutorial) {
    store.setInt(keys::huongdan(), 9);
    tap(obj("btnFunction"));
    step(0.6);
    tap(obj("btnFunction/0/1"));
    Vec3 g = grip("odat6");
    post(InputEvent::Type::PointerDown, screenOf(g));
    dragBy(g, 3, 3);
    post(InputEvent::Type::PointerUp, screenOf(g));
    tap(obj("DialogMove/0/1")); // No is refused in the tutorial
    EXPECT_TRUE(mo("odat6").checkMove);
    tap(obj("DialogMove/0/0"));
    // Finishing removes the key instead of storing a further step, the same state SetUp uses for a
    // farm past the tutorial.
    EXPECT_FALSE(store.has(keys::huongdan()));
    EXPECT_EQ(dailyBonus, 1);
    EXPECT_EQ(screen->shownNotices().back(), 17);
    step();
    EXPECT_EQ(manager().ob.get(), nullptr);
}

} // namespace
