// One picture laid flat on each of a list of grid cells, drawn by one component (no node per cell).
#pragma once

#include "platform/render/Renderable.h"
#include "platform/render/StillLayer.h"

#include <string>
#include <vector>

namespace farm {

// The locked and the opened land of an expansion area, and any flat ground on many cells: each
// cell's picture is centred on the cell's centre at the picture's native size, farther cells
// first so a picture's raised edge overlaps the cell behind it. The cells are a still layer, laid
// out again only when the camera moves or the cells or picture change.
class CellTiles : public Renderable {
public:
    std::string picture;
    std::vector<Vec3> centres; // world centres, sorted back to front by setCells

    void setCells(std::vector<Vec3> worldCentres);
    void collect(DrawCollector& out) override;

private:
    StillLayer layer_;
    std::string laidOut_; // the picture of the last layout
};

} // namespace farm
