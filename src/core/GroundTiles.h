// The farm's ground: one tile per grid cell, grass on the free land and fenced-off on the rest.
#pragma once

#include "platform/scene/Component.h"

#include <functional>
#include <string>

namespace farm {

// On the "Ground" node. When it starts it lays a tile on every cell of the manager's grid (the
// manager has started first and built its grid), and whenever the free land grows (MoMap lowers
// xMin and yMin) it repaints the cells that opened. Tiles draw below everything else.
class GroundTiles : public Component {
public:
    // The picture of cell (i, j), free or not; when unset, grass on the free land and the locked
    // tile elsewhere. An empty picture leaves the cell to whatever else draws the ground there.
    std::function<std::string(int i, int j, bool free)> pictureOf;
    // The two grass shades, alternated so a large field is not monotonous.
    static std::string grassOf(int i, int j);

    void start() override;
    void update(float) override;

private:
    void paint();
    int xMin_ = 0, yMin_ = 0;
};

} // namespace farm
