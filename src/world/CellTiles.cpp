/*
 * Lays one picture on each of a list of cells, ordered far to near. A new list from setCells or a
 * changed picture marks the still layer as changed, and collect then emits through that layer.
 * Cells outside the screen but near it go to a separate list.
 */
#include "world/CellTiles.h"

#include "platform/render/PictureLibrary.h"

#include <algorithm>

namespace farm {

void CellTiles::setCells(std::vector<Vec3> worldCentres) {
    std::stable_sort(worldCentres.begin(), worldCentres.end(), [](Vec3 a, Vec3 b) { return a.y > b.y; });
    centres = std::move(worldCentres);
    layer_.changed();
}

void CellTiles::collect(DrawCollector& out) {
    if (picture.empty()) return;
    // The picture is a plain public field, so a new value is noticed only by this comparison.
    if (picture != laidOut_) {
        laidOut_ = picture;
        layer_.changed();
    }
    layer_.emit(
        out, [this](const DrawCollector& at, std::vector<DrawItem>& inView, std::vector<DrawItem>& nearby) {
            const Vec2 size =
                PictureLibrary::instance().nativeSize(picture) * (1.f / PictureLibrary::kUnitsPerWorldUnit);
            // A tile's diamond is its bottom 100 units; taller pictures rise above the cell.
            const float diamond = 100.f / PictureLibrary::kUnitsPerWorldUnit;
            for (Vec3 c : centres) {
                DrawItem item;
                item.kind = DrawItem::Kind::Picture;
                // The lower edge lies 50 units below the centre at any height, so a 140-unit
                // picture reaches 90 above it.
                item.rect = at.toScreen({c.x - size.x * 0.5f, c.y - diamond * 0.5f, size.x, size.y});
                const bool seen = DrawCollector::visible(item.rect);
                if (!seen && !StillLayer::nearView(item.rect)) continue;
                item.picture = picture;
                (seen ? inView : nearby).push_back(std::move(item));
            }
        });
}

} // namespace farm
