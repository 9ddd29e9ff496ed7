// RewardSpot: the rows of the reward labels at one spot.
#include "core/RewardSpot.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <cmath>

namespace farm {

Vec2 RewardSpot::claim(Engine& engine, Vec2 pos) {
    const double now = engine.clock().time();
    const auto spots = engine.scene().findComponents<RewardSpot>();
    Vec2 at = pos;
    // Each pass moves the point above one label in its way; a handful of labels at most.
    for (std::size_t pass = 0; pass <= spots.size(); ++pass) {
        bool moved = false;
        for (const RewardSpot* s : spots) {
            if (s->until <= now || s->node().destroyed()) continue;
            if (std::abs(s->at.x - at.x) < kWidth && std::abs(s->at.y - at.y) < kRow - 1e-4f) {
                at.y = s->at.y + kRow;
                moved = true;
            }
        }
        if (!moved) break;
    }
    return at;
}

void RewardSpot::hold(Engine& engine, Node& label, Vec2 at, double seconds) {
    auto& spot = label.get<RewardSpot>() ? *label.get<RewardSpot>() : label.add<RewardSpot>();
    spot.at = at;
    spot.until = engine.clock().time() + seconds;
}

} // namespace farm
