// Camera projection, clamping and timed moves.
#include "platform/render/Camera.h"

#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace farm {

// Converts between world units and the 1280 x 720 reference screen, and moves the camera by moving
// its node. Each pan, zoom or move ends in clampToBounds, so the bounds win over the position
// asked for. moveTo only records a timed move; update then sets the position from the stored start
// and target, overwriting any pan made meanwhile.
Vec2 Camera::worldToScreen(Vec3 world) const {
    Vec3 c = node().position();
    float ppu = pixelsPerUnit();
    return {kReferenceWidth * 0.5f + (world.x - c.x) * ppu, kReferenceHeight * 0.5f + (world.y - c.y) * ppu};
}

Vec3 Camera::screenToWorld(Vec2 s) const {
    Vec3 c = node().position();
    float ppu = pixelsPerUnit();
    return {c.x + (s.x - kReferenceWidth * 0.5f) / ppu, c.y + (s.y - kReferenceHeight * 0.5f) / ppu, 0};
}

RectF Camera::worldRectToScreen(RectF w) const {
    Vec2 a = worldToScreen({w.x, w.y, 0});
    float ppu = pixelsPerUnit();
    return {a.x, a.y, w.w * ppu, w.h * ppu};
}

RectF Camera::visibleWorldRect() const {
    Vec3 a = screenToWorld({0, 0});
    float h = orthoSize * 2;
    return {a.x, a.y, h * kReferenceWidth / kReferenceHeight, h};
}

void Camera::clampToBounds() {
    if (!bounds) return;
    const RectF& b = *bounds;
    float halfH = orthoSize, halfW = orthoSize * kReferenceWidth / kReferenceHeight;
    Vec3 p = node().position();
    auto clampAxis = [](float v, float lo, float hi) {
        // When the view is wider than the bounds the limits cross, which std::clamp does not
        // allow, so the view is centred: bounds 0 to 10 with halfW 8 give lo 8, hi 2 and position
        // 5.
        return lo > hi ? (lo + hi) * 0.5f : std::clamp(v, lo, hi);
    };
    p.x = clampAxis(p.x, b.x + halfW, b.x + b.w - halfW);
    p.y = clampAxis(p.y, b.y + halfH, b.y + b.h - halfH);
    node().setPosition(p);
}

void Camera::pan(Vec2 offset) {
    Vec3 p = node().position();
    node().setPosition({p.x + offset.x, p.y + offset.y, p.z});
    clampToBounds();
}

void Camera::setOrthoSize(float size) {
    orthoSize = std::clamp(size, minOrthoSize, maxOrthoSize);
    if (bounds) {
        // A view larger than the bounds would have nowhere to stand.
        float maxByBounds = std::min(bounds->h * 0.5f, bounds->w * 0.5f * kReferenceHeight / kReferenceWidth);
        // minOrthoSize wins over small bounds; clampToBounds then centres the view.
        orthoSize = std::min(orthoSize, std::max(maxByBounds, minOrthoSize));
    }
    clampToBounds();
}

void Camera::zoomAt(float factor, Vec2 focus) {
    if (factor <= 0) return;
    Vec3 before = screenToWorld(focus);
    // A factor above 1 zooms in: size 5 at factor 1.25 becomes 4. Limiting it before `after` is
    // measured keeps the shift at zero once a limit is reached.
    orthoSize = std::clamp(orthoSize / factor, minOrthoSize, maxOrthoSize);
    Vec3 after = screenToWorld(focus);
    Vec3 p = node().position();
    node().setPosition({p.x + before.x - after.x, p.y + before.y - after.y, p.z});
    setOrthoSize(orthoSize);
}

void Camera::moveTo(Vec2 target, float seconds) {
    Vec3 p = node().position();
    moveFrom_ = {p.x, p.y};
    moveTarget_ = target;
    moveTotal_ = std::max(seconds, 0.f);
    moveLeft_ = moveTotal_;
    // update returns at once when no time is left, so an instant move must be placed here.
    if (moveTotal_ == 0) {
        node().setPosition({target.x, target.y, p.z});
        clampToBounds();
    }
}

void Camera::update(float dt) {
    if (moveLeft_ <= 0) return;
    moveLeft_ -= dt;
    if (moveLeft_ < 1e-4f) moveLeft_ = 0; // frame steps do not sum exactly to the duration
    float t = 1 - moveLeft_ / moveTotal_;
    // Eases from 0 to 1: t 0.25 gives about 0.15, t 0.5 gives 0.5.
    float e = -(std::cos(3.14159265f * t) - 1) / 2; // in-out sine
    Vec3 p = node().position();
    node().setPosition({moveFrom_.x + (moveTarget_.x - moveFrom_.x) * e,
                        moveFrom_.y + (moveTarget_.y - moveFrom_.y) * e, p.z});
    clampToBounds();
}

} // namespace farm
