/*
 * Breaks lines between grid nodes into single-cell edges and draws each edge as one picture
 * stretched over the box between its ends. With a grid callback the edges are rebuilt through the
 * owner's node on each collect, so they follow it when it moves; without one the stored edges are
 * drawn unchanged.
 */
#include "world/GridLines.h"

#include "platform/scene/Node.h"

#include <cstdlib>

namespace farm {

void GridLines::addLine(int ax, int az, int bx, int bz, const std::function<Vec3(int, int)>& toWorld) {
    const int dx = bx > ax ? 1 : (bx < ax ? -1 : 0), dz = bz > az ? 1 : (bz < az ? -1 : 0);
    // The loop ends only when x and z arrive together, so a line must run along one axis. From (0,
    // 0) to (3, 0) it adds three edges; equal ends add none.
    for (int x = ax, z = az; x != bx || z != bz; x += dx, z += dz)
        edges.push_back({toWorld(x, z), toWorld(x + dx, z + dz)});
}

std::vector<GridLines::Edge> GridLines::gridEdges(const GridFrame& s) {
    std::vector<Edge> out;
    if (!s.owner) return out;
    auto world = [&](int x, int z) {
        // With cellSize 100 and rate 0.5, node (1, 0) lands at local (1, 0.5).
        const float px = static_cast<float>(s.cellSize * x), pz = static_cast<float>(s.cellSize * z);
        return s.owner->localToWorld({(px - pz) * 0.01f, s.W_H_RATE * (px + pz) * 0.01f, 0});
    };
    GridLines tmp;
    for (int i = 0; i <= s.sizeX; ++i) tmp.addLine(i, 0, i, s.sizeZ, world);
    for (int j = 0; j <= s.sizeZ; ++j) tmp.addLine(0, j, s.sizeX, j, world);
    return tmp.edges;
}

void GridLines::draw(DrawCollector& out, const std::vector<Edge>& list, Color colour) const {
    for (const Edge& e : list) {
        // Along nodeX a line rises to the right; along nodeZ it rises to the left (mirrored).
        const bool rising = (e.to.x - e.from.x) * (e.to.y - e.from.y) > 0;
        RectF world{std::min(e.from.x, e.to.x), std::min(e.from.y, e.to.y), std::abs(e.to.x - e.from.x),
                    std::abs(e.to.y - e.from.y)};
        DrawItem item;
        item.kind = DrawItem::Kind::Picture;
        item.picture = picture;
        item.tint = colour;
        item.rect = out.toScreen(world);
        item.flipX = !rising;
        if (!DrawCollector::visible(item.rect)) continue;
        out.add(std::move(item));
    }
}

void GridLines::collect(DrawCollector& out) {
    if (grid) {
        GridFrame s = grid();
        if (s.show) draw(out, gridEdges(s), s.colour);
        return;
    }
    draw(out, edges, tint);
}

} // namespace farm
