// Builders that make named interface nodes in one line each, so a panel reads as its layout tree.
#pragma once

#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/UiRect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Slider.h"

#include <functional>
#include <string>

namespace farm::ui {

// Each builder makes one child of `parent`, appended after its existing children (child order
// is what the game addresses), gives it a UiRect of `size` in reference units, centred on the
// parent until placed otherwise, and returns the component game code goes on with. A size of
// {0, 0} means the picture's native size. Names must not be empty: test scripts and the game
// find nodes by them. Bad input throws std::invalid_argument with the node's path.

// The nine points of a rectangle, for placing an element inside its parent.
enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
Vec2 anchorPoint(Anchor a);

// Hangs the element by its own `a` point on its parent's `a` point, then moves it by `offset`
// (y up: a top-right corner button 20 units in is place(n, Anchor::TopRight, {-20, -20})).
UiRect& place(Node& n, Anchor a, Vec2 offset = {});
// Stretches the element over its parent with `margin` kept free on every side.
UiRect& stretch(Node& n, float margin = 0);

// A bare rectangle that groups other elements.
Node& group(Node& parent, std::string name, Vec2 size);
// A rectangle with a background picture (none when `picture` is empty). The background catches
// presses, so a panel keeps them from reaching the world behind it.
Node& panel(Node& parent, std::string name, Vec2 size, std::string picture = "");
Image& image(Node& parent, std::string name, std::string picture, Vec2 size = {});
// Text; a size of {0, 0} fills the parent (a button's caption, a row's text).
Label& label(Node& parent, std::string name, std::string text, float fontSize = 28,
             Color color = Color::rgb(60, 40, 20), HAlign align = HAlign::Center, Vec2 size = {});
// A button showing `picture`. When the art has "svg:<name>_pressed" and "svg:<name>_disabled"
// (btn_green_pressed, btn_green_disabled) they become its pressed and disabled pictures;
// otherwise those states tint the picture.
Button& button(Node& parent, std::string name, std::string picture, Vec2 size, std::function<void()> onClick);

struct SliderLook {
    std::string track = "svg:slider_track";
    std::string fill = "svg:progress_fill";
    std::string knob = "svg:slider_knob";
    Vec2 knobSize = {}; // {0, 0}: the knob picture's native size
};
// A slider on a track of `size`. Children: 0 "Fill" (the fill image over the track), 1 "Knob".
Slider& slider(Node& parent, std::string name, Vec2 size, float min, float max, float value,
               bool wholeNumbers = false, const SliderLook& look = {});

// A scroll list of `size`. Children: 0 "Viewport" (clips), whose child 0 "Content" holds the
// items; add items under list.content() and call list.layout().
ScrollList& scrollList(Node& parent, std::string name, Vec2 size, Axis axis, float spacing = 10,
                       Padding padding = {});

// A rectangle whose children line up left to right (row) or top to bottom (column) when the
// returned group's apply() runs, after the children are in.
LayoutGroup& row(Node& parent, std::string name, Vec2 size, float spacing = 0, Padding padding = {},
                 Align mainAlign = Align::Start, Align crossAlign = Align::Center);
LayoutGroup& column(Node& parent, std::string name, Vec2 size, float spacing = 0, Padding padding = {},
                    Align mainAlign = Align::Start, Align crossAlign = Align::Center);

} // namespace farm::ui
