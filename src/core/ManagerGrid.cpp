// The manager's isometric grid: node to position and back, snapping, and the occupancy codes.
#include "core/IsoGrid.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"

#include <cmath>

namespace farm {

Vec2 Manager::NodeToLocalPos(int nodeX, int nodeZ) const {
    return isogrid::nodeToLocal(cellSize, W_H_RATE, nodeX, nodeZ);
}

Vec2 Manager::NodeToCenterLocalPos(float nodeX, float nodeZ) const {
    return isogrid::cellCentreLocal(cellSize, W_H_RATE, nodeX, nodeZ);
}

Vec2 Manager::FindNodeInMaps(Vec3 world) const {
    return isogrid::localToNode(cellSize, W_H_RATE, node().worldToLocal(world));
}

// Fractions are cut off before the lookup, so node 2.7 gives the position of node 2.
Vec3 Manager::nodeToWorld(float nodeX, float nodeZ) const {
    Vec2 p = NodeToLocalPos(static_cast<int>(nodeX), static_cast<int>(nodeZ));
    return node().localToWorld({p.x, p.y, 0});
}

// Snaps by a round trip: the point becomes a node, and the node becomes a world point again.
// Whatever z came in, the result has z -4.
Vec3 Manager::posNew(Vec3 world) const {
    Vec2 n = FindNodeInMaps(world);
    Vec3 w = nodeToWorld(n.x, n.y);
    return {w.x, w.y, -4.f};
}

Vec2 Manager::posStart(Vec3 world) const {
    Vec3 p = posNew(world);
    return {p.x, p.y};
}

void Manager::setCell(Vec3 world, int code) {
    Vec2 n = FindNodeInMaps(world);
    const int i = static_cast<int>(n.x), j = static_cast<int>(n.y);
    if (i < 0 || j < 0 || i >= sizeX || j >= sizeZ) return; // no cell there: never marked
    myArray[i][j] = code;
}

void Manager::SetArray(Vec3 world) {
    setCell(world, 1);
}
void Manager::SetArrayDuong(Vec3 world) {
    setCell(world, 2);
}
void Manager::RemoveArray(Vec3 world) {
    setCell(world, 0);
}

// Changes the member bounds in place, by two nodes per bought expansion (three expansions lower
// xMin and yMin by 6). A second call would shift them again and also wipe the marks made through
// setCell.
void Manager::buildGrid() {
    const PrefStore& store = engine_.store();
    if (store.has(keys::slmorong())) {
        xMin -= 2 * boughtExpansions();
        yMin -= 2 * boughtExpansions();
    }
    // A negative size counts as 0; cast directly, it would turn into a huge unsigned count.
    myArray.assign(static_cast<std::size_t>(std::max(sizeX, 0)),
                   std::vector<int>(static_cast<std::size_t>(std::max(sizeZ, 0)), 1));
    // Both bounds are inclusive: with xMin 3 and xMax 5, columns 3, 4 and 5 can be free.
    for (int i = 0; i < sizeX; ++i)
        for (int j = 0; j < sizeZ; ++j)
            myArray[i][j] = (i < xMin || i > xMax || j < yMin || j > yMax) ? 1 : 0;
}

} // namespace farm
