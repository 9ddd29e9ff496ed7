// The engine's demo: a small isometric field that proves drawing, input, contacts and saving.
#pragma once

#include "platform/engine/Game.h"

namespace farm {

class Node;
class Scene;

// Until the farm exists this is what `farm` runs: grass and paths, three plots to sow by dragging
// the corn onto them (and to water with a tap), a farmhouse to long-press, scenery, and a HUD with
// coin and diamond badges, a button, a lock toggle and a zoom slider, in Vietnamese or English.
// Its object names are listed in docs/scenarios.md; its saved keys are in DemoKeys.h.
class DemoGame : public Game {
public:
    void start(Engine& engine) override;
    bool interactive(Engine& engine) const override;
    std::string name() const override { return "demo"; }
    const std::vector<int>& shownNotices() const override { return shown_; }

private:
    std::vector<int> shown_;
    void buildWorld(Engine& engine, Scene& scene);
    void buildHud(Engine& engine, Scene& scene);
};

} // namespace farm
