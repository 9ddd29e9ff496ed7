// Plugs the order-goal and daily-quest counting into the farm before their panels exist.
#pragma once

#include "orders/DailyQuestProgress.h"
#include "orders/MissionProgress.h"
#include "platform/scene/Component.h"

namespace farm {

class Engine;
struct Catalogues;

// Holds the two counting services for the life of the farm scene. Its start runs after the
// manager's (it is created after it), so it sees the level and store of a new or restored game:
// it then makes the day check of the daily quests and the first offer of the order board. The
// panels of a later subject take the services over; until then this keeps them alive.
class ProgressCounting : public Component {
public:
    ProgressCounting(Engine& engine, const Catalogues& catalogues);

    void start() override;

    MissionProgress missions;
    DailyQuestProgress quests;
};

inline constexpr const char* kProgressCountingNode = "ProgressCounting";

// Adds the node "ProgressCounting" to the engine's current scene, with the component above, and
// subscribes the services to the core's news (core/Progress.h): daily-quest and order progress
// (every TangCoin income counts for quest 10) and the offer again at each level-up. Call it on the farm
// scene after the manager exists and before the first frame; `catalogues` must outlive the scene.
// The subscriptions end with the node; a second call on the same scene returns the counting
// already there.
ProgressCounting& installProgressCounting(Engine& engine, const Catalogues& catalogues);

} // namespace farm
