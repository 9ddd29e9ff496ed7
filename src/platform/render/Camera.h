// The orthographic game camera: position, zoom with limits, bounds, a lock flag, timed moves.
#pragma once

#include "platform/render/DrawList.h"
#include "platform/scene/Component.h"

#include <optional>

namespace farm {

// Lives on a node; the node's position is what the camera looks at. The view always shows the
// 16:9 reference screen, `orthoSize` world units from its centre to its top edge, so zooming
// changes orthoSize between the limits. Bounds keep the view over the farm. Drag and pinch come
// from the input layer's camera controller, which honours `locked`; the game moves it with moveTo.
class Camera : public Component {
public:
    using KindOwner = Camera;
    static constexpr std::uint32_t kKind = kind::Camera;
    Camera() { addKind(kKind); }
    float orthoSize = 5.f;
    float minOrthoSize = 2.5f;
    float maxOrthoSize = 9.f;
    std::optional<RectF> bounds; // world rectangle the view must stay inside
    bool locked = false;         // set by the game while panels are open

    float pixelsPerUnit() const { return (kReferenceHeight * 0.5f) / orthoSize; }
    Vec2 worldToScreen(Vec3 world) const;
    Vec3 screenToWorld(Vec2 screen) const;
    // Reference-screen rectangle of a world rectangle.
    RectF worldRectToScreen(RectF world) const;
    RectF visibleWorldRect() const;

    // Moves by a world offset / zooms keeping `screenFocus` over the same world point; both clamp
    // to the limits and bounds. Neither looks at `locked`: the controller decides.
    void pan(Vec2 worldOffset);
    void zoomAt(float factor, Vec2 screenFocus);
    void setOrthoSize(float size);
    // A timed, eased move of the camera's node to a world point (x, y); z is kept.
    void moveTo(Vec2 target, float seconds);
    bool moving() const { return moveLeft_ > 0; }
    void clampToBounds();

    void update(float dt) override;

private:
    Vec2 moveFrom_, moveTarget_;
    float moveTotal_ = 0, moveLeft_ = 0;
};

} // namespace farm
