// Cell-edge lines in the world: the design-time grid of an object, and the borders of land areas.
#pragma once

#include "platform/render/Renderable.h"

#include <functional>
#include <string>
#include <vector>

namespace farm {

class Node;

// What a grid drawing needs of its owner: the frame (the owner's node), the footprint or grid
// size, the cell geometry, the line colour and the switch.
struct GridFrame {
    const Node* owner = nullptr;
    int sizeX = 0, sizeZ = 0;
    int cellSize = 100;
    float W_H_RATE = 0.5f;
    Color colour = Color::white();
    bool show = false;
};

// Draws lines along cell edges, one picture per edge: an edge is the box between its two world
// end points, the picture running from the box's lower left to its upper right for edges along
// nodeX and mirrored for edges along nodeZ. With `grid` set it draws that grid every frame while
// its switch is on (sizeX + 1 lines from node (i, 0) to (i, sizeZ) and sizeZ + 1 lines from (0, j)
// to (sizeX, j), through the owner's frame); otherwise it draws the fixed `edges`.
class GridLines : public Renderable {
public:
    struct Edge {
        Vec3 from, to; // world end points of one cell edge
    };

    std::string picture = "svg:grid_edge";
    Color tint = Color::white();
    std::vector<Edge> edges;
    std::function<GridFrame()> grid;

    // Adds the edges of a line from node a to node b (along one axis) of a grid with the given
    // geometry, placed in the world by `toWorld`.
    void addLine(int ax, int az, int bx, int bz, const std::function<Vec3(int, int)>& toWorld);
    // The edges the grid of `frame` draws (also when its switch is off).
    static std::vector<Edge> gridEdges(const GridFrame& frame);

    void collect(DrawCollector& out) override;

private:
    void draw(DrawCollector& out, const std::vector<Edge>& edges, Color tint) const;
};

} // namespace farm
