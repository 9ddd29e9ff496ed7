// Pointer events in element space.
#include "platform/ui/PointerSpace.h"

#include "platform/render/Canvas.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"

namespace farm {

namespace {
// False also when no Canvas is found, so such a node is read through world coordinates.
bool onScreenCanvas(const Node& n) {
    const Canvas* c = n.getInParents<Canvas>();
    return c && c->mode == Canvas::Mode::Screen;
}
// A zero scale gives no movement on that axis, not an infinity or NaN.
float divide(float v, float by) {
    return by == 0 ? 0 : v / by;
}
} // namespace

Vec2 pointerToLocal(const UiRect& rect, const PointerEvent& e) {
    Vec2 local;
    if (onScreenCanvas(rect.node())) {
        rect.screenPointToLocal(e.screen, nullptr, local);
        return local;
    }
    return rect.node().worldToLocal(e.world).xy();
}

// Under a scale of 2, a pointer movement of 10 becomes 5 local units.
Vec2 pointerDeltaToLocal(const Node& node, const PointerEvent& e) {
    Vec3 s = node.lossyScale();
    Vec2 d = onScreenCanvas(node) ? e.screenDelta : e.worldDelta.xy();
    return {divide(d.x, s.x), divide(d.y, s.y)};
}

} // namespace farm
