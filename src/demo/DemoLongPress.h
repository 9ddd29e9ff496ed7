// Holding the farmhouse shows its card: the long press of the demo.
#pragma once

#include "platform/scene/Component.h"

#include <functional>

namespace farm {

class Engine;

// A press held still for kHoldSeconds (real time) fires once; a press that turns into a drag (the
// camera pans instead) or ends early does not.
class DemoLongPress : public Component {
public:
    static constexpr double kHoldSeconds = 0.5;
    DemoLongPress(Engine& engine, std::function<void()> action)
        : engine_(engine), action_(std::move(action)) {}

    bool wantsPointer() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent&) override { holding_ = false; }
    void update(float) override;

private:
    Engine& engine_;
    std::function<void()> action_;
    bool holding_ = false;
    double since_ = 0;
};

} // namespace farm
