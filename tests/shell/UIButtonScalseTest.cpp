// Press feedback: a button shrinks while pressed, a release runs its action, a drag cancels it.
#include "ShellFixture.h"

#include "platform/ui/Build.h"
#include "shell/UIButtonScalse.h"

using namespace farm;

namespace {

struct PressFeedback : farm::testing::ShellFixture {
    int clicks = 0; // the Button's own action
    int events = 0; // UIButtonScalse::Event
    UIButtonScalse* scale = nullptr;

    void SetUp() override {
        launch(false);
        Button& b = ui::button(node("GUI2"), "btnTest", "svg:btn_green", {220, 80}, [this] { ++clicks; });
        scale = &addButtonScale(b.node());
        scale->Event.push_back([this] { ++events; });
        frame();
    }
    Vec3 scaleNow() { return node("btnTest").localScale(); }
};

TEST_F(PressFeedback, APressShrinksTheButtonAndAReleaseRestoresItAndRunsTheActions) {
    Vec2 c = centre("btnTest");
    post(InputEvent::Type::PointerDown, c);
    EXPECT_FLOAT_EQ(scaleNow().x, 0.8f);
    EXPECT_FLOAT_EQ(scaleNow().y, 0.8f);
    EXPECT_FLOAT_EQ(scaleNow().z, 0.8f);
    post(InputEvent::Type::PointerUp, c);
    EXPECT_EQ(scaleNow(), (Vec3{1, 1, 1}));
    EXPECT_EQ(events, 1);
    EXPECT_EQ(clicks, 1);
}

// The camera shows 2 * orthoSize world units over 720 reference pixels: at orthoSize 5 that is
// 72 pixels a unit, so 0.2 units are 14.4 pixels; the router's own drag starts past 10 pixels.
struct SlideCase {
    const char* name;
    float orthoSize;
    float slidePixels;
    bool eventRuns;
    bool clickRuns;
};

TEST_F(PressFeedback, ASlideOfAFifthOfAWorldUnitCancelsEverything) {
    const SlideCase cases[] = {
        {"still", 5, 0, true, true},
        {"a small wobble", 5, 6, true, true},
        {"past the router's drag, short of 0.2 units", 5, 12, true, false},
        {"0.2 units and more", 5, 15, false, false},
        {"zoomed out, 0.2 units inside the router's threshold", 9, 9, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine->camera()->orthoSize = c.orthoSize;
        clicks = events = 0;
        Vec2 start = centre("btnTest");
        post(InputEvent::Type::PointerDown, start);
        Vec2 end{start.x + c.slidePixels, start.y};
        post(InputEvent::Type::PointerMove, end);
        const bool drag = !c.eventRuns;
        EXPECT_FLOAT_EQ(scaleNow().x, drag ? 1.f : 0.8f) << "a drag restores the scale at once";
        post(InputEvent::Type::PointerUp, end);
        EXPECT_EQ(scaleNow(), (Vec3{1, 1, 1}));
        EXPECT_EQ(events, c.eventRuns ? 1 : 0);
        EXPECT_EQ(clicks, c.clickRuns ? 1 : 0);
        EXPECT_FALSE(scale->b_drag) << "the next press starts clean";
    }
    // The held-back click is back for the next tap.
    engine->camera()->orthoSize = 5;
    clicks = events = 0;
    tap("btnTest");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events, 1);
}

TEST_F(PressFeedback, ACameraGlidingUnderAStillFingerIsNoSlide) {
    // A tap on a structure glides the camera to it; the panel it opens is tapped meanwhile.
    Vec2 c = centre("btnTest");
    post(InputEvent::Type::PointerDown, c);
    Node& cam = engine->camera()->node();
    cam.setPosition(cam.position() + Vec3{2, 1, 0});
    post(InputEvent::Type::PointerMove, c);
    post(InputEvent::Type::PointerUp, c);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PressFeedback, TheScaleIsTakenAtEachPressSoAScaledButtonComesBackToItsOwnSize) {
    node("btnTest").setLocalScale({1.5f, 1.5f, 1});
    Vec2 c = centre("btnTest");
    post(InputEvent::Type::PointerDown, c);
    EXPECT_FLOAT_EQ(scaleNow().x, 1.2f);
    post(InputEvent::Type::PointerUp, c);
    EXPECT_EQ(scaleNow(), (Vec3{1.5f, 1.5f, 1}));
}

TEST_F(PressFeedback, TheShellPutsItOnEveryButtonOfTheHudOnce) {
    int buttons = 0, scaled = 0;
    engine->scene().walk(node("GUI2"), true, [&](Node& n) {
        if (n.get<Button>()) {
            ++buttons;
            scaled += static_cast<int>(n.get<UIButtonScalse>() != nullptr);
        }
        return true;
    });
    EXPECT_GE(buttons, 7); // the settings button, its three switches, quit, close, yes, no, ...
    EXPECT_EQ(scaled, buttons);
    EXPECT_EQ(addButtonScaleToAll(node("GUI2")), 0) << "nothing twice";
    EXPECT_EQ(&addButtonScale(node("btnTest")), scale);
}

} // namespace
