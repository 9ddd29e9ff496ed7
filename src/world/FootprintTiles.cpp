/*
 * Draws a square patch of tinted ground tiles in one pass, working out each tile's place afresh
 * from the node's position and scale and handing on only the tiles that reach the screen.
 */
#include "world/FootprintTiles.h"

#include "platform/render/PictureLibrary.h"

#include <utility>

namespace farm {

FootprintTiles::FootprintTiles(std::string pic, int cellCount, int drawOrder, Color colour)
    : picture(std::move(pic)), cells(cellCount), tint(colour) {
    order = drawOrder;
}

// Cell (0, 0) gives (0, 0.5), (1, 0) gives (1, 1) and (0, 1) gives (-1, 1): i steps right and up,
// j left and up.
Vec3 FootprintTiles::tileOffset(int i, int j) {
    return {static_cast<float>(i - j), 0.5f * static_cast<float>(i + j + 1), 0};
}

void FootprintTiles::collect(DrawCollector& out) {
    // A fully transparent tint skips the whole cell loop.
    if (picture.empty() || tint.a <= 0) return;
    const Vec3 at = out.nodePosition(), scale = out.nodeScale();
    const float k = 1.f / PictureLibrary::kUnitsPerWorldUnit;
    const float w = kTileWidth * k * scale.x, h = kTileHeight * k * scale.y;
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            const Vec3 p = at + scale.scaled(tileOffset(i, j));
            bool fx = false, fy = false;
            const RectF rect = out.toScreen({p.x - 0.5f * w, p.y - 0.5f * h, w, h}, &fx, &fy);
            if (!DrawCollector::visible(rect)) continue;
            DrawItem item;
            item.kind = DrawItem::Kind::Picture;
            item.picture = picture;
            item.tint = tint;
            item.rect = rect;
            item.flipX = fx;
            item.flipY = fy;
            out.add(std::move(item));
        }
}

} // namespace farm
