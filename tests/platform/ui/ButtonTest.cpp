// Buttons: taps run the action only through the click hook and only while interactable; looks follow state.
#include "UiFixture.h"

#include "platform/render/Image.h"
#include "platform/ui/Build.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace farm;
using namespace farm::testing;

namespace {
const PointerEvent kTap = at({640, 360});
}

TEST(Button, RunsItsActionOnlyFromAClickWhileInteractable) {
    UiWorld w;
    int clicks = 0;
    Button& b = ui::button(*w.canvas, "btnShop", "svg:btn_green", {}, [&] { ++clicks; });
    EXPECT_TRUE(b.wantsPointer());
    EXPECT_FALSE(b.wantsDrag()); // drags of presses on a button go on to a scroll list above it

    // A press and release that the router did not call a click (it was dragged away) do nothing.
    b.onPointerDown(kTap);
    b.onPointerUp(kTap);
    EXPECT_EQ(clicks, 0);

    b.onPointerDown(kTap);
    b.onPointerUp(kTap);
    b.onPointerClick(kTap);
    EXPECT_EQ(clicks, 1);

    b.setInteractable(false);
    b.onPointerDown(kTap);
    b.onPointerUp(kTap);
    b.onPointerClick(kTap);
    EXPECT_EQ(clicks, 1);

    b.setInteractable(true);
    b.onPointerClick(kTap);
    EXPECT_EQ(clicks, 2);
}

TEST(Button, AnActionMayReplaceItselfOrDestroyTheButton) {
    UiWorld w;
    std::vector<std::string> log;
    Button& b = ui::button(*w.canvas, "btnYes", "svg:btn_green", {}, nullptr);
    b.onClick = [&] {
        log.push_back("first");
        b.onClick = [&] { log.push_back("second"); };
        w.scene.destroy(b.node());
    };
    b.onPointerClick(kTap);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
}

// The look after each step of a press, with state pictures from the art and without them.
TEST(Button, ShowsPressedWhileHeldOverItAndDisabledWhenNotInteractable) {
    enum Step { Down, Exit, Enter, Up, Disable, Enable };
    struct Expect {
        Step step;
        Button::State state;
        const char* picture; // with the art's state pictures
    };
    const std::vector<Expect> steps = {
        {Down, Button::State::Pressed, "svg:btn_green_pressed"},
        {Exit, Button::State::Normal, "svg:btn_green"}, // slid off while held
        {Enter, Button::State::Pressed, "svg:btn_green_pressed"},
        {Up, Button::State::Normal, "svg:btn_green"},
        {Enter, Button::State::Normal, "svg:btn_green"}, // hovering without a press
        {Disable, Button::State::Disabled, "svg:btn_green_disabled"},
        {Down, Button::State::Disabled, "svg:btn_green_disabled"},
        {Up, Button::State::Disabled, "svg:btn_green_disabled"},
        {Enable, Button::State::Normal, "svg:btn_green"},
    };
    UiWorld w;
    Button& b = ui::button(*w.canvas, "btnOk", "svg:btn_green", {}, [] {});
    EXPECT_EQ(b.pressedPicture, "svg:btn_green_pressed");
    EXPECT_EQ(b.disabledPicture, "svg:btn_green_disabled");
    Image& img = *b.node().get<Image>();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        switch (steps[i].step) {
            case Down:
                b.onPointerDown(kTap);
                break;
            case Exit:
                b.onPointerExit(kTap);
                break;
            case Enter:
                b.onPointerEnter(kTap);
                break;
            case Up:
                b.onPointerUp(kTap);
                break;
            case Disable:
                b.setInteractable(false);
                break;
            case Enable:
                b.setInteractable(true);
                break;
        }
        EXPECT_EQ(b.state(), steps[i].state) << "step " << i;
        EXPECT_EQ(img.picture, steps[i].picture) << "step " << i;
        EXPECT_EQ(img.color, Color::white()) << "state pictures are shown untinted, step " << i;
    }
}

TEST(Button, WithoutStatePicturesTintsItsOwnColourAndRestoresIt) {
    UiWorld w;
    // panel_frame has no _pressed or _disabled art, so the states tint it.
    Button& b = ui::button(*w.canvas, "btnFrame", "svg:panel_frame", {100, 50}, [] {});
    EXPECT_EQ(b.pressedPicture, "");
    Image& img = *b.node().get<Image>();
    const Color base = Color::rgb(200, 180, 120);
    b.setNormalLook("svg:panel_frame", base);

    for (int round = 0; round < 2; ++round) { // pressing again must not darken further
        b.onPointerDown(kTap);
        EXPECT_EQ(img.picture, "svg:panel_frame");
        EXPECT_EQ(img.color, base * b.pressedTint);
        EXPECT_LT(img.color.r, base.r);
        b.onPointerUp(kTap);
        EXPECT_EQ(img.color, base);
    }
    b.setInteractable(false);
    EXPECT_EQ(img.color, base * b.disabledTint);
    b.setInteractable(true);
    EXPECT_EQ(img.color, base);
}

TEST(Button, ScrollTakingThePressDropsThePressedLook) {
    UiWorld w;
    Button& b = ui::button(*w.canvas, "btnCard", "svg:btn_green", {}, [] {});
    b.onPointerDown(kTap);
    ASSERT_TRUE(b.held());
    b.cancelPress();
    EXPECT_EQ(b.state(), Button::State::Normal);
    EXPECT_EQ(b.node().get<Image>()->picture, "svg:btn_green");
    b.onPointerEnter(kTap); // still over it, but the press belongs to the scroll now
    EXPECT_EQ(b.state(), Button::State::Normal);
}

// A card's price button turns from locked to unlocked by writing its Image; presses keep that.
TEST(Button, TakesUpALookTheGameWritesOnItsImage) {
    UiWorld w;
    Button& b = ui::button(*w.canvas, "btnPrice", "svg:btn_red", {}, [] {});
    Image& img = *b.node().get<Image>();
    img.picture = "svg:btn_green";
    b.onPointerDown(kTap);
    EXPECT_EQ(img.picture, "svg:btn_green_pressed");
    b.onPointerUp(kTap);
    EXPECT_EQ(img.picture, "svg:btn_green");

    img.picture = "emoji:🔒"; // no state art: the states tint it
    img.color = Color::rgb(255, 200, 200);
    b.setInteractable(false);
    EXPECT_EQ(img.picture, "emoji:🔒");
    EXPECT_EQ(img.color, Color::rgb(255, 200, 200) * b.disabledTint);
    b.setInteractable(true);
    EXPECT_EQ(img.color, Color::rgb(255, 200, 200));

    // Without art-derived pictures, the ones given stay whatever the normal picture becomes.
    Node& n = ui::panel(*w.canvas, "tab", {160, 64}, "svg:tab");
    Button& tab = n.add<Button>();
    tab.pressedPicture = "svg:tab_active";
    n.get<Image>()->picture = "svg:card";
    tab.onPointerDown(kTap);
    EXPECT_EQ(n.get<Image>()->picture, "svg:tab_active");
    tab.onPointerUp(kTap);
    EXPECT_EQ(n.get<Image>()->picture, "svg:card");
}
