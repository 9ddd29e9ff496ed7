// Still layers: laid out once per view, versioned for the backend's cached image.
#include "platform/render/StillLayer.h"

#include "platform/render/Renderable.h"

#include <atomic>

namespace farm {

std::uint64_t DrawLayer::nextVersion() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

bool StillLayer::nearView(const RectF& s) {
    constexpr float mx = kReferenceWidth * 0.5f, my = kReferenceHeight * 0.5f;
    return s.x + s.w >= -mx && s.x <= kReferenceWidth + mx && s.y + s.h >= -my &&
           s.y <= kReferenceHeight + my;
}

void StillLayer::emit(DrawCollector& out, const Fill& fill) {
    // The unit square's place on the screen says where the camera is and how far it is zoomed.
    const RectF view = out.toScreen({0, 0, 1, 1});
    if (stale_ || !layer_ || !(view == view_)) {
        auto made = std::make_shared<DrawLayer>();
        made->version = DrawLayer::nextVersion();
        nearby_.clear();
        fill(out, made->items, nearby_);
        layer_ = std::move(made);
        view_ = view;
        stale_ = false;
        // Asked for once per layout: the backend keeps them while they stay near the view.
        for (DrawItem& n : nearby_) out.addNearby(std::move(n));
        nearby_.clear();
    }
    if (layer_->items.empty()) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Layer;
    item.rect = {0, 0, kReferenceWidth, kReferenceHeight};
    item.layer = layer_;
    out.add(std::move(item));
}

} // namespace farm
