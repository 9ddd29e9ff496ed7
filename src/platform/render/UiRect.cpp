// Rectangle arithmetic of interface elements.
#include "platform/render/UiRect.h"

#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/scene/Node.h"

#include <cmath>

namespace farm {

namespace {
// Only the direct parent counts: a plain node in between leaves the element without a parent
// rectangle, even if one exists higher up.
const UiRect* parentRect(const Node& n) {
    return n.parent() ? n.parent()->get<UiRect>() : nullptr;
}
} // namespace

// With both anchors at one point sizeDelta is the size itself; with anchors apart it is added to
// the spanned share of the parent. Anchors 0 to 1 in a 400 wide parent with sizeDelta -20 give
// 380. Parents are resolved recursively, so a change higher up shows at the next call.
Vec2 UiRect::size() const {
    const UiRect* p = parentRect(node());
    if (!p || (anchorMin == anchorMax)) return sizeDelta;
    Vec2 ps = p->size();
    return {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

void UiRect::setSize(Vec2 s) {
    const UiRect* p = parentRect(node());
    Vec2 ps = p ? p->size() : Vec2{};
    Vec2 anchored = anchoredPosition();
    // The inverse of size(): a width of 300 wanted in a 400 wide parent with anchors 0 to 1 is
    // stored as -100.
    sizeDelta = {s.x - ps.x * (anchorMax.x - anchorMin.x), s.y - ps.y * (anchorMax.y - anchorMin.y)};
    if (!p) sizeDelta = s;
    setAnchoredPosition(anchored);
}

// The point that anchoredPosition is measured from, in the parent's local space, whose origin is
// the parent's pivot. The element's own pivot picks the place between the anchors: a 400 wide
// parent with pivot 0.5 starts at -200, so anchors 0 to 1 and pivot 0.5 give x = 0.
Vec2 UiRect::anchorReference() const {
    const UiRect* p = parentRect(node());
    if (!p) return {};
    RectF pr = p->localRect();
    Vec2 a{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
           anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return {pr.x + pr.w * a.x, pr.y + pr.h * a.y};
}

void UiRect::setAnchors(Vec2 min, Vec2 max) {
    // Read before the anchors change, since the reference point moves with them. What is kept is
    // the offset from the anchors, so the element itself may move within its parent.
    Vec2 anchored = anchoredPosition();
    anchorMin = min;
    anchorMax = max;
    setAnchoredPosition(anchored);
}

void UiRect::setAnchoredPosition(Vec2 p) {
    Vec2 ref = anchorReference();
    Vec3 lp = node().localPosition();
    // Depth is not part of the layout, so z is carried over unchanged.
    node().setLocalPosition({ref.x + p.x, ref.y + p.y, lp.z});
}

Vec2 UiRect::anchoredPosition() const {
    Vec2 ref = anchorReference();
    Vec3 lp = node().localPosition();
    return {lp.x - ref.x, lp.y - ref.y};
}

void UiRect::fillParent(float margin) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // The margin is taken off both sides: 10 in a 400 wide parent leaves 380, centred when the
    // pivot is 0.5.
    sizeDelta = {-2 * margin, -2 * margin};
    setAnchoredPosition({0, 0});
}

RectF UiRect::localRect() const {
    Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// Scale is applied around the pivot, which sits at the node's position. Negative scales are then
// normalised, so callers get a positive size and must read mirroring from the node.
RectF UiRect::spaceRect() const {
    RectF l = localRect();
    Vec3 p = node().position();
    Vec3 sc = node().lossyScale();
    RectF r{p.x + l.x * sc.x, p.y + l.y * sc.y, l.w * sc.x, l.h * sc.y};
    if (r.w < 0) {
        r.x += r.w;
        r.w = -r.w;
    }
    if (r.h < 0) {
        r.y += r.h;
        r.h = -r.h;
    }
    return r;
}

Canvas* UiRect::canvas() const {
    return node().getInParents<Canvas>();
}

RectF UiRect::screenRect(const Camera* camera) const {
    RectF r = spaceRect();
    Canvas* c = canvas();
    // Under a screen canvas, space units already are reference screen units.
    if (c && c->mode == Canvas::Mode::Screen) return r;
    if (camera) return camera->worldRectToScreen(r);
    // Without a camera, 100 screen units stand for one world unit and the world origin is
    // mid-screen; screenPointToLocal uses the exact inverse, so the two must change together.
    return {kReferenceWidth * 0.5f + r.x * 100, kReferenceHeight * 0.5f + r.y * 100, r.w * 100, r.h * 100};
}

bool UiRect::screenPointToLocal(Vec2 screen, const Camera* camera, Vec2& local) const {
    Vec3 space{screen.x, screen.y, 0};
    Canvas* c = canvas();
    if (!(c && c->mode == Canvas::Mode::Screen)) {
        space = camera ? camera->screenToWorld(screen)
                       : Vec3{(screen.x - kReferenceWidth * 0.5f) / 100,
                              (screen.y - kReferenceHeight * 0.5f) / 100, 0};
    }
    Vec3 l = node().worldToLocal(space);
    // Written before the tests below, so `local` is filled in even when the point misses; the
    // return value alone tells whether it was hit.
    local = {l.x, l.y};
    // An element scaled to nothing (a menu folded shut, buttons shrunk away) covers no point.
    Vec3 scale = node().lossyScale();
    if (scale.x == 0 || scale.y == 0) return false;
    return localRect().contains(local);
}

} // namespace farm
