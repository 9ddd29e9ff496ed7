// A plot of the demo field: sown when the dragged corn touches it, watered by a tap.
#pragma once

#include "platform/scene/Component.h"

namespace farm {

class Engine;
class Sprite;

// Shows the engine's world input and contacts working together: its HitArea takes taps (which
// toggle the wet soil picture) and its ContactArea hears the dragged corn, which sows a sprout
// with a pop and a burst of sparkles. What happened is saved, so a restart shows the same field.
class DemoPlot : public Component {
public:
    DemoPlot(Engine& engine, int index) : engine_(engine), index_(index) {}

    bool wantsPointer() const override { return true; }
    void start() override;
    void onPointerClick(const PointerEvent&) override;
    void onContactEnter(Node& other) override;
    void onContactExit(Node& other) override;

    bool planted() const;

private:
    void show();
    void sow();
    Engine& engine_;
    int index_;
};

} // namespace farm
