// The small shell components: the viewport fit, the frame-time display, the pitch shifter and the
// skeleton switch.
#include "ShellFixture.h"

#include "platform/anim/Skeleton.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/Sprite.h"
#include "shell/OptimizeSkeleton.h"
#include "shell/ShellPaths.h"
#include "shell/TestResolustion.h"
#include "shell/btnSetting.h"
#include "shell/showFPS.h"
#include "shell/test.h"

using namespace farm;
using farm::testing::ShellFixture;

namespace {

// --- Viewport fit -----------------------------------------------------------------------------

TEST(ViewportFit, BarsGoAboveAndBelowOnNarrowScreensAndAtTheSidesOnWideOnes) {
    struct Case {
        const char* name;
        float w, h;
        Viewport expected;
    };
    // The picture is held at 16:9 and the rest is split evenly. At 1024x768 the height that fits
    // is 1024 * 9 / 16 = 576, which is 0.75 of 768, so the bars take 0.125 each. A size of zero
    // gives the whole screen.
    const Case cases[] = {
        {"4:3, bars above and below", 1024, 768, {0, 0.125f, 1, 0.75f}},
        {"2:1, bars left and right", 2000, 1000, {(1 - 8.f / 9.f) / 2, 0, 8.f / 9.f, 1}},
        {"16:9 exactly", 1280, 720, {0, 0, 1, 1}},
        {"a tall phone held upright", 720, 1280, {0, (1 - 0.31640625f) / 2, 1, 0.31640625f}},
        {"no size yet", 0, 0, {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Viewport v = TestResolustion::fit(c.w, c.h);
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(v.w, c.expected.w, 1e-5f);
        EXPECT_NEAR(v.h, c.expected.h, 1e-5f);
    }
}

using Shell = ShellFixture;

// The engine is built by hand instead of through launch(), so the scene holds nothing but this
// camera and its fit, and the sizes are set before the first frame, the one that counts.
TEST_F(Shell, TheCameraFitsItsViewportOnceWhenItStarts) {
    engine = std::make_unique<Engine>(store, device);
    engine->screenWidth = 1024;
    engine->screenHeight = 768;
    Scene& scene = engine->newScene();
    Node& cam = scene.create("Main Camera");
    cam.add<Camera>();
    auto& fit = cam.add<TestResolustion>(*engine);
    frame();
    EXPECT_FLOAT_EQ(fit.viewport().h, 0.75f);
    // The pixel rectangle is the fitted viewport times the screen: 0.125 * 768 = 96 and 0.75 * 768
    // = 576.
    EXPECT_FLOAT_EQ(fit.pixelRect().y, 96.f);
    EXPECT_FLOAT_EQ(fit.pixelRect().h, 576.f);
    engine->screenWidth = 2000;
    engine->screenHeight = 1000;
    frame();
    // A fresh fit at 2000x1000 would give a height of 1, so 0.75 can only be the first result.
    EXPECT_FLOAT_EQ(fit.viewport().h, 0.75f) << "a later resize is not followed";
}

TEST_F(Shell, TheShellPutsTheViewportFitOnTheFarmCamera) {
    launch();
    EXPECT_NE(engine->camera()->node().get<TestResolustion>(), nullptr);
}

// --- Frame-time display -----------------------------------------------------------------------

TEST(FrameTimeText, ReadsMillisecondsAndFramesASecond) {
    EXPECT_EQ(showFPS::format(1.f / 60), "16.7 ms (60 fps)");
    EXPECT_EQ(showFPS::format(0.05f), "50.0 ms (20 fps)");
    // A frame time of zero must read as 0 fps and not reach a division.
    EXPECT_EQ(showFPS::format(0), "0.0 ms (0 fps)");
}

TEST_F(Shell, TheFrameTimeSettlesOnSixtyFramesASecondAndShowsWhenSwitchedOn) {
    launch();
    showFPS* fps = showFPS::instance;
    ASSERT_NE(fps, nullptr);
    Label* text = fps->fpsText.get();
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->node().activeSelf()) << "hidden until asked for";
    frame(10);
    // The average climbs towards the real frame time: after these few frames it is still under
    // 0.015 s, and 300 more bring it to 0.01667 s. It runs while the text is hidden.
    EXPECT_LT(fps->deltaTime, 0.9f / 60) << "smoothed, not the last frame";
    frame(300);
    EXPECT_NEAR(fps->deltaTime, 1.f / 60, 1e-5f);

    // The settings panel has the switch only in a developer build; a player never sees it.
    Node* fpsSwitch = engine->scene().findPath(std::string("DialogSetting/") + paths::settings::kFps);
    EXPECT_EQ(fpsSwitch != nullptr, kDeveloperBuild);
    // Called directly and not by a tap, so the test works in both builds; the switch's picture is
    // checked only where the switch exists.
    btnSetting::instance->toggleFPS();
    if (fpsSwitch) EXPECT_EQ(fpsSwitch->get<Image>()->picture, "svg:checkbox_on");
    frame();
    EXPECT_TRUE(text->node().activeSelf());
    EXPECT_EQ(text->text, "16.7 ms (60 fps)");
    EXPECT_EQ(text->color, (Color{0, 0, 0.5f, 1}));
    EXPECT_FLOAT_EQ(text->fontSize, 72.f) << "a tenth of a 720-pixel screen";
    EXPECT_FLOAT_EQ(text->node().get<UiRect>()->size().y, 14.f) << "720 * 2 / 100, whole pixels";

    // On a 4:3 screen the pixels are turned into canvas units through the fitted viewport.
    screen = {1024, 768};
    // launch() destroys the old engine, so fps and text point to nothing from here on and the
    // instance has to be read again.
    launch();
    showFPS::instance->setShown(true);
    frame();
    // The fitted viewport is 576 pixels high and stands for 720 canvas units, hence 1.25 units a
    // pixel. A tenth of 768 is 76.8, cut to 76, so the font is 95 units.
    const float unitsPerPixel = 720.f / 576.f;
    EXPECT_FLOAT_EQ(showFPS::instance->fpsText->fontSize, 76 * unitsPerPixel);
}

// --- Pitch shifter ----------------------------------------------------------------------------

TEST_F(Shell, ThePitchShifterSpeedsTheSourceAndBendsTheMixerBack) {
    launch();
    Mixer& mixer = engine->audio();
    Node& n = engine->scene().create("Music");
    auto& shifter = n.add<test>(mixer, mixer.music());
    EXPECT_FLOAT_EQ(mixer.music().pitch(), 1.f) << "speed 1 from creation";
    EXPECT_FLOAT_EQ(mixer.parameter("pitchBend"), 1.f);
    shifter.speed = 2;
    frame();
    EXPECT_FLOAT_EQ(mixer.music().pitch(), 2.f);
    // The mixer's bend is the inverse of the speed: 1 / 2 = 0.5, so that speed and bend multiply
    // to 1.
    EXPECT_FLOAT_EQ(mixer.parameter("pitchBend"), 0.5f);
    // Zero has no inverse, so the shifter must skip it; the source keeps the last good speed.
    shifter.speed = 0;
    frame();
    EXPECT_FLOAT_EQ(mixer.music().pitch(), 2.f) << "zero is no speed: left as it was";
}

// --- Skeleton switch --------------------------------------------------------------------------

TEST_F(Shell, ASkeletonIsSwitchedOffWhileNoCameraSeesItAndOnWhenAnyDoes) {
    launch();
    Scene& scene = engine->scene();
    Node& tree = scene.create("caylaunam00");
    // The picture sits on a child, while the skeleton and its switch sit on the tree's own node.
    Node& crown = scene.create("Crown", &tree);
    crown.add<Sprite>("svg:fruit_tree");
    auto& skeleton = tree.add<Skeleton>();
    skeleton.playOnStart = "ra hoa";
    auto& optimize = tree.add<OptimizeSkeleton>();
    frame();
    EXPECT_EQ(optimize.skeleton.get(), &skeleton);
    EXPECT_TRUE(skeleton.active());

    Node& mainCamera = engine->camera()->node();
    // The tree stays at its place, so moving the only camera 100 units along both axes takes it
    // out of view.
    mainCamera.setPosition({100, 100, 0});
    frame();
    EXPECT_FALSE(skeleton.active());
    EXPECT_FALSE(skeleton.enabled()) << "no per-frame work at all";

    // A second camera over the tree is enough.
    Node& other = scene.create("Second Camera");
    other.add<Camera>();
    frame();
    EXPECT_TRUE(skeleton.active());
    EXPECT_TRUE(skeleton.enabled());

    // It acts on changes only: the game may still switch a visible skeleton off itself.
    skeleton.setActive(false);
    // The second camera sees the tree through all five frames, so a switch that wrote its state
    // every frame would turn the skeleton on again here.
    frame(5);
    EXPECT_FALSE(skeleton.active());
}

} // namespace
