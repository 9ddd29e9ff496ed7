/*
 * Converts between the cells of a diamond grid and positions in its owner's frame. A node is first
 * scaled to whole hundredths along the two grid axes; their difference gives x and their sum,
 * flattened by the rate, gives y, and the way back solves those two equations. Footprints chain
 * the steps: their nodes go through the owner's transform to world points, which the manager then
 * maps to its own cells.
 */
#include "core/IsoGrid.h"

#include "core/Manager.h"
#include "platform/scene/Node.h"

#include <cmath>
#include <limits>

namespace farm::isogrid {

Vec2 nodeToLocal(int cellSize, float rate, int nodeX, int nodeZ) {
    const float a = static_cast<float>(cellSize * nodeX), b = static_cast<float>(cellSize * nodeZ);
    return {(a - b) * 0.01f, rate * (a + b) * 0.01f};
}

Vec2 cellCentreLocal(int cellSize, float rate, float nodeX, float nodeZ) {
    const int h = cellSize / 2;
    const float a = static_cast<float>(cellSize) * nodeX + static_cast<float>(h);
    const float b = static_cast<float>(cellSize) * nodeZ + static_cast<float>(h);
    return {(a - b) * 0.01f, rate * (a + b) * 0.01f};
}

namespace {

// A whole float as an int, held to the int range: a point far off the grid (or not a number) is
// a node far off the grid, never a cast past the range.
int heldToInt(float v) {
    // The test is negated because every comparison with NaN is false.
    if (!(v > -2147483648.f)) return std::numeric_limits<int>::min(); // NaN too
    // 2147483648 is exact as a float while the largest int is not, so the bound is tested with >=.
    if (v >= 2147483648.f) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

} // namespace

// Undoes nodeToLocal, but here a runs along z and b along x. With cellSize 100 and rate 0.5, node
// (3, 1) lies at (2, 2): X = 200 and Y = 200 give a = 100 and b = 300, so (3, 1) again. The rate
// must not be 0.
Vec2 localToNode(int cellSize, float rate, Vec3 local) {
    const float X = local.x * 100.f, Y = local.y * 100.f;
    const float a = std::nearbyint((Y - rate * X) / (2.f * rate));
    const float b = std::nearbyint(X + a);
    return {static_cast<float>(heldToInt(b) / cellSize), static_cast<float>(heldToInt(a) / cellSize)};
}

std::vector<Vec3> footprintPoints(const Node& owner, int cellSize, float rate, int sizeX, int sizeZ) {
    std::vector<Vec3> out;
    // A negative size counts as 0 here; cast to size_t it would ask for a huge reservation.
    out.reserve(static_cast<std::size_t>(std::max(sizeX, 0) * std::max(sizeZ, 0)));
    for (int i = 0; i < sizeX; ++i)
        for (int j = 0; j < sizeZ; ++j) {
            Vec2 p = nodeToLocal(cellSize, rate, i, j);
            out.push_back(owner.localToWorld({p.x, p.y, 0}));
        }
    return out;
}

std::vector<std::pair<int, int>> cellsUnder(const std::vector<Vec3>& worldPoints) {
    std::vector<std::pair<int, int>> out;
    Manager* m = Manager::instance;
    // Without a manager the list is empty; otherwise it has one cell per point, in the same order,
    // repeats kept.
    if (!m) return out;
    for (Vec3 p : worldPoints) {
        Vec2 n = m->FindNodeInMaps(p);
        out.emplace_back(static_cast<int>(n.x), static_cast<int>(n.y));
    }
    return out;
}

} // namespace farm::isogrid
