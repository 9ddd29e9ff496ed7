// A fixed obstacle on the farm (the farmhouse, the pond, paths, rocks): it blocks its cells for good.
#pragma once

#include "platform/scene/Component.h"

#include <utility>
#include <vector>

namespace farm {

// Laid out with the farm. When it starts (after the manager has built its grid) it snaps its node
// to the cell under it (Manager::posNew, z = -4) and marks every cell of its sizeX x sizeZ
// footprint blocked with Manager::SetArray. It never frees them: a band that land expansion opens
// over an obstacle stays free until the next start, when the obstacle blocks it again. Its own
// grid (the footprint) is drawn while `showGrid` is on, through a GridLines on the same node.
class ProhibitedZone : public Component {
public:
    ProhibitedZone() = default;
    ProhibitedZone(int sx, int sz) : sizeX(sx), sizeZ(sz) {}

    // --- fields, in the game's order ---
    Color gridColor = Color::rgb(255, 80, 80, 150);
    int sizeX = 1;
    int sizeZ = 1;
    bool showGrid = false;
    int cellSize = 100;
    float W_H_RATE = 0.5f;
    float Y_CORRECT = 1.2247448f;

    // The footprint grid in the obstacle's own frame (the manager's formulas on its own fields).
    Vec2 NodeToLocalPos(int nodeX, int nodeZ) const;
    Vec2 NodeToCenterLocalPos(float nodeX, float nodeZ) const;
    Vec2 FindNodeInMaps(Vec3 world) const;
    // The manager cells the footprint covers where the obstacle stands now.
    std::vector<std::pair<int, int>> footprintCells() const;

    void start() override;

private:
    std::vector<Vec3> footprintPoints() const;
};

} // namespace farm
