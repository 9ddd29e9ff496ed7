/*
 * Answers the router's questions about one pressable outline, worked out afresh from the node's
 * current position and scale at every call.
 */
#include "platform/input/HitArea.h"

#include "platform/render/Renderable.h"
#include "platform/scene/Node.h"

namespace farm {

ContactShape HitArea::worldShape() const {
    return shape.placed(node().position(), node().lossyScale());
}

bool HitArea::contains(Vec2 world) const {
    return worldShape().contains(world);
}

Vec3 HitArea::worldCenter() const {
    Vec2 c = worldShape().centre();
    return {c.x, c.y, node().position().z};
}

std::pair<int, int> HitArea::sortKey() const {
    const auto* r = node().get<Renderable>();
    int layer = r ? Renderable::layerIndex(r->layer) : 0;
    // An explicit order replaces only the order; the layer still comes from the renderable.
    if (order) return {layer, *order};
    return {layer, r ? r->order : 0};
}

} // namespace farm
