// Reward and harvest effects: rewards credited only when their icon lands, the goods icon, the
// harvest flight's hops to the warehouse, the fruit-tree burst, and the curve they all follow.
#include "core/Catalogues.h"
#include "core/FarmParts.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "core/ObjThuHoach.h"
#include "core/RecieveCoin.h"

#include "assets/StateClips.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Label.h"
#include "platform/render/Sprite.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Build.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace farm;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Steps an engine over an in-memory store one sixtieth of a second at a time and compares node
// positions, store keys and animator clips with values worked out here. The fixture builds the
// scene, and its helpers advance frames and read the HUD and the balances; the effect tests then
// spawn a node through Manager and watch it. The curve tests need neither manager nor engine, and
// the template test instantiates nodes directly. Spawned nodes are destroyed while frames run, so
// a NodeRef, which then turns false, tells when an effect has ended.
constexpr double kFrame = 1.0 / 60;

// Notes where its node stood when it was destroyed.
struct DeathSpot : Component {
    // The vector is held by reference and written during destruction, so it must outlive the node
    // this component sits on.
    explicit DeathSpot(Vec3& out) : out_(out) {}
    void onDestroy() override { out_ = node().position(); }
    Vec3& out_;
};

// Compares axis by axis, so a failure names the axis that is off; the tolerance applies to each
// axis, not to the distance.
void expectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Evaluates the curve separately from sampleQuadratic, so the two can be checked against each
// other. At t = 0.5 the weights are 0.25, 0.5 and 0.25; at t = 1 only p2 is left.
Vec3 bezier(Vec3 p0, Vec3 p1, Vec3 p2, float t) {
    return p0 * ((1 - t) * (1 - t)) + p1 * (2 * (1 - t) * t) + p2 * (t * t);
}

// A farm screen reduced to what the effects touch: a camera looking away from the origin, the
// HUD icons and the warehouse button on the screen canvas "GUI2", and the manager.
class Rewards : public ::testing::Test {
protected:
    // The store and the clock are declared before the engine because its constructor takes them,
    // and members are built in declaration order.
    MemoryStore store;
    FakeDeviceClock device{{}, "vi"};
    Engine engine{store, device};
    Catalogues cat;
    TemplateRegistry templates;
    // The scene owns the camera and the manager; these are plain pointers that SetUp fills in. A
    // test that replaces the manager must point m at the new one.
    Camera* camera = nullptr;
    Manager* m = nullptr;

    // Templates and HUD elements are in place before the manager's first frame, and the tests
    // start after it, with the clock already one frame along.
    void SetUp() override {
        addRewardTemplates(templates, engine);
        Scene& scene = engine.scene();
        Node& cam = scene.create("Main Camera");
        camera = &cam.add<Camera>();
        // Off the origin, so that mixing up world and screen positions shows as a wrong result
        // instead of cancelling out.
        cam.setPosition({1.5f, -0.5f, -10});
        Node& gui = Canvas::createScreen(scene, "GUI2", 10);
        hud(gui, "imgExp", ui::Anchor::TopLeft, {40, -30});
        hud(gui, "imgCoin", ui::Anchor::TopLeft, {300, -30});
        hud(gui, "imgDiamond", ui::Anchor::TopRight, {-300, -30});
        hud(gui, "btnKho", ui::Anchor::BottomRight, {-40, 40});
        m = &scene.create("Manager").add<Manager>(engine, cat, templates);
        engine.frame(kFrame); // the manager starts: a new game's balances
    }

    // Every element gets an animator with the same clip, "imgExp", whatever its own name. A
    // counter that reacted to a landing is therefore recognised by its current clip.
    static void hud(Node& gui, const char* name, ui::Anchor a, Vec2 offset) {
        Node& n = ui::group(gui, name, {80, 80});
        ui::place(n, a, offset);
        StateClips::addTo(n.add<Animator>(), "imgExp");
    }

