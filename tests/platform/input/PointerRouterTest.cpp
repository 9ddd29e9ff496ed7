// Pointer routing: interface first, then the topmost hit area, taps versus drags, drag takers,
// camera pans and zoom, hover, and handlers that destroy what they were handed.
#include "platform/input/PointerRouter.h"
#include "platform/input/HitArea.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace farm;

namespace {

// Records every pointer hook it hears as "name:hook".
struct Recorder : Component {
    std::vector<std::string>* log;
    // Not fixed at construction: wantsDrag() reads it on each call, so a test can turn a component
    // into a drag taker in the middle of a press.
    bool drags = false;
    std::function<void()> onClick;
    Recorder(std::vector<std::string>* l, bool takesDrags = false) : log(l), drags(takesDrags) {}
    bool wantsPointer() const override { return true; }
    bool wantsDrag() const override { return drags; }
    void note(const char* what) { log->push_back(node().name() + ":" + what); }
    void onPointerDown(const PointerEvent&) override { note("down"); }
    void onPointerUp(const PointerEvent&) override { note("up"); }
    void onPointerClick(const PointerEvent&) override {
        note("click");
        // Runs after the note because the callback may destroy this node, and note() needs the
        // node's name.
        if (onClick) onClick();
    }
    void onPointerDrag(const PointerEvent&) override { note("drag"); }
    void onPointerEnter(const PointerEvent&) override { note("enter"); }
    void onPointerExit(const PointerEvent&) override { note("exit"); }
};

struct RouterWorld : ::testing::Test {
    FrameClock clock;
    Scheduler sched{clock};
    // Built from the clock and the scheduler above, so the three must stay declared in this order.
    Scene scene{clock, sched};
    PointerRouter router;
    Camera* camera = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        Node& cam = scene.create("cam");
        camera = &cam.add<Camera>();
        camera->orthoSize = 3.6f; // 100 reference pixels a world unit
        camera->minOrthoSize = 1;
        camera->maxOrthoSize = 10;
    }

    // Makes a world node that can be pressed: the sprite's order ranks it among overlapping areas,
    // the hit area gives it an extent, and the recorder logs its hooks.
    Node& worldThing(const std::string& name, Vec3 at, int order, bool drags = false) {
        Node& n = scene.create(name);
        n.setPosition(at);
        n.add<Sprite>("", order);
        n.add<HitArea>(ContactShape::box(1, 1));
        n.add<Recorder>(&log, drags);
        return n;
    }
    Node& uiThing(Node& canvas, const std::string& name, Vec2 centre, Vec2 size) {
        Node& n = scene.create(name, &canvas);
        auto& r = n.add<UiRect>();
        r.sizeDelta = size;
        // Anchored positions count from the middle of the canvas, screen positions from its
        // corner, so a centre of (900, 360) becomes (260, 0).
        r.setAnchoredPosition({centre.x - 640, centre.y - 360});
        n.add<Image>();
        return n;
    }
    void send(InputEvent::Type type, Vec2 at, std::int64_t id = 0) {
        InputEvent e;
        e.type = type;
        e.position = at;
        e.pointerId = id;
        router.handle(e, scene, camera, clock.unscaledTime());
    }
    void down(Vec2 p, std::int64_t id = 0) { send(InputEvent::Type::PointerDown, p, id); }
    void move(Vec2 p, std::int64_t id = 0) { send(InputEvent::Type::PointerMove, p, id); }
    void up(Vec2 p, std::int64_t id = 0) { send(InputEvent::Type::PointerUp, p, id); }
    // Holds for the camera as it stands at the call; after a pan or zoom the same world point has
    // another screen position.
    Vec2 screenOf(Vec3 world) const { return camera->worldToScreen(world); }
};

