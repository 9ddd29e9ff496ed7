// Sliders: range, rounding and change reports; presses and drags mapped through the track's rectangle.
#include "UiFixture.h"

#include "platform/ui/Build.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

using namespace farm;
using namespace farm::testing;

TEST(Slider, KeepsTheValueInRangeAndWholeWhenAsked) {
    struct Case {
        float min, max;
        bool whole;
        float set, expect;
    };
    const std::vector<Case> cases = {
        {0, 10, false, 3.25f, 3.25f}, {0, 10, false, -4, 0},
        {0, 10, false, 12, 10},       {0, 10, true, 2.4f, 2},
        {0, 10, true, 2.6f, 3},       {0, 10, true, 2.5f, 3},
        {0, 10, true, 11, 10},        {-5, 5, true, -2.7f, -3},
        {0.5f, 3.5f, true, 3.6f, 3}, // rounding stays inside the range
        {0.5f, 3.5f, true, 0.2f, 1},  {4, 4, true, 9, 4},
        {0, 0, false, 1, 0},
    };
    UiWorld w;
    for (const Case& c : cases) {
        Slider& s = w.canvas->add<Slider>();
        s.setRange(c.min, c.max);
        s.setWholeNumbers(c.whole);
        s.setValue(c.set);
        EXPECT_EQ(s.value(), c.expect)
            << c.min << ".." << c.max << (c.whole ? " whole" : "") << " set " << c.set;
        EXPECT_GE(s.normalizedValue(), 0);
        EXPECT_LE(s.normalizedValue(), 1);
    }
}

TEST(Slider, ReportsOnlyRealChanges) {
    UiWorld w;
    Slider& s = ui::slider(*w.canvas, "slider", {300, 24}, 0, 10, 0, true);
    std::vector<float> seen;
    s.onValueChanged = [&](float v) { seen.push_back(v); };

    s.setValue(3);
    s.setValue(3);        // same value
    s.setValue(3.2f);     // rounds to the same value
    s.setValue(7, false); // told to be quiet
    EXPECT_EQ(s.value(), 7);
    s.setMaximum(5); // the new range moves the value: that is a change
    s.setMaximum(8); // the value stays 5
    s.setWholeNumbers(false);
    s.setValue(4.5f);
    s.setWholeNumbers(true); // rounding moves it
    EXPECT_EQ(seen, (std::vector<float>{3, 5, 4.5f, 5}));
}

TEST(Slider, RejectsBadRangesAndValues) {
    UiWorld w;
    Slider& s = w.canvas->add<Slider>();
    EXPECT_THROW(s.setRange(5, 1), std::invalid_argument);
    EXPECT_THROW(s.setRange(0, INFINITY), std::invalid_argument);
    EXPECT_THROW(s.setValue(NAN), std::invalid_argument);
    EXPECT_THROW(s.setNormalizedValue(NAN), std::invalid_argument);
    EXPECT_EQ(s.minimum(), 0);
    EXPECT_EQ(s.maximum(), 1);
}

// A 300-wide track centred on the screen spans x 490 .. 790.
TEST(Slider, PressJumpsToThePointAndDragFollowsThePointer) {
    UiWorld w;
    Slider& s = ui::slider(*w.canvas, "slider", {300, 24}, 0, 100, 50);
    std::vector<float> seen;
    s.onValueChanged = [&](float v) { seen.push_back(v); };
    EXPECT_TRUE(s.wantsPointer());
    EXPECT_TRUE(s.wantsDrag());

    s.onPointerDown(at({565, 360}));
    EXPECT_FLOAT_EQ(s.value(), 25);
    // The fill and the knob show the value.
    EXPECT_FLOAT_EQ(s.fillImage()->fillAmount, 0.25f);
    EXPECT_EQ(s.fillImage()->fill, FillKind::Horizontal);
    RectF knob = screenRectOf(s.knobRect()->node());
    EXPECT_FLOAT_EQ(knob.x + knob.w / 2, 565);
    EXPECT_FLOAT_EQ(knob.y + knob.h / 2, 360);

    // Dragging maps the pointer's position, off the track's height too, not its movement.
    s.onPointerDrag(at({715, 400}, {150, 40}, true));
    EXPECT_FLOAT_EQ(s.value(), 75);
    s.onPointerDrag(at({900, 400}, {185, 0}, true)); // past the end
    EXPECT_FLOAT_EQ(s.value(), 100);
    s.onPointerDrag(at({100, 400}, {-800, 0}, true));
    EXPECT_FLOAT_EQ(s.value(), 0);
    EXPECT_EQ(seen, (std::vector<float>{25, 75, 100, 0}));

    s.interactable = false;
    s.onPointerDown(at({640, 360}));
    EXPECT_FLOAT_EQ(s.value(), 0);
}

TEST(Slider, MapsThroughScaledPanelsWorldCanvasesAndVerticalTracks) {
    UiWorld w;
    // Under a panel scaled to one half: the track is 150 wide on screen, from x 665 to 815.
    Node& panel = ui::panel(*w.canvas, "panel", {600, 400});
    panel.setLocalScale({0.5f, 0.5f, 1});
    Slider& scaled = ui::slider(panel, "slider", {300, 24}, 0, 100, 0);
    ui::place(scaled.node(), ui::Anchor::Center, {200, 0});
    scaled.onPointerDown(at({702.5f, 360}));
    EXPECT_FLOAT_EQ(scaled.value(), 25);

    // On a world canvas (100 units per world unit) the router's world point is what counts.
    Node& worldCanvas = Canvas::createWorld(w.scene, "CanvasWorld", nullptr);
    Slider& inWorld = ui::slider(worldCanvas, "slider", {300, 24}, 0, 100, 0);
    PointerEvent e = at({0, 0});
    e.world = {0.75f, 0.05f, 0};
    inWorld.onPointerDown(e);
    EXPECT_FLOAT_EQ(inWorld.value(), 75);

    // Vertical: bottom is the minimum. A 24 x 300 track centred on screen spans y 210 .. 510.
    Slider& vertical = ui::slider(*w.canvas, "volume", {24, 300}, 0, 10, 0, true);
    vertical.setHorizontal(false);
    vertical.onPointerDown(at({640, 300}));
    EXPECT_FLOAT_EQ(vertical.value(), 3);
    EXPECT_EQ(vertical.fillImage()->fill, FillKind::Vertical);
    RectF knob = screenRectOf(vertical.knobRect()->node());
    EXPECT_FLOAT_EQ(knob.y + knob.h / 2, 300);
}