    // The world point under the centre of a HUD element, worked out from its screen rectangle.
    Vec3 hudWorld(const char* name) {
        // Worked out afresh on every call, so the result is right after the camera has moved too.
        // The element must exist, since the found node is used unchecked.
        RectF r = engine.scene().find(name)->get<UiRect>()->screenRect(camera);
        return camera->screenToWorld({r.x + r.w / 2, r.y + r.h / 2});
    }

    void run(double seconds) {
        // Rounds to whole frames instead of cutting off: 0.4 s is 24 frames even if the division
        // gives slightly less than 24.
        for (long i = std::lround(seconds / kFrame); i > 0; --i) engine.frame(kFrame);
    }
    // Frames until `done` holds (checked after each frame); the number of frames run.
    int runUntil(const std::function<bool()>& done, int maxFrames = 1200) {
        // At least one frame runs before the condition is looked at. The default limit of 1200
        // frames is 20 seconds of game time; reaching it records a failure but lets the test go
        // on.
        for (int i = 1; i <= maxFrames; ++i) {
            engine.frame(kFrame);
            if (done()) return i;
        }
        ADD_FAILURE() << "still waiting after " << maxFrames << " frames";
        return maxFrames;
    }

    // Returns the three balances together, so one comparison also catches a change in a balance
    // the test did not mean to touch.
    std::map<std::string, int> balances() {
        return {{"coin", store.getInt(keys::coin())},
                {"diamond", store.getInt(keys::diamond())},
                {"kinhnghiem", store.getInt(keys::kinhnghiem())}};
    }
    const std::string& clipOf(const char* hudName) {
        return engine.scene().find(hudName)->get<Animator>()->currentClip();
    }
};

// --- The curve ----------------------------------------------------------------------------------

TEST(RewardCurve, FifteenPointsEndingExactlyOnTheTargetInTheSameStorage) {
    const Vec3 p0{0.3f, -1.7f, 0}, p1{-2.5f, 2.1f, 0}, p2{-7.77f, 4.31f, 0};
    std::vector<Vec3> pts;
    sampleQuadratic(p0, p1, p2, 15, pts);
    ASSERT_EQ(pts.size(), 15u);
    EXPECT_EQ(pts.back(), p2); // exactly, since landings compare with it
    // Point k lies at t = k / 15 and is stored at index k - 1. The list therefore starts one step
    // along the curve, at t = 1/15, and leaves out p0 itself.
    for (int k : {1, 7, 14}) expectNear(pts[static_cast<std::size_t>(k - 1)], bezier(p0, p1, p2, k / 15.f));
    const Vec3* storage = pts.data();
    sampleQuadratic(p2, p1, p0, 15, pts);
    EXPECT_EQ(pts.data(), storage); // re-sampling every frame allocates nothing
    EXPECT_EQ(pts.back(), p0);
    // A count of zero is refused with an exception, since there would be no last point to land on.
    EXPECT_THROW(sampleQuadratic(p0, p1, p2, 0, pts), std::invalid_argument);
}

TEST(RewardCurve, FollowingStepsAtMostTheSpeedAndAdvancesOnlyWithinReach) {
    FrameClock clock;
    Scheduler scheduler(clock);
    Scene scene(clock, scheduler);
    Node& mover = scene.create("mover");
    const std::vector<Vec3> pts{{1, 0, 0}, {1, 1, 0}};
    int index = 0;
    // The mover starts 1 unit away and may go 0.5. The 0.5 still left is more than the reach of
    // 0.1, so the index stays.
    followCurve(mover, pts, index, 0.5f, 0.1f); // halfway to point 0
    expectNear(mover.position(), {0.5f, 0, 0});
    EXPECT_EQ(index, 0);
    followCurve(mover, pts, index, 0.45f, 0.1f); // 0.05 short: within reach, on to point 1
    expectNear(mover.position(), {0.95f, 0, 0});
    EXPECT_EQ(index, 1);
    // The step of 5 is longer than the roughly 1.001 units left, so the move is cut short at the
    // point. The index must not run past the end of the list.
    followCurve(mover, pts, index, 5.f, 0.1f); // lands on the last point and stays on it
    EXPECT_EQ(mover.position(), pts.back());
    EXPECT_EQ(index, 1);
}

