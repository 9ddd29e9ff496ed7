/*
 * Blocks an obstacle's cells on the manager's map at start, using isogrid for the geometry and the
 * obstacle's own size and cell fields as input.
 */
#include "world/ProhibitedZone.h"

#include "core/IsoGrid.h"
#include "core/Manager.h"
#include "platform/scene/Node.h"
#include "world/GridLines.h"

#include <cmath>

namespace farm {

Vec2 ProhibitedZone::NodeToLocalPos(int nodeX, int nodeZ) const {
    return isogrid::nodeToLocal(cellSize, W_H_RATE, nodeX, nodeZ);
}

Vec2 ProhibitedZone::NodeToCenterLocalPos(float nodeX, float nodeZ) const {
    return isogrid::cellCentreLocal(cellSize, W_H_RATE, nodeX, nodeZ);
}

Vec2 ProhibitedZone::FindNodeInMaps(Vec3 world) const {
    return isogrid::localToNode(cellSize, W_H_RATE, node().worldToLocal(world));
}

std::vector<Vec3> ProhibitedZone::footprintPoints() const {
    return isogrid::footprintPoints(node(), cellSize, W_H_RATE, sizeX, sizeZ);
}

std::vector<std::pair<int, int>> ProhibitedZone::footprintCells() const {
    return isogrid::cellsUnder(footprintPoints());
}

void ProhibitedZone::start() {
    if (!node().get<GridLines>()) {
        auto& lines = node().add<GridLines>();
        lines.order = 40000;
        // Captures this, not copies of the fields, so each call reads the current values, such as
        // a changed showGrid.
        lines.grid = [this] {
            return GridFrame{&node(), sizeX, sizeZ, cellSize, W_H_RATE, gridColor, showGrid};
        };
    }
    // With no manager the node is neither snapped nor marked. The snap comes first because the
    // footprint points are worked out from the node's place.
    Manager* m = Manager::instance;
    if (!m) return;
    node().setPosition(m->posNew(node().position()));
    for (Vec3 p : footprintPoints()) m->SetArray(p);
}

} // namespace farm
