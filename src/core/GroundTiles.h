// The farm's ground: one tile per grid cell, grass on the free land and fenced-off on the rest.
#pragma once

#include "platform/render/Renderable.h"
#include "platform/render/StillLayer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace farm {

// On the "Ground" node. When it starts it lays a tile on every cell of the manager's grid (the
// manager has started first and built its grid), and whenever the free land grows (MoMap lowers
// xMin and yMin) it repaints the cells that opened. Tiles draw below everything else. One
// component draws them all, only those in view, so a large farm costs no node per cell; they are
// one still layer, laid out again only when the camera moves or the land changes.
class GroundTiles : public Renderable {
public:
    // The picture of cell (i, j), free or not; when unset, grass on the free land and the locked
    // tile elsewhere. An empty picture leaves the cell to whatever else draws the ground there.
    std::function<std::string(int i, int j, bool free)> pictureOf;
    // The two grass shades, alternated so a large field is not monotonous.
    static std::string grassOf(int i, int j);

    void start() override;
    void update(float) override;
    void collect(DrawCollector& out) override;

    // The picture of cell (i, j) as painted now (empty outside the grid).
    const std::string& cellPicture(int i, int j) const;

private:
    struct Cell {
        Vec3 centre;
        std::uint32_t picture = 0; // into pictures_; 0 is the empty picture
    };
    void paint();
    std::uint32_t pictureIndex(std::string picture);
    // The few pictures the cells use, each kept once (a big farm has thousands of cells).
    std::vector<std::string> pictures_{std::string()};
    std::unordered_map<std::string, std::uint32_t> pictureIndex_{{std::string(), 0}};
    int sizeX_ = 0, sizeZ_ = 0;
    std::vector<Cell> cells_; // [i * sizeZ + j]
    std::vector<std::size_t> backToFront_;
    int xMin_ = 0, yMin_ = 0;
    StillLayer layer_;
};

} // namespace farm
