// Rows, columns and grids: placing an element's children one after another with spacing and padding.
#pragma once

#include "platform/scene/Component.h"

namespace farm {

enum class Axis { Horizontal, Vertical };
// Along a row: Start is the left, End the right. Along a column: Start is the top, End the bottom.
enum class Align { Start, Center, End };

// Space kept free inside an element's edges, in reference units.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    static constexpr Padding all(float p) { return {p, p, p, p}; }
    static constexpr Padding symmetric(float horizontal, float vertical) {
        return {horizontal, horizontal, vertical, vertical};
    }
};

// Marks a child that its parent's rows, columns and grids pass over: the chrome of a window (its
// title ribbon, the close button on its corner) hung by anchors on an element whose other
// children are laid out.
class LayoutIgnore : public Component {};

// Panels are built as rows and columns rather than scattered pixel constants: a LayoutGroup on a
// node lines up that node's shown children (each needs a UiRect; LayoutIgnore ones are left be)
// from the start edge, left to right in a row, top to bottom in a column, keeping each child's
// size. `apply()` is explicit:
// builders call it once the children are in, and again after children are shown, hidden or
// resized. Children keep their order, which is the order the game addresses them by. Each child's
// anchors are set to the group's start corner, so a stretched child is given a fixed size.
class LayoutGroup : public Component {
public:
    Axis axis = Axis::Vertical;
    float spacing = 0;
    Padding padding;
    Align mainAlign = Align::Start;   // where the run of children sits along the axis
    Align crossAlign = Align::Center; // where each child sits across it

    // Places the children and returns the length they take along the axis, padding included.
    float apply();
    // The length the shown children need along the axis, padding included, without moving them.
    float measure() const;

    // The same arrangement for any node, with the settings given.
    static float arrange(Node& node, Axis axis, float spacing, Padding padding,
                         Align mainAlign = Align::Start, Align crossAlign = Align::Center);
    static float measure(const Node& node, Axis axis, float spacing, Padding padding);

    // A grid of lines holding `perLine` children each: along a vertical axis every line is a row
    // filled left to right and the rows run top to bottom; along a horizontal axis every line is
    // a column filled top to bottom and the columns run left to right. Cells across the axis all
    // have the width (in a column: the height) of the widest child, so the columns of a partial
    // last line stay under the full ones; `crossAlign` places the whole block of `perLine` cells
    // across the element and each child inside its cell. A line is as thick as its thickest
    // child, and each child sits at its line's start edge, so the line starts where its items do.
    // `spacing` separates both neighbouring cells and neighbouring lines. Only shown children
    // with a UiRect take part, as in arrange(); perLine 1 is exactly arrange(). Returns the
    // length along the axis, padding included; perLine < 1 throws std::invalid_argument.
    static float arrangeGrid(Node& node, Axis axis, int perLine, float spacing, Padding padding,
                             Align mainAlign = Align::Start, Align crossAlign = Align::Center);
    static float measureGrid(const Node& node, Axis axis, int perLine, float spacing, Padding padding);
};

} // namespace farm
