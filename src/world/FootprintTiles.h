// The footprint overlay of a structure: one tile per cell of its square footprint, drawn by one
// component rather than a node per cell (a big farm holds thousands of cells, all hidden until a
// structure is picked up).
#pragma once

#include "platform/render/Renderable.h"

#include <string>

namespace farm {

class FootprintTiles : public Renderable {
public:
    // A tile's size in picture units (two cells wide, one high: the ground's diamond).
    static constexpr float kTileWidth = 200, kTileHeight = 100;

    FootprintTiles(std::string picture, int cells, int drawOrder, Color tint);

    std::string picture;
    int cells;
    Color tint;

    // Where the tile of cell (i, j) sits, from the overlay's node: the cell's middle.
    static Vec3 tileOffset(int i, int j);
    void collect(DrawCollector& out) override;
};

} // namespace farm