// --- Flying rewards -------------------------------------------------------------------------------

struct FlightCase {
    const char* name;
    // A plain function pointer, which the table's lambdas convert to because they capture nothing.
    void (*fly)(Manager&, int, Vec2);
    // Expected in RecieveCoin::id, and also the number that picks the ledger key through
    // keys::dangbay.
    int kind;
    // Used both as the store key and as the key into balances(), so its spelling must match in
    // both places.
    const char* balance;
    const char* target;
    const char* picture;
    const char* control; // child of iconFly the curve bends through
};

// The two counters anchored at the top left bend through pointerLeft, and the one at the top right
// through pointerRight.
const FlightCase kFlights[] = {
    {"exp", [](Manager& m, int n, Vec2 p) { m.IconFlyExp(n, p); }, 0, "kinhnghiem", "imgExp",
     "svg:star_level", "pointerLeft"},
    {"coin", [](Manager& m, int n, Vec2 p) { m.IconFlyCoin(n, p); }, 1, "coin", "imgCoin", "svg:badge_coin",
     "pointerLeft"},
    {"diamond", [](Manager& m, int n, Vec2 p) { m.IconFlyDiamond(n, p); }, 2, "diamond", "imgDiamond",
     "svg:badge_diamond", "pointerRight"},
};

// Joins the fixture with the table rows, so every row gets a fresh store, scene and manager.
class FlyingReward : public Rewards, public ::testing::WithParamInterface<FlightCase> {};

// Follows one icon from creation through the wait and the flight to its landing, then runs on for
// a second to catch a late or repeated credit.
TEST_P(FlyingReward, CreditsItsAmountOnceWhenItLandsOnItsCounter) {
    const FlightCase& c = GetParam();
    const Vec2 from{-2.f, -1.f};
    auto before = balances();
    c.fly(*m, 7, from);
    Node* icon = engine.scene().find("iconFly");
    ASSERT_NE(icon, nullptr);
    // The raw icon pointer is good only until the landing destroys the node; this reference is
    // what tells the wait loop that it has gone.
    NodeRef iconRef(icon);
    auto* rc = icon->get<RecieveCoin>();
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->id, c.kind);
    EXPECT_EQ(rc->numberCoin, 7);
    expectNear(icon->position(), {from.x, from.y, 0});

    // The picture, the label and the curve are checked after this frame, once the new component
    // has had its first turn.
    engine.frame(kFrame);
    Node* coin = icon->child(std::size_t{0});
    EXPECT_TRUE(coin->activeSelf());
    EXPECT_EQ(coin->child(std::size_t{0})->get<Sprite>()->picture, c.picture);
    EXPECT_EQ(rc->NumberCoinText->text, "x7");
    // Aimed at its own counter, bending through its own control point.
    EXPECT_EQ(rc->positionCoin.size(), 15u);
    expectNear(rc->positionCoin.back(), hudWorld(c.target));
    // The first sample is 1/15 of the way from the icon, through the control child, to the
    // counter, so a wrong start or control point shows here.
    expectNear(rc->positionCoin.front(),
               bezier(icon->position(), icon->child(c.control)->position(), hudWorld(c.target), 1 / 15.f));

    EXPECT_EQ(store.getInt(keys::dangbay(c.kind)), 7) << "held in the saved ledger while it flies";
    run(0.4); // 0.45 s after creation: still waiting where it was earned
    EXPECT_FALSE(rc->isRun);
    EXPECT_EQ(coin->position(), icon->position());
    run(0.1);
    EXPECT_TRUE(rc->isRun);

    std::vector<int> seen;
    // The balance is noted before the icon is checked, so the last entry belongs to the very frame
    // in which the icon vanished.
    runUntil([&] {
        seen.push_back(store.getInt(c.balance));
        return !iconRef;
    });
    // Unchanged in every frame of the flight, raised by the amount in the frame it lands.
    ASSERT_GE(seen.size(), 2u);
    // All entries but the last must equal the old balance. The size check above keeps this from
    // passing on an empty flight.
    EXPECT_EQ(std::count(seen.begin(), seen.end() - 1, before[c.balance]), std::ssize(seen) - 1);
    EXPECT_EQ(seen.back(), before[c.balance] + 7);
    EXPECT_FALSE(store.has(keys::dangbay(c.kind))) << "off the ledger in the frame it landed";
    run(1.0);
    auto after = balances();
    // Taking the credited 7 off again lets the whole map be compared, which also proves that the
    // other two balances did not move.
    after[c.balance] -= 7;
    EXPECT_EQ(after, before);
    // Only the counter that was hit plays the clip; the other two still report an empty clip name.
    for (const char* hudName : {"imgExp", "imgCoin", "imgDiamond"})
        EXPECT_EQ(clipOf(hudName), hudName == std::string(c.target) ? "imgExp" : "") << hudName;
}

