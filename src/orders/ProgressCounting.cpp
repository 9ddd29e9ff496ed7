/*
 * Creates the order and quest counters on a named scene node and connects them to the engine's
 * news. installProgressCounting looks for the node first and reuses its component; start later
 * runs the day check and fills the first offer.
 */
#include "orders/ProgressCounting.h"

#include "core/Catalogues.h"
#include "core/Progress.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace farm {

ProgressCounting::ProgressCounting(Engine& engine, const Catalogues& catalogues)
    : missions(engine.store(), catalogues.ms),
      quests(engine.store(), engine.device(), catalogues.dailyQuests) {}

void ProgressCounting::start() {
    quests.dayCheck();
    missions.CheckSlNhiemVu();
}

ProgressCounting& installProgressCounting(Engine& engine, const Catalogues& catalogues) {
    Scene& scene = engine.scene();
    Node* node = scene.find(kProgressCountingNode);
    // A node of that name without the component is kept and given one. When the component is
    // found, the catalogues passed in are not used.
    ProgressCounting* existing = node ? node->get<ProgressCounting>() : nullptr;
    if (!node) node = &scene.create(kProgressCountingNode);
    auto& counting = existing ? *existing : node->add<ProgressCounting>(engine, catalogues);
    // Subscribed once per scene, with the counting's node: a rebuilt farm subscribes afresh.
    if (!existing) {
        engine.news().subscribe<progress::DailyQuestReported>(
            *node,
            [](const progress::DailyQuestReported& r) { DailyQuestProgress::report(r.type, r.amount); });
        // The handler captures nothing and goes through the static instance, so it reaches
        // whichever MissionProgress is current.
        engine.news().subscribe<progress::OrderReported>(*node, [](const progress::OrderReported& r) {
            MissionProgress::report(r.kind, r.index, r.amount);
        });
        engine.news().subscribe<progress::OrdersStale>(*node, [](const progress::OrdersStale&) {
            if (MissionProgress::instance) MissionProgress::instance->CheckSlNhiemVu();
        });
    }
    return counting;
}

} // namespace farm
