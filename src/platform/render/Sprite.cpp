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
// Bumped when the library's art directory changes; 0 is never current.
std::uint64_t gSizeEpoch = 1;

RectF spriteSpaceRect(const Sprite& s, Vec2 n, Vec3 p, Vec3 sc) {
    // A 200 x 100 picture at (3, 4) with scale 1 and a centred pivot gives {2, 3.5, 2, 1}. With x
    // scale -1 the width is -2 and x is 4, which covers the same span from the other side.
    const float k = 1.f / PictureLibrary::kUnitsPerWorldUnit;
    float w = n.x * k * sc.x, h = n.y * k * sc.y;
    // Mirroring keeps the pivot in place: the rectangle is laid out with the signed size.
    return {p.x - s.pivot.x * w, p.y - s.pivot.y * h, w, h};
}

RectF spriteSpaceRect(const Sprite& s) {
    return spriteSpaceRect(s, s.nativeSize(), s.node().position(), s.node().lossyScale());
}
} // namespace

// Epoch 0 never equals the current one, so the next drawnNativeSize looks the picture up again. A
// sprite not yet on a node has no bounds to report.
void sprite_detail::touch(Sprite& owner) {
    owner.sizeEpoch_ = 0;
    if (Node* n = owner.nodeOrNull()) n->touchBounds();
}

// Raising one shared counter outdates every sprite's remembered size at once, without visiting the
// sprites; each refreshes itself when next asked. Only a different directory string counts as a
// change.
void Sprite::checkPictureSizes() {
    static std::string dir;
    const std::string& now = PictureLibrary::instance().artDirectory();
    if (now == dir) return;
    dir = now;
    ++gSizeEpoch;
}

Vec2 Sprite::drawnNativeSize() {
    if (sizeOverride.x > 0 && sizeOverride.y > 0) return sizeOverride;
    // An unknown size of {0, 0} is remembered as well, so a missing picture is not looked up each
    // frame.
    if (sizeEpoch_ != gSizeEpoch) {
        size_ = PictureLibrary::instance().nativeSize(picture);
        sizeEpoch_ = gSizeEpoch;
    }
    return size_;
}

RectF Sprite::worldRectAt(Vec3 position, Vec3 scale) {
    RectF r = spriteSpaceRect(*this, drawnNativeSize(), position, scale);
    // Moves the origin to the low edge before the sign is dropped: {4, 3.5, -2, 1} becomes {2,
    // 3.5, 2, 1}.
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

// Being const, this cannot refresh the remembered size, so it asks the library and the node each
// time; worldRectAt avoids both lookups when the caller knows the position and scale.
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
    // Culled before anything is copied: most of a big farm is off the screen.
    bool fx = false, fy = false;
    // Position and scale come from the collector, so it must be standing at this sprite's node.
    // The rectangle goes in with its signs kept, because toScreen reports mirroring from them.
    const RectF rect = out.toScreen(
        spriteSpaceRect(*this, drawnNativeSize(), out.nodePosition(), out.nodeScale()), &fx, &fy);
    if (!DrawCollector::visible(rect)) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Picture;
    item.picture = picture;
    item.tint = tint;
    item.rect = rect;
    item.flipX = fx;
    // Two vertical mirrorings cancel out, so the flag inverts whatever the conversion reported.
    item.flipY = fy != flipY;
    out.add(std::move(item));
}

} // namespace farm