// The row's name becomes the test's suffix, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, FlyingReward, ::testing::ValuesIn(kFlights),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rewards, AFlightSpeedsUpByTwoEveryThreeTenthsOfASecond) {
    m->IconFlyCoin(1, {-2, -1});
    auto* rc = engine.scene().find("iconFly")->get<RecieveCoin>();
    std::vector<float> speeds;
    for (double t : {0.45, 0.55, 0.85, 1.15, 1.45}) { // between the steps at 0.5 + 0.3 k
        // Each target is a time on the engine's clock, so rounding to whole frames does not add up
        // from one sample to the next.
        run(t - engine.clock().time());
        speeds.push_back(rc->speed);
    }
    EXPECT_THAT(speeds, ElementsAre(2, 2, 4, 6, 8));
}

TEST_F(Rewards, TwoIconsEachCreditTheirOwnAmount) {
    m->IconFlyExp(2, {-1, 0});
    m->IconFlyExp(3, {2, -2});
    auto icons = engine.scene().findComponents<RecieveCoin>();
    ASSERT_EQ(icons.size(), 2u);
    // The components die with their nodes on landing, so the wait goes through references and not
    // through the pointers in the list.
    NodeRef a(icons[0]->node()), b(icons[1]->node());
    runUntil([&] { return !a && !b; });
    // The amounts differ on purpose: crediting one icon twice in place of the other would give 4
    // or 6 instead of 5.
    EXPECT_EQ(store.getInt(keys::kinhnghiem()), 5);
}

TEST_F(Rewards, TheCurveFollowsTheHudWhenTheCameraMoves) {
    m->IconFlyDiamond(4, {0, 0});
    NodeRef icon(engine.scene().find("iconFly"));
    auto* rc = icon->get<RecieveCoin>();
    // Long enough for the wait to be over, so the camera moves while the icon is in flight.
    run(0.7);
    const Vec3 before = rc->positionCoin.back();
    camera->node().setPosition({-3, 2, -10});
    engine.frame(kFrame);
    expectNear(rc->positionCoin.back(), hudWorld("imgDiamond"));
    // The camera shifts by (-4.5, 2.5), about 5.1 units, and the target has to shift with it. The
    // bound of 4 rules out a curve kept from before the move.
    EXPECT_GT((rc->positionCoin.back() - before).length(), 4.f);
    runUntil([&] { return !icon; });
    EXPECT_EQ(store.getInt(keys::diamond()), 24); // a new game's 20 and the 4 that landed
}

