// A panel that describes a thing on the farm: beside it, on its side or the other, whole on the
// screen, and one reference unit per unit at every zoom.
#include "core/PanelAtPoint.h"

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Scene.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/DeviceClock.h"

#include <gtest/gtest.h>

using namespace farm;

namespace {

struct PlaceCase {
    const char* what;
    float thingX, thingTop, thingBottom;
    PanelAtPoint::Side side;
    Vec2 want;
};

// A 200 x 100 box, 10 units clear of the thing, 20 kept free at every edge of the screen.
const PlaceCase kPlaces[] = {
    {"above, room enough", 640, 400, 300, PanelAtPoint::Side::Above, {640, 460}},
    {"below, room enough", 640, 400, 300, PanelAtPoint::Side::Below, {640, 240}},
    {"above, no room: below instead", 640, 650, 550, PanelAtPoint::Side::Above, {640, 490}},
    {"below, no room: above instead", 640, 150, 60, PanelAtPoint::Side::Below, {640, 210}},
    {"no room either side: kept on the screen", 640, 690, 30, PanelAtPoint::Side::Above, {640, 650}},
    {"near the left edge", 30, 400, 300, PanelAtPoint::Side::Above, {120, 460}},
    {"near the right edge", 1270, 400, 300, PanelAtPoint::Side::Below, {1160, 240}},
    {"the thing off the screen below", 640, -100, -200, PanelAtPoint::Side::Below, {640, 70}},
};

TEST(PanelAtPoint, GoesBesideTheThingOnItsSideOrTheOtherAndStaysOnTheScreen) {
    for (const PlaceCase& c : kPlaces) {
        SCOPED_TRACE(c.what);
        const Vec2 at =
            placeBeside({200, 100}, c.thingX, c.thingTop, c.thingBottom, c.side, 10, Padding::all(20));
        EXPECT_NEAR(at.x, c.want.x, 1e-3);
        EXPECT_NEAR(at.y, c.want.y, 1e-3);
    }
}

TEST(PanelAtPoint, KeepsAWorldPanelOneReferenceUnitPerUnitAtEveryZoom) {
    MemoryStore store;
    FakeDeviceClock device{{}, "en"};
    Engine engine{store, device};
    Scene& scene = engine.scene();
    Node& camNode = scene.create("Main Camera");
    auto& cam = camNode.add<Camera>();
    Node& root = Canvas::createWorld(scene, "Panel", nullptr, 100.f);
    root.get<UiRect>()->sizeDelta = {300, 120};
    auto& fit = root.add<PanelAtPoint>(engine);
    fit.thingAbove = 1;
    fit.thingBelow = 0.5f;
    engine.frame(1.0 / 60);
    ASSERT_EQ(engine.camera(), &cam);
    for (float ortho : {cam.minOrthoSize, 5.f, cam.maxOrthoSize}) {
        SCOPED_TRACE(ortho);
        cam.setOrthoSize(ortho);
        fit.follow({0, 0, 0});
        const RectF r = root.get<UiRect>()->screenRect(&cam);
        EXPECT_NEAR(r.w, 300, 0.01);
        EXPECT_NEAR(r.h, 120, 0.01);
        // Above the thing's top, whatever the zoom.
        EXPECT_NEAR(r.y, cam.worldToScreen({0, 1, 0}).y + fit.gap, 0.01);
    }
    // It follows the camera while it is open, and stops when told.
    fit.follow({0, 0, 0});
    cam.pan({1, 0});
    engine.frame(1.0 / 60);
    RectF r = root.get<UiRect>()->screenRect(&cam);
    EXPECT_NEAR(r.x + r.w / 2, cam.worldToScreen({0, 0, 0}).x, 0.01);
    fit.stop();
    const Vec3 before = root.position();
    cam.pan({1, 0});
    engine.frame(1.0 / 60);
    EXPECT_EQ(root.position(), before);
}

} // namespace
