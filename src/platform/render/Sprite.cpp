// Sprite geometry and drawing.
#include "platform/render/Sprite.h"

#include "platform/render/PictureLibrary.h"
#include "platform/scene/Node.h"

namespace farm {

Vec2 Sprite::nativeSize() const {
    if (sizeOverride.x > 0 && sizeOverride.y > 0) return sizeOverride;
    return PictureLibrary::instance().nativeSize(picture);
}

namespace {
RectF spriteSpaceRect(const Sprite& s) {
    Vec2 n = s.nativeSize();
    Vec3 p = s.node().position();
    Vec3 sc = s.node().lossyScale();
    const float k = 1.f / PictureLibrary::kUnitsPerWorldUnit;
    float w = n.x * k * sc.x, h = n.y * k * sc.y;
    // Mirroring keeps the pivot in place: the rectangle is laid out with the signed size.
    return {p.x - s.pivot.x * w, p.y - s.pivot.y * h, w, h};
}
} // namespace

RectF Sprite::worldRect() const {
    RectF r = spriteSpaceRect(*this);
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

void Sprite::collect(DrawCollector& out) {
    if (picture.empty() || tint.a <= 0) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Picture;
    item.picture = picture;
    item.tint = tint;
    bool fx = false, fy = false;
    item.rect = out.toScreen(spriteSpaceRect(*this), &fx, &fy);
    item.flipX = fx;
    item.flipY = fy != flipY;
    out.add(std::move(item));
}

} // namespace farm
