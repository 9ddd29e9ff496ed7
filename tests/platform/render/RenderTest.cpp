// Pictures, rectangles, the camera and the draw list's order.
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/Sprite.h"
#include "platform/render/UiRect.h"
#include "platform/render/Viewport.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace farm;

namespace {

// Checks the numbers that reach a DrawList: which items are there, in what order and with which
// rectangles. Scene tests fill a fresh World and build the list from its scene and camera on
// demand, so a change made between two draws shows in the second. Positions are in a 1280 by 720
// reference space with y growing upward, so world (0, 0) seen by the unmoved camera is (640, 360).
// Picture sizes and the viewport are tested without a scene.
struct World {
    FrameClock clock;
    Scheduler sched{clock};
    Scene scene{clock, sched};
    Camera* camera = nullptr;
    World() {
        Node& cam = scene.create("Main Camera");
        camera = &cam.add<Camera>();
        camera->orthoSize = 3.6f; // 100 reference units per world unit
        PictureLibrary::instance().setArtDirectory(FARM_CONTENT_DIR "/art");
    }
    DrawList draw() {
        DrawList d;
        DrawListBuilder::build(scene, camera, d);
        return d;
    }
};

std::vector<std::string> pictures(const DrawList& d) {
    std::vector<std::string> out;
    for (auto& i : d.items) out.push_back(i.kind == DrawItem::Kind::Text ? i.text : i.picture);
    return out;
}

} // namespace

TEST(PictureLibrary, NativeSizesComeFromTheSvgRootOrTheEmojiSize) {
    Vec2 s;
    // The XML header, the line break and the two kinds of quote must not throw the reading off.
    ASSERT_TRUE(
        PictureLibrary::svgSize("<?xml version='1.0'?>\n<svg xmlns='x'\n width=\"200\" height='130.5'>", s));
    EXPECT_EQ(s, Vec2(200, 130.5f));
    // A viewBox does not make up for a missing width and height.
    EXPECT_FALSE(PictureLibrary::svgSize("<svg viewBox='0 0 10 10'>", s));
    EXPECT_EQ(PictureLibrary::instance().nativeSize("emoji:🌽"), Vec2(72, 72));
    // An unknown picture, like a name without a prefix, yields a zero size.
    EXPECT_EQ(PictureLibrary::instance().nativeSize("svg:no_such_picture"), Vec2(0, 0));
    EXPECT_EQ(PictureLibrary::instance().nativeSize("plain"), Vec2(0, 0));
}

TEST(DrawList, SortsByLayerThenOrderThenTreeWithScreenCanvasesOnTop) {
    World w;
    auto sprite = [&](const char* pic, const char* layer, int order) {
        Node& n = w.scene.create(pic);
        auto& s = n.add<Sprite>(std::string("emoji:") + pic, order);
        s.layer = layer;
    };
    Node& hud = Canvas::createScreen(w.scene, "HUD", 5);
    // Created after HUD but with order 1 against 5, so B1 comes out before H1 and H2.
    Node& back = Canvas::createScreen(w.scene, "Back", 1);
    auto image = [&](Node& canvas, const char* pic) {
        Node& n = w.scene.create(pic, &canvas);
        n.add<UiRect>();
        n.add<Image>(std::string("emoji:") + pic);
    };
    image(hud, "H1");
    image(back, "B1");
    image(hud, "H2");
    // The layer is compared before the order, so -10 here still comes after the Default layer's 1
    // and 2.
    sprite("c", "canvas", -10);
    sprite("a2", "Default", 2);
    sprite("a1", "Default", 1);
    sprite("a1b", "Default", 1);
    EXPECT_EQ(pictures(w.draw()), (std::vector<std::string>{"emoji:a1", "emoji:a1b", "emoji:a2", "emoji:c",
                                                            "emoji:B1", "emoji:H1", "emoji:H2"}));
}

TEST(DrawList, SpritesProjectThroughTheCameraMirrorAndCull) {
    World w;
    Node& n = w.scene.create("corn");
    n.setPosition({1, 0, 0});
    n.setLocalScale({-1, 1, 1});
    n.add<Sprite>("emoji:🌽");
    Node& far = w.scene.create("far");
    far.setPosition({100, 0, 0});
    far.add<Sprite>("emoji:🌽");
    DrawList d = w.draw();
    ASSERT_EQ(d.items.size(), 1u) << "the far sprite is off screen";
    EXPECT_TRUE(d.items[0].flipX);
    // World x 1 is 640 + 100 = 740, and the 72 pixel picture is centred there. The mirroring shows
    // only in flipX: the width stays positive.
    EXPECT_EQ(d.items[0].rect, (RectF{740 - 36, 360 - 36, 72, 72}));
    w.camera->node().setPosition({1, 0, 0});
    w.camera->orthoSize = 7.2f;
    // Twice the orthoSize means 50 pixels a unit, so 72 shrinks to 36; the camera now stands on
    // the node, which puts it at 640.
    EXPECT_EQ(w.draw().items[0].rect, (RectF{640 - 18, 360 - 18, 36, 36}));
}

