// PanelAtPoint: the panel's scale for the zoom, and its place beside the thing it describes.
#include "core/PanelAtPoint.h"

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Sprite.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace farm {

// Keeps a panel box next to a thing in the world. follow() stores the world point and, given a
// node, measures how far its sprites reach above and below that point. fit() projects the point
// and both ends of that reach through the camera, takes the box's centre from placeBeside(), and
// moves either the world canvas root or the box within its parent. The reach is measured only in
// follow(), so a thing that changes its pictures later needs another call.
Vec2 placeBeside(Vec2 size, float thingX, float thingTop, float thingBottom, PanelAtPoint::Side side,
                 float gap, Padding margin) {
    const float halfW = size.x * 0.5f, halfH = size.y * 0.5f;
    const float lowest = margin.bottom + halfH;
    // A box taller than the free height would put the upper bound under the lower one, which
    // std::clamp does not allow; the bottom margin wins then.
    const float highest = std::max(lowest, kReferenceHeight - margin.top - halfH);
    const float above = thingTop + gap + halfH, below = thingBottom - gap - halfH;
    float y;
    // The wanted side also stays when neither side has room, and the clamp below then pushes the
    // box over the thing. With bounds 60 to 600, halfH 50, gap 10 and a thing from 500 to 560,
    // above is 620 and below 440, so the box flips below.
    if (side == PanelAtPoint::Side::Above)
        y = above <= highest || below < lowest ? above : below;
    else
        y = below >= lowest || above > highest ? below : above;
    const float left = margin.left + halfW;
    const float right = std::max(left, kReferenceWidth - margin.right - halfW);
    return {std::clamp(thingX, left, right), std::clamp(y, lowest, highest)};
}

void PanelAtPoint::follow(Vec3 point, const Node* thing) {
    point_ = point;
    if (thing) {
        bool any = false;
        float top = 0, bottom = 0;
        engine_.scene().walk(const_cast<Node&>(*thing), false, [&](Node& n) {
            auto* s = n.get<Sprite>();
            if (!s || s->picture.empty() || !s->enabled()) return true;
            const RectF r = s->worldRect();
            if (r.h <= 0) return true;
            top = any ? std::max(top, r.y + r.h) : r.y + r.h;
            bottom = any ? std::min(bottom, r.y) : r.y;
            any = true;
            return true;
        });
        if (any) {
            // A point outside the pictures' span gives 0 on that side, never a negative reach.
            // Point y 2 with pictures from 1.5 to 4 gives 2 above and 0.5 below.
            thingAbove = std::max(0.f, top - point.y);
            thingBelow = std::max(0.f, point.y - bottom);
        }
    }
    following_ = true;
    fit();
}

void PanelAtPoint::fit() {
    const Camera* cam = engine_.camera();
    Node* b = box ? box.get() : &node();
    auto* rect = b ? b->get<UiRect>() : nullptr;
    if (!cam || !rect) return;
    const Vec2 at = cam->worldToScreen(point_);
    const float top = cam->worldToScreen({point_.x, point_.y + thingAbove, point_.z}).y;
    const float bottom = cam->worldToScreen({point_.x, point_.y - thingBelow, point_.z}).y;
    const Vec2 centre = placeBeside(rect->size(), at.x, top, bottom, side, gap, margin);
    auto* canvas = node().get<Canvas>();
    if (canvas && canvas->mode == Canvas::Mode::World) {
        // One unit of the canvas is one reference unit on the screen, whatever the zoom.
        const float s = 1.f / cam->pixelsPerUnit();
        // At 50 pixels per unit the scale is 0.02, so a box 200 wide covers 4 world units.
        node().setLocalScale({s, s, s});
        const Vec3 world = cam->screenToWorld(centre);
        node().setPosition({world.x, world.y, node().position().z});
        return;
    }
    Node* parent = b->parent();
    auto* frame = parent ? parent->get<UiRect>() : nullptr;
    if (!frame) return;
    Vec2 local;
    frame->screenPointToLocal(centre, cam, local);
    b->setLocalPosition({local.x, local.y, b->localPosition().z});
}

} // namespace farm
