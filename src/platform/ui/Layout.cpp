// Row and column arrangement of interface children.
#include "platform/ui/Layout.h"

#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"

#include <stdexcept>

namespace farm {

namespace {

// Children that take part: shown and with a rectangle.
template <class Fn> void forEachLaidOut(const Node& node, Fn&& fn) {
    for (auto& c : node.children())
        if (c->activeSelf())
            if (auto* r = c->get<UiRect>()) fn(*r);
}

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

} // namespace

float LayoutGroup::measure(const Node& node, Axis axis, float spacing, Padding padding) {
    float total = 0;
    int count = 0;
    forEachLaidOut(node, [&](UiRect& r) {
        Vec2 s = r.size();
        total += axis == Axis::Horizontal ? s.x : s.y;
        ++count;
    });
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
    forEachLaidOut(node, [&](UiRect& r) {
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
        r.setAnchoredPosition({corner.x + r.pivot.x * s.x, corner.y - (1 - r.pivot.y) * s.y});
    });
    return needed;
}

float LayoutGroup::apply() {
    return arrange(node(), axis, spacing, padding, mainAlign, crossAlign);
}

float LayoutGroup::measure() const {
    return measure(node(), axis, spacing, padding);
}

} // namespace farm