TEST_F(RouterWorld, ATapReachesTheTopmostHitAreaAndClicks) {
    worldThing("back", {0, 0, 0}, 1);
    worldThing("front", {0.3f, 0, 0}, 5);
    // This is 0.2 from the centre of back and 0.1 from that of front, so inside both boxes; order
    // 5 then beats order 1.
    Vec2 p = screenOf({0.2f, 0, 0});
    down(p);
    up(p);
    // No move came first, so the press itself brings the enter.
    EXPECT_EQ(log, (std::vector<std::string>{"front:enter", "front:down", "front:up", "front:click"}));
}

TEST_F(RouterWorld, InterfaceElementsComeBeforeTheWorldAndBlockIt) {
    worldThing("plot", {0, 0, 0}, 100);
    Node& gui = Canvas::createScreen(scene, "gui", 0);
    Node& button = uiThing(gui, "button", {640, 360}, {80, 80});
    button.add<Recorder>(&log);
    uiThing(gui, "panel", {900, 360}, {200, 200}); // a plain picture: blocks, answers nothing
    down({640, 360});
    up({640, 360});
    EXPECT_EQ(log, (std::vector<std::string>{"button:enter", "button:down", "button:up", "button:click"}));
    log.clear();
    Vec3 before = camera->node().position();
    // The panel spans x 800 to 1000 and y 260 to 460. The move of 100 pixels is far past the drag
    // threshold, so over bare world it would pan.
    down({900, 360});
    move({1000, 360});
    up({1000, 360});
    EXPECT_EQ(log, (std::vector<std::string>{"button:exit"})) << "the panel answers nothing";
    EXPECT_EQ(camera->node().position().x, before.x) << "a press on the interface never pans";
    // isPointerOverUI() is given no point and goes by the last one handled; 1000 was the panel's
    // very edge, so the pointer comes back to its middle.
    move({900, 360});
    EXPECT_TRUE(router.isPointerOverUI(scene, camera));
}

TEST_F(RouterWorld, ALaterScreenCanvasAndALaterSiblingDrawOnTop) {
    Node& low = Canvas::createScreen(scene, "low", 5);
    Node& high = Canvas::createScreen(scene, "high", 1);
    uiThing(low, "a", {640, 360}, {100, 100}).add<Recorder>(&log);
    uiThing(low, "b", {640, 360}, {100, 100}).add<Recorder>(&log);
    uiThing(high, "c", {640, 360}, {100, 100}).add<Recorder>(&log);
    // Canvas order 5 puts low above high, in spite of the names and of high being created later;
    // within low, the later sibling b covers a.
    EXPECT_EQ(router.hitTest(scene, camera, {640, 360})->name(), "b");
}

TEST_F(RouterWorld, AMovePastTheThresholdIsADragAndNeverATap) {
    Node& plot = worldThing("plot", {0, 0, 0}, 1);
    Vec2 p = screenOf({0, 0, 0});
    Vec3 cam = camera->node().position();
    down(p);
    move({p.x + PointerRouter::kDragThreshold - 1, p.y});
    EXPECT_EQ(camera->node().position().x, cam.x) << "inside the threshold nothing pans";
    move({p.x + 40, p.y});
    up({p.x + 40, p.y});
    // plot does not take drags, so it hears no drag hook and the movement goes to the camera; the
    // release still arrives, without a click.
    EXPECT_EQ(log, (std::vector<std::string>{"plot:enter", "plot:down", "plot:up"}));
    // The drag panned the camera by the whole movement, threshold included: 40 px = 0.4 units.
    EXPECT_NEAR(camera->node().position().x, cam.x - 0.4f, 1e-4f);
    (void)plot;
}

// Keeps the last release it heard, with everything the router said about the press.
struct ReleaseKeeper : Component {
    // Copied, so it can be examined after the router's call has returned.
    PointerEvent last;
    int releases = 0, clicks = 0;
    bool wantsPointer() const override { return true; }
    void onPointerUp(const PointerEvent& e) override {
        last = e;
        ++releases;
    }
    void onPointerClick(const PointerEvent&) override { ++clicks; }
};

