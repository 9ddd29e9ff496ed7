#include "core/GroundTiles.h"

#include "core/Manager.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace farm {

namespace {
constexpr int kGroundOrder = -1000000;
}

std::string GroundTiles::grassOf(int i, int j) {
    return ((i * 7 + j * 3) % 5 == 0) ? "svg:tile_grass_b" : "svg:tile_grass";
}

void GroundTiles::start() {
    Manager* m = Manager::instance;
    if (!m) return;
    Scene& scene = node().scene();
    for (int i = 0; i < m->sizeX; ++i)
        for (int j = 0; j < m->sizeZ; ++j) {
            Node& t = scene.create("o", &node());
            Vec2 c = m->NodeToCenterLocalPos(static_cast<float>(i), static_cast<float>(j));
            t.setPosition(m->node().localToWorld({c.x, c.y, 0}));
            t.add<Sprite>("", kGroundOrder + static_cast<int>(-t.position().y * 100.f));
        }
    paint();
}

void GroundTiles::update(float) {
    Manager* m = Manager::instance;
    if (m && (m->xMin != xMin_ || m->yMin != yMin_)) paint();
}

void GroundTiles::paint() {
    Manager* m = Manager::instance;
    xMin_ = m->xMin;
    yMin_ = m->yMin;
    std::size_t k = 0;
    for (int i = 0; i < m->sizeX; ++i)
        for (int j = 0; j < m->sizeZ; ++j, ++k) {
            Node* t = node().child(k);
            if (!t) return;
            bool free = i >= m->xMin && i <= m->xMax && j >= m->yMin && j <= m->yMax;
            t->get<Sprite>()->picture = pictureOf ? pictureOf(i, j, free)
                                        : free    ? grassOf(i, j)
                                                  : std::string("svg:tile_locked");
        }
}

} // namespace farm
