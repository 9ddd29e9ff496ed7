/*
 * Draws the farm's ground as a grid of cells with one picture each. start takes the grid size from
 * the Manager and works out each cell's world centre and the drawing order; paint then chooses the
 * pictures, and update calls it again when the Manager's lower bounds move. Cells hold an index
 * into a shared picture table, which collect reads back to build the draw items.
 */
#include "core/GroundTiles.h"

#include "core/Manager.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace farm {

namespace {
constexpr int kGroundOrder = -1000000;
}

// A fixed pattern, so a repaint gives a cell the same grass: (1, 1) sums to 10 and gets the second
// picture, (1, 0) sums to 7 and gets the plain one.
std::string GroundTiles::grassOf(int i, int j) {
    return ((i * 7 + j * 3) % 5 == 0) ? "svg:tile_grass_b" : "svg:tile_grass";
}

void GroundTiles::start() {
    order = kGroundOrder;
    Manager* m = Manager::instance;
    if (!m) return;
    sizeX_ = m->sizeX;
    sizeZ_ = m->sizeZ;
    cells_.assign(static_cast<std::size_t>(sizeX_ * sizeZ_), {});
    for (int i = 0; i < sizeX_; ++i)
        for (int j = 0; j < sizeZ_; ++j) {
            Vec2 c = m->NodeToCenterLocalPos(static_cast<float>(i), static_cast<float>(j));
            cells_[static_cast<std::size_t>(i * sizeZ_ + j)].centre = m->node().localToWorld({c.x, c.y, 0});
        }
    // Farther (higher) cells first, so a tile's soft edge lies over the one behind it.
    backToFront_.resize(cells_.size());
    // Indices are sorted rather than the cells, which must stay at i * sizeZ_ + j for paint and
    // cellPicture to find them.
    for (std::size_t k = 0; k < cells_.size(); ++k) backToFront_[k] = k;
    std::stable_sort(backToFront_.begin(), backToFront_.end(), [this](std::size_t a, std::size_t b) {
        return cells_[a].centre.y > cells_[b].centre.y;
    });
    paint();
}

void GroundTiles::update(float) {
    Manager* m = Manager::instance;
    if (m && (m->xMin != xMin_ || m->yMin != yMin_)) paint();
}

void GroundTiles::paint() {
    Manager* m = Manager::instance;
    xMin_ = m->xMin;
    yMin_ = m->yMin;
    for (int i = 0; i < sizeX_; ++i)
        for (int j = 0; j < sizeZ_; ++j) {
            // Both ends count as open: xMin 2 and xMax 4 free columns 2, 3 and 4.
            bool free = i >= m->xMin && i <= m->xMax && j >= m->yMin && j <= m->yMax;
            cells_[static_cast<std::size_t>(i * sizeZ_ + j)].picture =
                pictureIndex(pictureOf ? pictureOf(i, j, free)
                             : free    ? grassOf(i, j)
                                       : std::string("svg:tile_locked"));
        }
    layer_.changed();
}

std::uint32_t GroundTiles::pictureIndex(std::string picture) {
    // The key is a copy, so the string can still be moved into the table below; the size before
    // that push is the new picture's index. A known picture keeps its earlier index.
    const auto [it, added] = pictureIndex_.emplace(picture, static_cast<std::uint32_t>(pictures_.size()));
    if (added) pictures_.push_back(std::move(picture));
    return it->second;
}

const std::string& GroundTiles::cellPicture(int i, int j) const {
    static const std::string none;
    if (i < 0 || j < 0 || i >= sizeX_ || j >= sizeZ_) return none;
    return pictures_[cells_[static_cast<std::size_t>(i * sizeZ_ + j)].picture];
}

void GroundTiles::collect(DrawCollector& out) {
    layer_.emit(
        out, [this](const DrawCollector& at, std::vector<DrawItem>& inView, std::vector<DrawItem>& nearby) {
            // A tile is one cell: 2 x 1 world units around its centre.
            for (std::size_t k : backToFront_) {
                const Cell& c = cells_[k];
                const std::string& picture = pictures_[c.picture];
                // An empty name from pictureOf leaves the cell undrawn.
                if (picture.empty()) continue;
                const RectF r = at.toScreen({c.centre.x - 1.f, c.centre.y - 0.5f, 2.f, 1.f});
                const bool seen = DrawCollector::visible(r);
                if (!seen && !StillLayer::nearView(r)) continue;
                DrawItem item;
                item.kind = DrawItem::Kind::Picture;
                item.picture = picture;
                item.rect = r;
                (seen ? inView : nearby).push_back(std::move(item));
            }
        });
}

} // namespace farm
