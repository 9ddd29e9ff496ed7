#include "world/CellTiles.h"

#include "platform/render/PictureLibrary.h"

#include <algorithm>

namespace farm {

void CellTiles::setCells(std::vector<Vec3> worldCentres) {
    std::stable_sort(worldCentres.begin(), worldCentres.end(), [](Vec3 a, Vec3 b) { return a.y > b.y; });
    centres = std::move(worldCentres);
}

void CellTiles::collect(DrawCollector& out) {
    if (picture.empty()) return;
    const Vec2 size =
        PictureLibrary::instance().nativeSize(picture) * (1.f / PictureLibrary::kUnitsPerWorldUnit);
    for (Vec3 c : centres) {
        // A tile's diamond is its bottom 100 units; taller pictures rise above the cell.
        const float diamond = 100.f / PictureLibrary::kUnitsPerWorldUnit;
        DrawItem item;
        item.kind = DrawItem::Kind::Picture;
        item.picture = picture;
        item.rect = out.toScreen({c.x - size.x * 0.5f, c.y - diamond * 0.5f, size.x, size.y});
        if (!DrawCollector::visible(item.rect)) continue;
        out.add(std::move(item));
    }
}

} // namespace farm
