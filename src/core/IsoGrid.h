// The isometric grid's formulas, shared by the manager's map and every footprint (structures,
// fixed obstacles): node to position, cell centre, position to node, footprint corners.
#pragma once

#include "platform/scene/Types.h"

#include <utility>
#include <vector>

namespace farm {

class Node;

namespace isogrid {

// The position of node (nodeX, nodeZ) in the grid owner's frame, for cells of `cellSize`
// hundredths of a unit whose diamonds are `rate` as high as wide.
Vec2 nodeToLocal(int cellSize, float rate, int nodeX, int nodeZ);
// The centre of cell (nodeX, nodeZ) in the owner's frame (half a cell in integer division).
Vec2 cellCentreLocal(int cellSize, float rate, float nodeX, float nodeZ);
// The node of the cell holding a point of the owner's frame: in whole hundredths, rounded half
// to even, so a point on a node never falls to a neighbour.
Vec2 localToNode(int cellSize, float rate, Vec3 local);
// The world points of the footprint nodes (i, j), 0 <= i < sizeX, 0 <= j < sizeZ, through the
// owner's transform (a mirrored owner mirrors them).
std::vector<Vec3> footprintPoints(const Node& owner, int cellSize, float rate, int sizeX, int sizeZ);
// The manager's cells under those points.
std::vector<std::pair<int, int>> cellsUnder(const std::vector<Vec3>& worldPoints);

} // namespace isogrid
} // namespace farm
