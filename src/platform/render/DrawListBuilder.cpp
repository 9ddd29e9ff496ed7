// Draw list construction: canvas context, clipping, culling and the final stable sort.
#include "platform/render/DrawListBuilder.h"

#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderable.h"
#include "platform/render/Sprite.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <tuple>
#include <typeinfo>

namespace farm {

int Renderable::layerIndex(const std::string& layer) {
    return layer == "canvas" ? 1 : 0;
}

RectF DrawCollector::toScreen(RectF r, bool* flipX, bool* flipY) const {
    bool fx = r.w < 0, fy = r.h < 0;
    if (fx) {
        r.x += r.w;
        r.w = -r.w;
    }
    if (fy) {
        r.y += r.h;
        r.h = -r.h;
    }
    if (flipX) *flipX = fx;
    if (flipY) *flipY = fy;
    if (screenSpace_) return r;
    if (camera_) return camera_->worldRectToScreen(r);
    // No camera: one world unit is 100 reference units around the screen centre.
    return {kReferenceWidth * 0.5f + r.x * 100, kReferenceHeight * 0.5f + r.y * 100, r.w * 100, r.h * 100};
}

float DrawCollector::toScreenLength(float len) const {
    if (screenSpace_) return len;
    return camera_ ? len * camera_->pixelsPerUnit() : len * 100;
}

bool DrawCollector::visible(const RectF& s) {
    return s.x + s.w >= 0 && s.x <= kReferenceWidth && s.y + s.h >= 0 && s.y <= kReferenceHeight;
}

void DrawCollector::add(DrawItem item) {
    if (!visible(item.rect)) return;
    if (clip_) {
        if (item.clip) {
            // Intersect the item's own clip with the enclosing one.
            float x0 = std::max(item.clipRect.x, clipRect_.x), y0 = std::max(item.clipRect.y, clipRect_.y);
            float x1 = std::min(item.clipRect.x + item.clipRect.w, clipRect_.x + clipRect_.w);
            float y1 = std::min(item.clipRect.y + item.clipRect.h, clipRect_.y + clipRect_.h);
            item.clipRect = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
        } else {
            item.clip = true;
            item.clipRect = clipRect_;
        }
    }
    keyed_.push_back({space_, layer_, order_, tree_, sub_++, static_cast<std::uint32_t>(out_.items.size())});
    out_.items.push_back(std::move(item));
}

namespace {

struct Context {
    const Canvas* canvas = nullptr;
    bool clip = false;
    RectF clipRect;
    Vec3 parentPosition;
    Vec3 parentScale{1, 1, 1};
};

} // namespace

struct DrawListBuilder::Walk {
    DrawCollector& out;
    long tree = 0;

    void emit(Renderable& r, const Context& ctx) {
        out.tree_ = tree++;
        out.sub_ = 0;
        out.clip_ = ctx.clip;
        out.clipRect_ = ctx.clipRect;
        if (!ctx.canvas) {
            out.screenSpace_ = false;
            out.space_ = 0;
            out.layer_ = Renderable::layerIndex(r.layer);
            out.order_ = r.order;
        } else if (ctx.canvas->mode == Canvas::Mode::Screen) {
            out.screenSpace_ = true;
            out.space_ = 1;
            out.layer_ = 0;
            out.order_ = ctx.canvas->order;
        } else {
            out.screenSpace_ = false;
            out.space_ = 0;
            out.layer_ = Renderable::layerIndex(ctx.canvas->layer);
            out.order_ = ctx.canvas->order;
        }
        r.collect(out);
    }

    // The world rectangle the reference screen shows, two reference units wider on every side,
    // so rounding in the camera's arithmetic can never cull a picture its own test would keep.
    float viewX0 = 0, viewY0 = 0, viewX1 = 0, viewY1 = 0;
    void setView(const Camera* camera) {
        const Vec3 c = camera ? camera->node().position() : Vec3{};
        const float perUnit = camera ? camera->pixelsPerUnit() : 100.f;
        const float halfW = (kReferenceWidth * 0.5f + 2) / perUnit,
                    halfH = (kReferenceHeight * 0.5f + 2) / perUnit;
        viewX0 = c.x - halfW, viewX1 = c.x + halfW, viewY0 = c.y - halfH, viewY1 = c.y + halfH;
    }

    // Whether bounds kept from world point `at` lie wholly outside the view.
    bool offScreen(const Node::DrawBounds& b, Vec3 at) const {
        if (!b.any) return true;
        return at.x + b.x1 < viewX0 || at.x + b.x0 > viewX1 || at.y + b.y1 < viewY0 || at.y + b.y0 > viewY1;
    }