TEST_F(Rewards, AnIconThatNeverLandsIsCreditedOnceAtTheNextStart) {
    auto before = balances();
    m->IconFlyCoin(100, {0, 0});
    m->IconFlyCoin(5, {1, 0});
    m->IconFlyDiamond(3, {0, 1});
    run(0.7);
    for (RecieveCoin* rc : engine.scene().findComponents<RecieveCoin>())
        engine.scene().destroy(rc->node()); // the game closed mid-flight
    // Longer than a flight needs to begin, to show that a destroyed icon does not credit anything
    // later.
    run(3);
    EXPECT_EQ(balances(), before) << "nothing landed in this run";
    // Flights of the same kind add up under one key: 100 + 5.
    EXPECT_EQ(store.getInt(keys::dangbaycoin()), 105);
    EXPECT_EQ(store.getInt(keys::dangbaydiamond()), 3);

    // The next start of a saved game credits the ledger through the usual credits and clears it.
    auto startAgain = [&] {
        // The store stays while the manager is replaced, so the new one finds a saved game with a
        // filled ledger. The frame gives it its start.
        engine.scene().destroy(m->node());
        m = &engine.scene().create("Manager").add<Manager>(engine, cat, templates);
        engine.frame(kFrame);
    };
    startAgain();
    EXPECT_EQ(store.getInt(keys::coin()), before["coin"] + 105);
    EXPECT_EQ(store.getInt(keys::diamond()), before["diamond"] + 3);
    EXPECT_FALSE(store.has(keys::dangbaycoin()));
    EXPECT_FALSE(store.has(keys::dangbaydiamond()));
    // The ledger was cleared by the first restart, so a second one must find nothing more to
    // credit.
    startAgain();
    EXPECT_EQ(store.getInt(keys::coin()), before["coin"] + 105) << "credited once";
}

