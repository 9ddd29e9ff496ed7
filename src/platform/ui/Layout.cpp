// Row, column and grid arrangement of interface children.
#include "platform/ui/Layout.h"

#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace farm {

namespace {

// Children that take part: shown, with a rectangle, and not marked to be left be.
template <class Fn> void forEachLaidOut(const Node& node, Fn&& fn) {
    // Lines up a node's children by reading their sizes and rewriting their rectangles, as a
    // single run or as a grid. Measuring and placing both walk the children through this loop, so
    // they agree on which ones take part and in what order. The length is measured first, because
    // the alignment along the axis depends on the space left over. Positions are worked out as
    // distances from the node's top-left corner and turned into anchored positions at the end.
    for (auto& c : node.children())
        if (c->activeSelf() && !c->get<LayoutIgnore>())
            if (auto* r = c->get<UiRect>()) fn(*r);
}

// `free` is negative when the content is larger than its space: with -40, Center gives -20 and
// overhangs both edges equally, while End gives -40 and overhangs the start edge.
float alignOffset(Align a, float free) {
    switch (a) {
        case Align::Start:
            return 0;
        case Align::Center:
            return free * 0.5f;
        case Align::End:
            return free;
    }
    return 0;
}

float alongAxis(Vec2 s, Axis axis) {
    return axis == Axis::Horizontal ? s.x : s.y;
}
float acrossAxis(Vec2 s, Axis axis) {
    return axis == Axis::Horizontal ? s.y : s.x;
}

// Has to run before any grid arithmetic, which divides by `perLine`.
void checkPerLine(const Node& node, int perLine) {
    if (perLine < 1)
        throw std::invalid_argument("grid layout of \"" + node.debugPath() +
                                    "\": " + std::to_string(perLine) + " items per line (at least 1)");
}

// The grid's measurements: the cell width across the axis and each line's thickness along it.
struct GridShape {
    float cell = 0;
    std::vector<float> lines;
};

// With a vertical axis, two per line and children of 100x40, 80x60 and 120x30, the cell is 120
// wide and the lines are 60 and 30 thick.
GridShape gridShape(const Node& node, Axis axis, int perLine) {
    GridShape g;
    int count = 0;
    forEachLaidOut(node, [&](UiRect& r) {
        const Vec2 s = r.size();
        g.cell = std::max(g.cell, acrossAxis(s, axis));
        // The first child of each line opens it, so back() below has an element to work on from
        // the very first child.
        if (count % perLine == 0) g.lines.push_back(0);
        g.lines.back() = std::max(g.lines.back(), alongAxis(s, axis));
        ++count;
    });
    return g;
}

float gridLength(const GridShape& g, Axis axis, float spacing, Padding padding) {
    float total = 0;
    for (float t : g.lines) total += t;
    // The guard also covers a grid without children, where the unsigned size() - 1 would wrap
    // round to a huge number.
    if (g.lines.size() > 1) total += spacing * static_cast<float>(g.lines.size() - 1);
    return total + (axis == Axis::Horizontal ? padding.left + padding.right : padding.top + padding.bottom);
}

} // namespace

float LayoutGroup::measure(const Node& node, Axis axis, float spacing, Padding padding) {
    float total = 0;
    int count = 0;
    forEachLaidOut(node, [&](UiRect& r) {
        Vec2 s = r.size();
        total += axis == Axis::Horizontal ? s.x : s.y;
        ++count;
    });
    // Spacing goes between children only; without the guard an empty node would come out one
    // spacing too short.
    if (count > 1) total += spacing * static_cast<float>(count - 1);
    return total + (axis == Axis::Horizontal ? padding.left + padding.right : padding.top + padding.bottom);
}

