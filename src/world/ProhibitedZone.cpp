#include "world/ProhibitedZone.h"

#include "core/Manager.h"
#include "platform/scene/Node.h"
#include "world/GridLines.h"

#include <cmath>

namespace farm {

Vec2 ProhibitedZone::NodeToLocalPos(int nodeX, int nodeZ) const {
    const float x = (static_cast<float>(cellSize * nodeX) - static_cast<float>(cellSize * nodeZ)) * 0.01f;
    const float y =
        W_H_RATE * (static_cast<float>(cellSize * nodeX) + static_cast<float>(cellSize * nodeZ)) * 0.01f;
    return {x, y};
}

Vec2 ProhibitedZone::NodeToCenterLocalPos(float nodeX, float nodeZ) const {
    const int h = cellSize / 2;
    const float a = static_cast<float>(cellSize) * nodeX + static_cast<float>(h);
    const float b = static_cast<float>(cellSize) * nodeZ + static_cast<float>(h);
    return {(a - b) * 0.01f, W_H_RATE * (a + b) * 0.01f};
}

Vec2 ProhibitedZone::FindNodeInMaps(Vec3 world) const {
    Vec3 local = node().worldToLocal(world);
    const float X = local.x * 100.f, Y = local.y * 100.f;
    const float r = W_H_RATE;
    const float a = std::nearbyint((Y - r * X) / (2.f * r));
    const float b = std::nearbyint(X + a);
    return {static_cast<float>(static_cast<int>(b) / cellSize),
            static_cast<float>(static_cast<int>(a) / cellSize)};
}

std::vector<Vec3> ProhibitedZone::footprintPoints() const {
    std::vector<Vec3> out;
    for (int i = 0; i < sizeX; ++i)
        for (int j = 0; j < sizeZ; ++j) {
            Vec2 p = NodeToLocalPos(i, j);
            out.push_back(node().localToWorld({p.x, p.y, 0}));
        }
    return out;
}

std::vector<std::pair<int, int>> ProhibitedZone::footprintCells() const {
    std::vector<std::pair<int, int>> out;
    Manager* m = Manager::instance;
    if (!m) return out;
    for (Vec3 p : footprintPoints()) {
        Vec2 n = m->FindNodeInMaps(p);
        out.emplace_back(static_cast<int>(n.x), static_cast<int>(n.y));
    }
    return out;
}

void ProhibitedZone::start() {
    if (!node().get<GridLines>()) {
        auto& lines = node().add<GridLines>();
        lines.order = 40000;
        lines.grid = [this] {
            return GridFrame{&node(), sizeX, sizeZ, cellSize, W_H_RATE, gridColor, showGrid};
        };
    }
    Manager* m = Manager::instance;
    if (!m) return;
    node().setPosition(m->posNew(node().position()));
    for (Vec3 p : footprintPoints()) m->SetArray(p);
}

} // namespace farm
