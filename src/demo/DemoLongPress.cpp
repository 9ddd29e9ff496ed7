/*
 * Times a press by polling each update, and runs the action once it has lasted long enough without
 * a drag.
 */
#include "demo/DemoLongPress.h"

#include "platform/engine/Engine.h"
#include "platform/input/PointerRouter.h"

namespace farm {

void DemoLongPress::onPointerDown(const PointerEvent& e) {
    holding_ = true;
    since_ = e.pressTime;
}

void DemoLongPress::update(float) {
    if (!holding_) return;
    if (engine_.input().pressDragged()) {
        holding_ = false;
        return;
    }
    if (engine_.clock().unscaledTime() - since_ >= kHoldSeconds) {
        // Cleared before the action runs, so one press cannot fire again on the next update.
        holding_ = false;
        if (action_) action_();
    }
}

} // namespace farm