float LayoutGroup::arrange(Node& node, Axis axis, float spacing, Padding padding, Align mainAlign,
                           Align crossAlign) {
    const UiRect* own = node.get<UiRect>();
    if (!own) throw std::logic_error("layout of \"" + node.debugPath() + "\": the node has no UiRect");
    const float needed = measure(node, axis, spacing, padding);
    const Vec2 ownSize = own->size();
    const bool row = axis == Axis::Horizontal;
    // The cursor runs from the start edge inwards: rightwards in a row, downwards in a column.
    float cursor =
        (row ? padding.left : padding.top) + alignOffset(mainAlign, (row ? ownSize.x : ownSize.y) - needed);
    // For example, a row 300 wide with 10 of padding left and right, spacing 10 and children 100
    // and 60 wide needs 190. Centred, the cursor starts at 10 + 55 = 65, the children begin at 65
    // and 175, and 65 stays free on the right as well.
    forEachLaidOut(node, [&](UiRect& r) {
        // Taken before the anchors are rewritten, then stored as the fixed size.
        const Vec2 s = r.size();
        // Anchor every child at the top-left corner so positions below read as offsets from it.
        r.anchorMin = r.anchorMax = {0, 1};
        r.sizeDelta = s;
        Vec2 corner; // the child's top-left corner, relative to the group's top-left corner
        if (row) {
            float freeY = ownSize.y - padding.top - padding.bottom - s.y;
            corner = {cursor, -(padding.top + alignOffset(crossAlign, freeY))};
            cursor += s.x + spacing;
        } else {
            float freeX = ownSize.x - padding.left - padding.right - s.x;
            corner = {padding.left + alignOffset(crossAlign, freeX), -cursor};
            cursor += s.y + spacing;
        }
        // The anchored position is that of the pivot, not the corner: a 100 by 40 child with pivot
        // {0.5, 0.5} and its corner at {65, -10} goes to {115, -30}.
        r.setAnchoredPosition({corner.x + r.pivot.x * s.x, corner.y - (1 - r.pivot.y) * s.y});
    });
    return needed;
}

float LayoutGroup::measureGrid(const Node& node, Axis axis, int perLine, float spacing, Padding padding) {
    checkPerLine(node, perLine);
    if (perLine == 1) return measure(node, axis, spacing, padding);
    return gridLength(gridShape(node, axis, perLine), axis, spacing, padding);
}

float LayoutGroup::arrangeGrid(Node& node, Axis axis, int perLine, float spacing, Padding padding,
                               Align mainAlign, Align crossAlign) {
    checkPerLine(node, perLine);
    if (perLine == 1) return arrange(node, axis, spacing, padding, mainAlign, crossAlign);
    const UiRect* own = node.get<UiRect>();
    if (!own) throw std::logic_error("layout of \"" + node.debugPath() + "\": the node has no UiRect");
    const GridShape g = gridShape(node, axis, perLine);
    const float needed = gridLength(g, axis, spacing, padding);
    const Vec2 ownSize = own->size();
    const bool row = axis == Axis::Horizontal; // lines are columns, filled top to bottom
    // Distances from the group's top-left corner: `along` rightwards in a row of columns,
    // downwards in a column of rows; `across` the other way.
    float along =
        (row ? padding.left : padding.top) + alignOffset(mainAlign, alongAxis(ownSize, axis) - needed);
    const float room =
        row ? ownSize.y - padding.top - padding.bottom : ownSize.x - padding.left - padding.right;
    // The extent of a full line, even when there are too few children to fill one: three cells of
    // 50 with spacing 10 make 170.
    const float block = g.cell * static_cast<float>(perLine) + spacing * static_cast<float>(perLine - 1);
    const float acrossStart = (row ? padding.top : padding.left) + alignOffset(crossAlign, room - block);
    int k = 0;
    forEachLaidOut(node, [&](UiRect& r) {
        const int line = k / perLine, cell = k % perLine;
        // Steps past the previous line when a new one begins. The index is valid because
        // gridShape() counted the same children in the same order.
        if (cell == 0 && line > 0) along += g.lines[static_cast<std::size_t>(line - 1)] + spacing;
        const Vec2 s = r.size();
        r.anchorMin = r.anchorMax = {0, 1};
        r.sizeDelta = s;
        // With a start of 0, cells of 120 and spacing 10, a centred child 80 wide in the second
        // cell lies at 130 + 20 = 150.
        const float across = acrossStart + static_cast<float>(cell) * (g.cell + spacing) +
                             alignOffset(crossAlign, g.cell - acrossAxis(s, axis));
        // Downward distances are negated because y points up.
        const Vec2 corner = row ? Vec2{along, -across} : Vec2{across, -along};
        r.setAnchoredPosition({corner.x + r.pivot.x * s.x, corner.y - (1 - r.pivot.y) * s.y});
        ++k;
    });
    return needed;
}

// Callable repeatedly: each run measures the children afresh and keeps nothing from the last one.
float LayoutGroup::apply() {
    return arrange(node(), axis, spacing, padding, mainAlign, crossAlign);
}

float LayoutGroup::measure() const {
    return measure(node(), axis, spacing, padding);
}

} // namespace farm