    static void grow(Node::DrawBounds& b, float x0, float y0, float x1, float y1) {
        if (!b.any) {
            b.x0 = x0, b.y0 = y0, b.x1 = x1, b.y1 = y1;
            b.any = true;
            return;
        }
        b.x0 = std::min(b.x0, x0), b.y0 = std::min(b.y0, y0);
        b.x1 = std::max(b.x1, x1), b.y1 = std::max(b.y1, y1);
    }

    // Hidden subtrees are never entered; the node's world placement is carried down. A subtree
    // of plain sprites in the world that nothing touched since it was last looked at
    // (Node::DrawBounds) is skipped whole while its bounds are off the screen.
    void visit(Node& node, Context ctx) {
        if (!node.activeSelf()) return;
        const Vec3 position = ctx.parentPosition + ctx.parentScale.scaled(node.localPosition());
        const Vec3 scale = ctx.parentScale.scaled(node.localScale());
        const bool world = !ctx.canvas && !ctx.clip;
        Node::DrawBounds& cached = node.drawBounds();
        if (world && cached.valid && cached.cullable && offScreen(cached, position)) return;
        Node::DrawBounds fresh;
        fresh.cullable = world && !node.hasKind(kind::Canvas | kind::ClipRect);
        if (node.hasKind(kind::Canvas)) {
            const Canvas* c = node.get<Canvas>();
            ctx.canvas = c;
            if (c->escapesClip) ctx.clip = false;
        }
        if (node.hasKind(kind::Renderable)) {
            for (auto& comp : node.components()) {
                auto* r = componentAs<Renderable>(comp.get());
                if (!r || !r->enabled()) continue;
                if (fresh.cullable) {
                    if (typeid(*r) == typeid(Sprite)) {
                        const RectF w = static_cast<Sprite*>(r)->worldRectAt(position, scale);
                        const float x = w.x - position.x, y = w.y - position.y;
                        grow(fresh, x, y, x + w.w, y + w.h);
                    } else {
                        fresh.cullable = false;
                    }
                }
                out.nodePosition_ = position;
                out.nodeScale_ = scale;
                emit(*r, ctx);
            }
        }
        if (node.hasKind(kind::ClipRect)) {
            if (auto* rect = node.get<UiRect>()) {
                RectF s = rect->screenRect(out.camera());
                if (ctx.clip) {
                    float x0 = std::max(s.x, ctx.clipRect.x), y0 = std::max(s.y, ctx.clipRect.y);
                    float x1 = std::min(s.x + s.w, ctx.clipRect.x + ctx.clipRect.w);
                    float y1 = std::min(s.y + s.h, ctx.clipRect.y + ctx.clipRect.h);
                    s = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
                }
                ctx.clip = true;
                ctx.clipRect = s;
            }
        }
        ctx.parentPosition = position;
        ctx.parentScale = scale;
        for (auto& child : node.children()) visit(*child, ctx);
        // Read after every child was visited: a renderable's collect may have touched one.
        for (auto& child : node.children()) {
            if (!child->activeSelf() || !fresh.cullable) continue;
            const Node::DrawBounds& c = child->drawBounds();
            if (!c.valid || !c.cullable) {
                fresh.cullable = false;
            } else if (c.any) {
                // The child's bounds are kept from its own position; bring them to this node's.
                const Vec3 at = position + scale.scaled(child->localPosition()) - position;
                grow(fresh, at.x + c.x0, at.y + c.y0, at.x + c.x1, at.y + c.y1);
            }
        }
        fresh.valid = true;
        cached = fresh;
    }
};

void DrawListBuilder::build(Scene& scene, const Camera* camera, DrawList& out) {
    out.clear();
    Sprite::checkPictureSizes();
    DrawCollector collector(out, camera);
    // Scratch kept between frames, so a steady frame does not allocate for its order.
    thread_local std::vector<DrawCollector::Keyed> keys;
    thread_local std::vector<DrawItem> sorted;
    keys.clear();
    collector.keyed_.swap(keys);
    Walk walk{collector};
    walk.setView(camera);
    walk.visit(scene.root(), {});
    collector.keyed_.swap(keys);
    // (tree, sub) is unique, so the order is total and needs no stable sort.
    std::sort(keys.begin(), keys.end(), [](const DrawCollector::Keyed& a, const DrawCollector::Keyed& b) {
        return std::tie(a.space, a.layer, a.order, a.tree, a.sub) <
               std::tie(b.space, b.layer, b.order, b.tree, b.sub);
    });
    sorted.clear();
    sorted.reserve(keys.size());
    for (const auto& e : keys) sorted.push_back(std::move(out.items[e.index]));
    out.items.swap(sorted);
}

} // namespace farm
