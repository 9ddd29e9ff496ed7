// Pointer events turned into an interface element's own frame, for screen and world canvases alike.
#pragma once

#include "platform/scene/Component.h"

namespace farm {

class UiRect;

// Widgets read where a press lands inside them and how far a drag moved in their own units. On a
// screen canvas that comes from the reference-screen point; on a world canvas from the world point
// the router already worked out through the camera, so widgets never need the camera themselves.

// The event's point in the element's local frame (origin at its pivot, before its own scale).
Vec2 pointerToLocal(const UiRect& rect, const PointerEvent& e);
// The event's movement in the local units of `node` (scaled panels move their content less).
Vec2 pointerDeltaToLocal(const Node& node, const PointerEvent& e);

} // namespace farm
