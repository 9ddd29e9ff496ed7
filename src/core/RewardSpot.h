// Where a reward's label starts, so that rewards earned at one spot at once never cover each other.
#pragma once

#include "platform/scene/Component.h"

namespace farm {

class Engine;

// Sowing spends coins and earns experience at one plot in one frame; an order pays coins and
// experience from one button. Each of those shows a label ("-2" rising, "x1" beside a star before
// it flies), and drawn at one point they jumble. Every reward label is made at a place claimed
// here: the first row at or above the point that no label made a moment before still holds,
// rows kRow apart (enough for a rising label to keep clear while the next one waits to fly).
// The component marks the label's node with its row until `until` (game time).
class RewardSpot : public Component {
public:
    // World units between stacked rows, and how close across two labels share a column.
    static constexpr float kRow = 0.9f;
    static constexpr float kWidth = 2.6f;

    Vec2 at;
    double until = 0;

    // The first free row at or above `pos` among the spots held now.
    static Vec2 claim(Engine& engine, Vec2 pos);
    // Marks `label` as holding the row at `at` for `seconds` of game time.
    static void hold(Engine& engine, Node& label, Vec2 at, double seconds);
};

} // namespace farm