TEST_F(Rewards, AFlightWithoutItsKindOrCounterIsAFaultOfTheGame) {
    struct Case {
        int kind;
        const char* removeHud;
        const char* message;
    };
    // The row that removes the counter comes last, because the counter is not put back for later
    // rows.
    const Case cases[] = {
        {3, nullptr, "kind 3"}, {-1, nullptr, "kind -1"}, {2, "imgDiamond", "\"imgDiamond\""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        if (c.removeHud) engine.scene().destroy(*engine.scene().find(c.removeHud));
        // Created directly, not through an IconFly method, so that the kind can be set by hand
        // before the component's first frame.
        Node& n = m->create("iconFly", "iconFly", nullptr, {0, 0, 0});
        n.get<RecieveCoin>()->id = c.kind;
        try {
            engine.frame(kFrame);
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error& e) { EXPECT_THAT(e.what(), HasSubstr(c.message)); }
        // The faulty icon goes before the next row. The frame after it is outside the try block,
        // so an error still being raised would fail the test.
        engine.scene().destroy(n);
        engine.frame(kFrame);
    }
}

// --- Goods icon and fruit-tree burst ---------------------------------------------------------------

TEST_F(Rewards, AGoodsIconShowsItsPictureForOneSecondAndChangesNoCounter) {
    auto before = balances();
    m->IconFlyVP({1, 2}, "emoji:🥚");
    NodeRef icon(engine.scene().find("iconVpThuHoach"));
    ASSERT_TRUE(icon);
    expectNear(icon->position(), {1, 2, 0});
    EXPECT_EQ(icon->child(std::size_t{0})->get<Sprite>()->picture, "emoji:🥚");
    // 54 frames leave the icon alive and 12 more, 1.1 s in all, see it gone, which puts its end
    // around the one-second mark.
    run(0.9);
    EXPECT_TRUE(icon);
    run(0.2);
    EXPECT_FALSE(icon);
    EXPECT_EQ(balances(), before);
}

TEST_F(Rewards, AFruitTreeBurstTakesTheTreesColourAndOrderAndGoesAfterFourSeconds) {
    // The first position places the burst node and the second its emitter child; the last two
    // arguments are the tint and the drawing order.
    m->IconTHuHoachCayLauNam({1, 1, 0}, {1.5f, 2.5f, 0}, "#e0473a", 42);
    NodeRef burst(engine.scene().find("obThuHoachCLN"));
    ASSERT_TRUE(burst);
    Node* fx = burst->child(std::size_t{0});
    expectNear(burst->position(), {1, 1, 0});
    expectNear(fx->position(), {1.5f, 2.5f, 0});
    EXPECT_EQ(fx->get<ParticleEmitter>()->settings.tint, Color::rgb(0xe0, 0x47, 0x3a));
    EXPECT_EQ(fx->get<ParticleEmitter>()->order, 42);
    // The nested emitter must get the order too, or its particles would be drawn at a different
    // depth from its parent's.
    EXPECT_EQ(fx->child(std::size_t{0})->get<ParticleEmitter>()->order, 42);
    engine.frame(kFrame);
    EXPECT_GT(fx->get<ParticleEmitter>()->alive(), 0u); // it burst
    // With the frame above this makes 229 frames, about 3.82 s; the next 18 bring it to about 4.12
    // s, past the four-second end.
    run(3.8);
    EXPECT_TRUE(burst);
    run(0.3);
    EXPECT_FALSE(burst);
}

// --- The harvest flight ------------------------------------------------------------------------------

TEST_F(Rewards, AHarvestHopsThreeTimesAndEndsOnTheWarehouseButton) {
    m->sinhHieuUngThuHoach({2, 1, 0}, "emoji:🌽");
    NodeRef fxRef(engine.scene().find("hieuUngThuHoach"));
    ASSERT_TRUE(fxRef);
    auto* fly = fxRef->get<ObjThuHoach>();
    Node* obj = fxRef->child(std::size_t{0});
    EXPECT_EQ(obj->get<Sprite>()->picture, "emoji:🌽");
    // Copied before the first frame, because the waypoint nodes are destroyed as the flight passes
    // them.
    std::vector<Vec3> waypoints;
    for (const NodeRef* w : {&fly->pos1, &fly->pos2, &fly->pos3}) waypoints.push_back((*w)->position());

    // What each hop looked like when it began.
    struct Hop {
        int move;
        float speed;
        bool pausedNow;
        bool wobbling;
        int waypointsLeft;
    };
    std::vector<Hop> hops;
    std::vector<Vec3> lastPoints;
    Vec3 lastObj;
    // The picture is gone by the time the test can look, so its last position has to be noted
    // during destruction.
    obj->add<DeathSpot>(lastObj);
    int frames = runUntil([&] {
        // Checked first, since fly and obj point into nodes that no longer exist once the effect
        // has gone.
        if (!fxRef) return true;
        // Takes one snapshot per hop, in the first frame where move has a new value; later frames
        // of the same hop add nothing.
        if (hops.empty() || hops.back().move != fly->move) {
            int left = 0;
            for (const NodeRef* w : {&fly->pos1, &fly->pos2, &fly->pos3}) left += static_cast<bool>(*w);
            hops.push_back({fly->move, fly->speed, fly->checkMove, obj->get<Animator>()->isPlaying(), left});
            // The curve's last point is where this hop is heading, kept for comparison with the
            // copied waypoints.
            lastPoints.push_back(fly->positionCoin.back());
        }
        return false;
    });
    EXPECT_GT(frames, 1);
    // Must stop the test on failure, because the loop below indexes four entries without checking.
    ASSERT_EQ(hops.size(), 4u);
    const int wantMove[] = {0, 1, 2, 3};
    const float wantSpeed[] = {8, 4, 6, 8};
    const bool wantPause[] = {false, false, true, true};
    const bool wantWobble[] = {false, true, true, false};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hops[static_cast<std::size_t>(i)].move, wantMove[i]);
        EXPECT_EQ(hops[static_cast<std::size_t>(i)].speed, wantSpeed[i]);
        EXPECT_EQ(hops[static_cast<std::size_t>(i)].pausedNow, wantPause[i]);
        EXPECT_EQ(hops[static_cast<std::size_t>(i)].wobbling, wantWobble[i]);
        EXPECT_EQ(hops[static_cast<std::size_t>(i)].waypointsLeft, 3 - i); // each destroyed once passed
        // Hops 0 to 2 end on a waypoint; the fourth has none and is compared with the button
        // further down.
        if (i < 3)
            expectNear(lastPoints[static_cast<std::size_t>(i)], waypoints[static_cast<std::size_t>(i)]);
    }
    // The last hop aims at the warehouse button's world point and the effect goes on arrival.
    expectNear(lastPoints[3], hudWorld("btnKho"));
    // Looser than the other comparisons: the effect may end when the picture is close to the
    // button, not exactly on it.
    EXPECT_LT((lastObj - hudWorld("btnKho")).length(), 0.1f);
    EXPECT_FALSE(fxRef);
    // A "+1" rises from the button on the HUD, over it, and goes.
    Node* plus = engine.scene().find(ObjThuHoach::kLandedLabel);
    ASSERT_NE(plus, nullptr);
    Node* kho = engine.scene().find("btnKho");
    // Sharing the button's parent is also what makes the two local heights below comparable.
    EXPECT_EQ(plus->parent(), kho->parent());
    EXPECT_EQ(plus->get<Label>()->text, "+1");
    EXPECT_GT(plus->localPosition().y, kho->localPosition().y);
    for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60);
    EXPECT_EQ(engine.scene().find(ObjThuHoach::kLandedLabel), nullptr);
}