TEST_F(RouterWorld, APressCarriesItsFarthestTravelOnTheScreenAndAtTheZoomItBeganWith) {
    Node& plot = worldThing("plot", {0, 0, 0}, 1);
    auto& keeper = plot.add<ReleaseKeeper>();
    const Vec2 p = screenOf({0, 0, 0});
    // A swipe that pans the map out and part of the way back: the world point under the finger
    // is where it was pressed, but the finger went 80 pixels, 0.8 world units at 100 a unit.
    down(p);
    EXPECT_FLOAT_EQ(router.pressTravel(), 0);
    move({p.x + 40, p.y});
    move({p.x + 80, p.y});
    // A zoom in the middle of the press does not change how its travel is counted.
    camera->orthoSize = 1.8f;
    // The finger is 50 pixels back from its farthest point; travel keeps the 80 already reached.
    move({p.x + 30, p.y});
    EXPECT_FLOAT_EQ(router.pressTravel(), 80);
    // 80 pixels at the 100 a unit of the press; the zoom set above, 200 a unit, would have made it
    // 0.4.
    EXPECT_NEAR(router.pressWorldTravel(), 0.8f, 1e-4f);
    up({p.x + 30, p.y});
    ASSERT_EQ(keeper.releases, 1);
    const PointerEvent& e = keeper.last;
    EXPECT_TRUE(e.dragged);
    EXPECT_FLOAT_EQ(e.pressScreen.x, p.x);
    EXPECT_FLOAT_EQ(e.travel, 80);
    EXPECT_FLOAT_EQ(e.pressPixelsPerUnit, 100);
    EXPECT_NEAR(e.worldTravel(), 0.8f, 1e-4f);
    EXPECT_FALSE(e.stayedWithin(0.5f));
    EXPECT_FALSE(e.stayedWithin(1.f)) << "a drag never stays";
    EXPECT_FLOAT_EQ(router.pressWorldTravel(), 0) << "no press, no travel";
    // Back to 100 pixels a unit; the plot's screen position is then taken afresh, since the press
    // moved the camera.
    camera->orthoSize = 3.6f;

    // A release that lands past the threshold with no move before it is a drag too.
    const Vec2 q = screenOf({0, 0, 0});
    down(q);
    up({q.x + 30, q.y});
    EXPECT_TRUE(keeper.last.dragged);
    EXPECT_EQ(keeper.clicks, 0);
    // A still one stays within any radius and clicks.
    down(q);
    move({q.x + 3, q.y});
    up(q);
    EXPECT_FALSE(keeper.last.dragged);
    // The farthest point counts, not the end: the finger went 3 pixels out and came back. That is
    // 0.03 world units, inside the 0.05 asked for next.
    EXPECT_FLOAT_EQ(keeper.last.travel, 3);
    EXPECT_TRUE(keeper.last.stayedWithin(0.05f));
    EXPECT_EQ(keeper.clicks, 1);
}

TEST_F(RouterWorld, DragsGoToTheNearestTakerAndLeaveTheCamera) {
    Node& list = scene.create("list");
    // Has no hit area of its own, so it is reached only as the parent of item, whose recorder
    // refuses drags.
    list.add<Recorder>(&log, true);
    Node& item = worldThing("item", {0, 0, 0}, 1);
    item.setParent(&list);
    Vec2 p = screenOf({0, 0, 0});
    Vec3 cam = camera->node().position();
    down(p);
    move({p.x, p.y + 30});
    up({p.x, p.y + 30});
    // list never heard the press, yet once it has taken the drag it hears the release too, after
    // item.
    EXPECT_EQ(log, (std::vector<std::string>{"item:enter", "item:down", "list:drag", "item:up", "list:up"}));
    EXPECT_EQ(camera->node().position().y, cam.y);
}

TEST_F(RouterWorld, APressThatPicksSomethingUpHandsItTheDragsThatFollow) {
    Node& crate = worldThing("crate", {0, 0, 0}, 1, false);
    auto* rec = crate.get<Recorder>();
    Vec2 p = screenOf({0, 0, 0});
    Vec3 cam = camera->node().position();
    down(p);
    rec->drags = true; // picked up by a long press, before the finger moves
    // The taker is looked for when the drag begins, not at the press, so the flag set just above
    // counts.
    move({p.x + 40, p.y});
    up({p.x + 40, p.y});
    EXPECT_NE(std::find(log.begin(), log.end(), "crate:drag"), log.end());
    EXPECT_EQ(camera->node().position().x, cam.x) << "the picked-up crate, not the camera, takes the drag";
}

