// What makes a world object pressable: an outline the pointer router tests presses against.
#pragma once

#include "platform/contact/ContactShape.h"
#include "platform/scene/Component.h"

#include <optional>

namespace farm {

// An outline (box, circle or isometric diamond, in the node's local units, following its world
// position and scale) over which presses reach this node. The router gives the press to the
// topmost area under the pointer: highest layer, then order, then the later in tree order; the
// event goes to the nearest component from this node up its parents that wants the pointer. A
// press on an area that turns into a drag pans the camera unless something up the parents takes
// drags, so the player can drag the view from anywhere on the farm.
class HitArea : public Component {
public:
    using KindOwner = HitArea;
    static constexpr std::uint32_t kKind = kind::HitArea;
    explicit HitArea(ContactShape shape = {}) : shape(shape) { addKind(kKind); }

    ContactShape shape;
    // Draw order used to pick the topmost area; when unset, the order and layer of a Sprite or
    // other renderable on the same node, else 0.
    std::optional<int> order;

    ContactShape worldShape() const;
    bool contains(Vec2 world) const;
    // Where a scripted tap aims: the outline's centre in world units.
    Vec3 worldCenter() const;
    // Layer index and order, as the router sorts them.
    std::pair<int, int> sortKey() const;
};

} // namespace farm
