// Draw list construction: canvas context, clipping, culling and the final stable sort.
#include "platform/render/DrawListBuilder.h"

#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderable.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <tuple>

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
    keyed_.push_back({space_, layer_, order_, tree_, sub_++, std::move(item)});
}

namespace {

struct Context {
    const Canvas* canvas = nullptr;
    bool clip = false;
    RectF clipRect;
};

void visit(Node& node, Context ctx, DrawCollector& out, long& tree,
           const std::function<void(Renderable&, const Context&, long)>& emit) {
    if (!node.activeSelf()) return;
    if (auto* c = node.get<Canvas>()) {
        ctx.canvas = c;
        if (c->escapesClip) ctx.clip = false;
    }
    for (auto& comp : node.components()) {
        if (auto* r = dynamic_cast<Renderable*>(comp.get()); r && r->enabled()) emit(*r, ctx, tree++);
    }
    if (node.get<ClipRect>()) {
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
    for (auto& child : node.children()) visit(*child, ctx, out, tree, emit);
}

} // namespace

void DrawListBuilder::build(Scene& scene, const Camera* camera, DrawList& out) {
    out.clear();
    DrawCollector collector(out, camera);
    long tree = 0;
    auto emit = [&](Renderable& r, const Context& ctx, long index) {
        collector.tree_ = index;
        collector.sub_ = 0;
        collector.clip_ = ctx.clip;
        collector.clipRect_ = ctx.clipRect;
        if (!ctx.canvas) {
            collector.screenSpace_ = false;
            collector.space_ = 0;
            collector.layer_ = Renderable::layerIndex(r.layer);
            collector.order_ = r.order;
        } else if (ctx.canvas->mode == Canvas::Mode::Screen) {
            collector.screenSpace_ = true;
            collector.space_ = 1;
            collector.layer_ = 0;
            collector.order_ = ctx.canvas->order;
        } else {
            collector.screenSpace_ = false;
            collector.space_ = 0;
            collector.layer_ = Renderable::layerIndex(ctx.canvas->layer);
            collector.order_ = ctx.canvas->order;
        }
        r.collect(collector);
    };
    visit(scene.root(), {}, collector, tree, emit);
    auto& k = collector.keyed_;
    std::stable_sort(k.begin(), k.end(), [](const DrawCollector::Keyed& a, const DrawCollector::Keyed& b) {
        return std::tie(a.space, a.layer, a.order, a.tree, a.sub) <
               std::tie(b.space, b.layer, b.order, b.tree, b.sub);
    });
    out.items.reserve(k.size());
    for (auto& e : k) out.items.push_back(std::move(e.item));
}

} // namespace farm
