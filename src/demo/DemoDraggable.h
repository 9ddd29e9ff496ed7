// The corn the player drags across the demo field; it flies home when let go.
#pragma once

#include "platform/scene/Component.h"

namespace farm {

class Engine;

// Takes presses and drags (so the camera stays still while it moves), follows the pointer's
// world position, and eases back to where it started on release. Its moving ContactArea is what
// the plots hear.
class DemoDraggable : public Component {
public:
    explicit DemoDraggable(Engine& engine) : engine_(engine) {}

    bool wantsPointer() const override { return true; }
    bool wantsDrag() const override { return true; }
    void start() override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

private:
    Engine& engine_;
    Vec3 home_{};
    Vec3 grab_{}; // pointer to node offset, so the corn does not jump under the finger
};

} // namespace farm
