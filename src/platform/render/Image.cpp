// Image drawing and native sizing.
#include "platform/render/Image.h"

#include "platform/render/PictureLibrary.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"

#include <algorithm>

namespace farm {

// Goes through the library's size cache, so the picture's file is read at most once per art
// directory.
Vec2 Image::nativeSize() const {
    return PictureLibrary::instance().nativeSize(picture);
}

void Image::setNativeSize() {
    if (auto* r = node().get<UiRect>()) {
        Vec2 n = nativeSize();
        // A picture whose size is unknown reports 0 here, and the element then keeps the size it
        // has.
        if (n.x > 0) r->setSize(n);
    }
}

void Image::collect(DrawCollector& out) {
    if (color.a <= 0) return;
    auto* r = node().get<UiRect>();
    if (!r) return;
    DrawItem item;
    item.kind = picture.empty() ? DrawItem::Kind::Solid : DrawItem::Kind::Picture;
    item.picture = picture;
    item.tint = color;
    item.fill = fill;
    item.fillAmount = std::clamp(fillAmount, 0.f, 1.f);
    item.fillFromEnd = fillFromEnd;
    // Tested on the clamped amount, so a negative fill also draws nothing; with FillKind::None the
    // amount does not matter.
    if (fill != FillKind::None && item.fillAmount <= 0) return;
    RectF rect = r->spaceRect();
    if (preserveAspect && !picture.empty()) {
        Vec2 n = nativeSize();
        if (n.x > 0 && n.y > 0) {
            // The smaller ratio makes the whole picture fit, and the rest is split evenly: 200 x
            // 100 in a 100 x 100 box gives s = 0.5, a 100 x 50 picture moved down the y axis by
            // 25.
            float s = std::min(rect.w / n.x, rect.h / n.y);
            float w = n.x * s, h = n.y * s;
            rect = {rect.x + (rect.w - w) * 0.5f, rect.y + (rect.h - h) * 0.5f, w, h};
        }
    }
    Vec3 sc = node().lossyScale();
    bool fx = false, fy = false;
    item.rect = out.toScreen(rect, &fx, &fy);
    // spaceRect has already made width and height positive, so mirroring has to be read from the
    // sign of the node's scale.
    item.flipX = sc.x < 0;
    item.flipY = sc.y < 0;
    out.add(std::move(item));
}

} // namespace farm
