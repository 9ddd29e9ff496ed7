// The farm's ground: one tile per grid cell, grass on the free land and fenced-off on the rest.
#pragma once

#include "platform/scene/Component.h"

namespace farm {

// On the "Ground" node. When it starts it lays a tile on every cell of the manager's grid (the
// manager has started first and built its grid), and whenever the free land grows (MoMap lowers
// xMin and yMin) it repaints the cells that opened. Tiles draw below everything else.
class GroundTiles : public Component {
public:
    void start() override;
    void update(float) override;

private:
    void paint();
    int xMin_ = 0, yMin_ = 0;
};

} // namespace farm