TEST(UiRect, AnchorsStretchAndPlaceInsideTheParent) {
    World w;
    Node& canvas = Canvas::createScreen(w.scene, "Canvas", 0);
    Node& panel = w.scene.create("panel", &canvas);
    auto& pr = panel.add<UiRect>();
    pr.setSize({400, 200});
    Node& bar = w.scene.create("bar", &panel);
    auto& br = bar.add<UiRect>();
    br.setAnchors({0, 1}, {1, 1}); // top edge, stretched
    br.pivot = {0.5f, 1};
    // On the stretched axis this adds to the parent's width, 400 - 20 = 380; on the other, where
    // both anchors meet, it is the height itself.
    br.sizeDelta = {-20, 40};
    br.setAnchoredPosition({0, -10});
    EXPECT_EQ(br.size(), Vec2(380, 40));
    // The panel's top is at 360 + 100 = 460. The bar's pivot, on its top edge, hangs 10 below at
    // 450, and 40 of height put the lower edge at 410.
    EXPECT_EQ(br.screenRect(nullptr), (RectF{640 - 190, 360 + 100 - 10 - 40, 380, 40}));
    Vec2 local;
    EXPECT_TRUE(br.screenPointToLocal({640, 440}, nullptr, local));
    // Local points count from the pivot at (640, 450), not from the rectangle's middle.
    EXPECT_EQ(local, Vec2(0, -10));
    EXPECT_FALSE(br.screenPointToLocal({640, 300}, nullptr, local));
    // Folded shut to nothing (a side panel scaled to zero on x), it covers no point at all.
    panel.setLocalScale({0, 1, 1});
    EXPECT_FALSE(br.screenPointToLocal({640, 440}, nullptr, local));
    EXPECT_FALSE(br.screenPointToLocal({640, 360}, nullptr, local));
}

TEST(UiRect, WorldCanvasElementsAreHitThroughTheCamera) {
    World w;
    Node& holder = w.scene.create("plot");
    holder.setPosition({2, 1, 0});
    Node& canvas = Canvas::createWorld(w.scene, "timer", &holder);
    Node& e = w.scene.create("bar", &canvas);
    auto& r = e.add<UiRect>();
    r.setSize({100, 50}); // one by half a world unit
    // The holder at (2, 1) is seen at (840, 460); taking off half of 100 by 50 gives the corner
    // (790, 435).
    EXPECT_EQ(r.screenRect(w.camera), (RectF{640 + 150, 360 + 75, 100, 50}));
    Vec2 local;
    EXPECT_TRUE(r.screenPointToLocal({840 + 49, 460}, w.camera, local));
    EXPECT_NEAR(local.x, 49, 1e-3);
}

TEST(Camera, ZoomKeepsTheFocusAndRespectsLimitsAndBounds) {
    World w;
    w.camera->orthoSize = 5;
    w.camera->bounds = RectF{-20, -10, 40, 20};
    Vec2 focus{1000, 500};
    Vec3 before = w.camera->screenToWorld(focus);
    w.camera->zoomAt(2, focus);
    EXPECT_FLOAT_EQ(w.camera->orthoSize, 2.5f);
    Vec3 after = w.camera->screenToWorld(focus);
    EXPECT_NEAR(before.x, after.x, 1e-4);
    EXPECT_NEAR(before.y, after.y, 1e-4);
    // Without a limit this would take 2.5 to 250. Bounds 20 high would by themselves allow 10, so
    // the 9 checked next is the stricter limit.
    w.camera->zoomAt(0.01f, focus);
    EXPECT_LE(w.camera->orthoSize, 9.f);
    EXPECT_GE(w.camera->visibleWorldRect().x, -20 - 1e-3);
    w.camera->pan({1000, 0});
    RectF v = w.camera->visibleWorldRect();
    // The bounds run from x -20 to 20, and the view's right edge stops there however far the pan
    // asks.
    EXPECT_NEAR(v.x + v.w, 20, 1e-3);
}