TEST_F(RouterWorld, ALockedCameraNeitherPansNorZooms) {
    camera->locked = true;
    Vec3 cam = camera->node().position();
    // No node lies here, so with an unlocked camera this press would pan.
    down({600, 300});
    move({700, 300});
    up({700, 300});
    InputEvent wheel{InputEvent::Type::Wheel, 0, {640, 360}, 2};
    router.handle(wheel, scene, camera, 0);
    EXPECT_EQ(camera->node().position().x, cam.x);
    EXPECT_EQ(camera->orthoSize, 3.6f);
    camera->locked = false;
    router.handle(wheel, scene, camera, 0);
    // Two wheel steps at 1.1 each take 3.6 to about 2.98, between the limits 1 and 10. The wheel
    // sent while locked left nothing behind, or the size would be smaller still.
    EXPECT_NEAR(camera->orthoSize, 3.6f / (1.1f * 1.1f), 1e-4f);
}

TEST_F(RouterWorld, ASecondFingerPinchesAndTheFirstPressEndsWithoutATap) {
    worldThing("plot", {0, 0, 0}, 1);
    Vec2 c = screenOf({0, 0, 0});
    down(c, 1);
    down({c.x + 100, c.y}, 2);
    move({c.x + 200, c.y}, 2); // fingers twice as far apart: zoom in by two
    up({c.x + 200, c.y}, 2);
    up(c, 1);
    EXPECT_NEAR(camera->orthoSize, 1.8f, 1e-3f);
    // Two fingers were lifted, but plot hears a single up and no click.
    EXPECT_EQ(log, (std::vector<std::string>{"plot:enter", "plot:down", "plot:up"}));
    // After the pinch a new press works as before.
    log.clear();
    down(c, 3);
    up(c, 3);
    // No enter this time: the router still counts plot as hovered from the press before.
    EXPECT_EQ(log, (std::vector<std::string>{"plot:down", "plot:up", "plot:click"}));
}

TEST_F(RouterWorld, HoverEntersAndExitsAndHiddenNodesAreNotHit) {
    Node& a = worldThing("a", {0, 0, 0}, 1);
    move(screenOf({0, 0, 0}));
    move(screenOf({3, 0, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:exit"}));
    a.setActive(false);
    EXPECT_EQ(router.hitTest(scene, camera, screenOf({0, 0, 0})), nullptr);
}

TEST_F(RouterWorld, AClickHandlerMayDestroyItsOwnNode) {
    Node& a = worldThing("a", {0, 0, 0}, 1);
    // Destroys the node while the router is still handling its release, so the router must not go
    // on using the node once the hook returns.
    a.get<Recorder>()->onClick = [&] { scene.destroy(a); };
    Vec2 p = screenOf({0, 0, 0});
    down(p);
    up(p);
    // The node was both pressed and hovered when it went; this move and the second tap must find
    // nothing there, not even an exit to report.
    move({p.x + 5, p.y});
    down(p);
    up(p);
    scene.collectGarbage();
    EXPECT_EQ(log.back(), "a:click");
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:click"), 1);
}

TEST_F(RouterWorld, ReleasingAwayFromThePressedNodeIsNoTap) {
    worldThing("a", {0, 0, 0}, 1);
    // Order 0 keeps b beneath a where the two overlap, so the press goes to a.
    worldThing("b", {0.05f, 0.0f, 0}, 0);
    camera->locked = true; // keep the view still while the finger slides
    Vec2 p = screenOf({0, 0, 0});
    down(p);
    move(screenOf({3, 0, 0}));
    up(screenOf({3, 0, 0}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:click"), 0);
}

} // namespace
