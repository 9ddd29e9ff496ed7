// Skeletons off while off screen.
#include "shell/OptimizeSkeleton.h"

#include "platform/anim/Skeleton.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace farm {

namespace {

// Touching edges count as overlap, so a rectangle of zero size can match too: a point at x = 5
// still meets a view spanning 0 to 5.
bool overlaps(const RectF& a, const RectF& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

RectF unite(const std::optional<RectF>& a, const RectF& b) {
    if (!a) return b;
    const float x0 = std::min(a->x, b.x), y0 = std::min(a->y, b.y);
    const float x1 = std::max(a->x + a->w, b.x + b.w), y1 = std::max(a->y + a->h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

void OptimizeSkeleton::Reset() {
    skeleton = node().get<Skeleton>();
    // With no remembered result, the next lateUpdate calls setActive whatever the visibility is,
    // which brings a newly found skeleton into step.
    visible_.reset();
}

bool OptimizeSkeleton::visibleToAnyCamera() const {
    if (auto* canvas = node().getInParents<Canvas>(); canvas && canvas->mode == Canvas::Mode::Screen)
        return true;
    std::optional<RectF> bounds;
    if (auto* s = node().get<Sprite>()) bounds = s->worldRect();
    // Only direct children that are active themselves widen the bounds; the node's own sprite
    // counts without that test.
    for (auto& child : node().children())
        if (auto* s = child->get<Sprite>(); s && child->activeSelf()) bounds = unite(bounds, s->worldRect());
    if (!bounds) {
        // Without sprites the node's position stands in as a point, so a skeleton without pictures
        // is still switched by where it is.
        const Vec3 p = node().position();
        bounds = RectF{p.x, p.y, 0, 0};
    }
    const auto cameras = scene().findComponents<Camera>();
    if (cameras.empty()) return true;
    return std::any_of(cameras.begin(), cameras.end(), [&](const Camera* c) {
        return c->enabled() && overlaps(*bounds, c->visibleWorldRect());
    });
}

void OptimizeSkeleton::lateUpdate(float) {
    Skeleton* s = skeleton.get();
    if (!s) return;
    const bool now = visibleToAnyCamera();
    if (visible_ && *visible_ == now) return;
    visible_ = now;
    s->setActive(now);
}

} // namespace farm