TEST_F(Rewards, AHarvestWithoutAWarehouseButtonIsAFaultOfTheGame) {
    engine.scene().destroy(*engine.scene().find("btnKho"));
    // Launching must succeed without the button; the error is expected only from the frame that
    // follows.
    m->sinhHieuUngThuHoach({0, 0, 0}, "emoji:🌽");
    EXPECT_THROW(engine.frame(kFrame), std::logic_error);
}

// --- Templates ---------------------------------------------------------------------------------------

TEST_F(Rewards, EveryRewardTemplateHasTheChildrenTheGameAddresses) {
    // The match is exact and in order, so a template added to addRewardTemplates has to be listed
    // here as well.
    EXPECT_THAT(templates.names(),
                ElementsAre("hieuUngThuHoach", "iconFly", "iconVpThuHoach", "obThuHoachCLN"));
    Scene& scene = engine.scene();
    // Bypasses the manager and runs no frames, so the checks see the values the template itself
    // sets.
    auto make = [&](const char* name) -> Node& {
        return instantiate(scene, *templates.get(name), name, nullptr);
    };

    Node& fly = make("iconFly");
    auto* rc = fly.get<RecieveCoin>();
    ASSERT_NE(rc, nullptr);
    // The references must lead to this instance's own children, in the child order that the flight
    // tests index by number.
    EXPECT_EQ(rc->Coin.get(), fly.child(std::size_t{0}));
    EXPECT_NE(fly.findPath("0/0")->get<Sprite>(), nullptr);
    EXPECT_EQ(rc->pointerRight.get(), fly.child(std::size_t{1}));
    EXPECT_EQ(rc->pointerLeft.get(), fly.child(std::size_t{2}));
    EXPECT_TRUE(rc->NumberCoinText && rc->NumberCoinText->node().isDescendantOf(*fly.child(std::size_t{0})));
    EXPECT_EQ(rc->numberPointsCoin, 15);
    EXPECT_EQ(rc->speed, 2);

    Node& harvest = make("hieuUngThuHoach");
    auto* oth = harvest.get<ObjThuHoach>();
    ASSERT_NE(oth, nullptr);
    // Stops the test unless there are exactly seven children, as the loop below indexes all of
    // them.
    ASSERT_EQ(harvest.childCount(), 7u);
    const NodeRef* parts[] = {&oth->obj,           &oth->pos1,          &oth->pos2,         &oth->pos3,
                              &oth->pointerRight1, &oth->pointerRight2, &oth->pointerRight3};
    // Ties the order of the children to the fields: the flying picture first, then three
    // waypoints, then three control points.
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(parts[i]->get(), harvest.child(i)) << i;
    EXPECT_NE(harvest.child(std::size_t{0})->get<Sprite>(), nullptr);
    EXPECT_TRUE(harvest.child(std::size_t{0})->get<Animator>()->hasClip("thuHoachVp"));
    // The same speed that the harvest test sees on the first hop.
    EXPECT_EQ(oth->speed, 8);
    EXPECT_EQ(oth->numberPointsCoin, 15);

    EXPECT_NE(make("iconVpThuHoach").child(std::size_t{0})->get<Sprite>(), nullptr);
    Node& burst = make("obThuHoachCLN");
    EXPECT_NE(burst.child(std::size_t{0})->get<ParticleEmitter>(), nullptr);
    // The inner emitter sits under the first one; the burst test expects the tree's order on both.
    EXPECT_NE(burst.findPath("0/0")->get<ParticleEmitter>(), nullptr);
}

} // namespace
