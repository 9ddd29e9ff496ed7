/*
 * Sets a scenery picture's draw order once from its world height: y = 38.5 gives 150, y = 39 gives
 * 100.
 */
#include "world/OderCayRung.h"

#include "platform/render/Renderable.h"
#include "platform/scene/Node.h"

#include <cmath>

namespace farm {

int OderCayRung::depthValue(float y) {
    return static_cast<int>(std::nearbyint((40.f - y) * 100.f));
}

void OderCayRung::start() {
    if (auto* r = node().get<Renderable>()) r->order = depthValue(node().position().y);
}

} // namespace farm