TEST(Camera, TimedMoveArrivesAndEases) {
    World w;
    w.camera->moveTo({4, 2}, 1.0f);
    for (int i = 0; i < 30; ++i) w.camera->update(1.0f / 60);
    EXPECT_NEAR(w.camera->node().position().x, 2, 1e-3) << "half way at half time (in-out sine)";
    for (int i = 0; i < 30; ++i) w.camera->update(1.0f / 60);
    // Compared exactly, so the move has to finish on the target itself and not merely near it.
    EXPECT_EQ(w.camera->node().position(), Vec3(4, 2, 0));
    EXPECT_FALSE(w.camera->moving());
}

TEST(Viewport, FitsSixteenByNineWithBars) {
    // The expected values are fractions of the window. 1024 wide needs 576 high at 16:9, and 576 /
    // 768 = 0.75 leaves two bars of 0.125. At 2000 by 1000 the width used is about 1778, 8/9 of
    // the whole.
    struct Case {
        float w, h, x, y, vw, vh;
    } cases[] = {
        {1280, 720, 0, 0, 1, 1},
        {1024, 768, 0, 0.125f, 1, 0.75f},      // 4:3: bars above and below
        {2000, 1000, 1.f / 18, 0, 8.f / 9, 1}, // 2:1: bars at the sides
    };
    for (auto& c : cases) {
        Viewport v = Viewport::fit(c.w, c.h);
        EXPECT_NEAR(v.x, c.x, 1e-5);
        EXPECT_NEAR(v.y, c.y, 1e-5);
        EXPECT_NEAR(v.w, c.vw, 1e-5);
        EXPECT_NEAR(v.h, c.vh, 1e-5);
    }
    Vec2 p = Viewport::windowToReference({512, 384}, 1024, 768);
    EXPECT_NEAR(p.x, 640, 1e-3);
    EXPECT_NEAR(p.y, 360, 1e-3);
}

TEST(Label, TakesItsBoxAndScalesWithAWorldCanvas) {
    World w;
    Node& holder = w.scene.create("sign");
    Node& canvas = Canvas::createWorld(w.scene, "c", &holder);
    Node& t = w.scene.create("text", &canvas);
    t.add<UiRect>().setSize({200, 50});
    auto& l = t.add<Label>("Thu hoạch", 40);
    l.wrap = true;
    DrawList d = w.draw();
    ASSERT_EQ(d.items.size(), 1u);
    EXPECT_EQ(d.items[0].kind, DrawItem::Kind::Text);
    EXPECT_FLOAT_EQ(d.items[0].fontSize, 40);
    // The item carries the label's whole box, 200 by 50 about (640, 360), and not the measure of
    // the words.
    EXPECT_EQ(d.items[0].rect, (RectF{540, 335, 200, 50}));
}

TEST(Label, AnOutlineRingsTheTextBeneathIt) {
    World w;
    Node& canvas = Canvas::createWorld(w.scene, "c", nullptr);
    const Vec3 s = canvas.localScale();
    canvas.setLocalScale({s.x * 2, s.y * 2, s.z}); // the rim scales with the text
    Node& t = w.scene.create("text", &canvas);
    t.add<UiRect>().setSize({100, 40});
    auto& l = t.add<Label>("Orders", 20);
    l.color = Color::white();
    l.outline = Color::rgb(30, 60, 20);
    l.outlineWidth = 3;
    DrawList d = w.draw();
    // Eight copies for the rim and the text itself, which comes last so that it covers them.
    ASSERT_EQ(d.items.size(), 9u);
    const DrawItem& text = d.items.back();
    EXPECT_EQ(text.tint, Color::white());
    float farthest = 0;
    for (std::size_t i = 0; i + 1 < d.items.size(); ++i) {
        const DrawItem& rim = d.items[i];
        EXPECT_EQ(rim.tint, Color::rgb(30, 60, 20));
        EXPECT_EQ(rim.text, "Orders");
        EXPECT_FLOAT_EQ(rim.fontSize, text.fontSize);
        farthest = std::max(farthest, std::hypot(rim.rect.x - text.rect.x, rim.rect.y - text.rect.y));
    }
    // An outline of 3 on a canvas at twice its usual scale gives 6 pixels.
    EXPECT_NEAR(farthest, 6, 1e-3);
    // A fully transparent outline adds no items, though its width is still 3.
    l.outline.a = 0;
    EXPECT_EQ(w.draw().items.size(), 1u);
}
