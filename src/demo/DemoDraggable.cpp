/*
 * Lets the player carry a node with the pointer and sends it home on release. start() records the
 * home position, a press stores the grab offset that the drag events add back, and release begins
 * the flight home.
 */
#include "demo/DemoDraggable.h"

#include "platform/anim/Tweens.h"
#include "platform/contact/ContactArea.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"

namespace farm {

void DemoDraggable::start() {
    home_ = node().position();
}

void DemoDraggable::onPointerDown(const PointerEvent& e) {
    // A press can catch the corn in mid-flight, so the flight is cancelled and the contact area
    // its end would have re-enabled is enabled here.
    engine_.tweens().killAll(node());
    if (auto* area = node().get<ContactArea>()) area->setEnabled(true);
    Vec3 p = node().position();
    grab_ = {p.x - e.world.x, p.y - e.world.y, 0};
    engine_.tweens().scale(node(), 1.2f, 0.1);
}

void DemoDraggable::onPointerDrag(const PointerEvent& e) {
    node().setPosition({e.world.x + grab_.x, e.world.y + grab_.y, home_.z});
}

void DemoDraggable::onPointerUp(const PointerEvent&) {
    engine_.tweens().scale(node(), 1.f, 0.1);
    // On the way home it touches nothing: only the player's drag sows.
    auto* area = node().get<ContactArea>();
    if (area) area->setEnabled(false);
    Ref<ContactArea> areaRef(area);
    engine_.tweens().move(node(), home_, 0.3).ease(Ease::OutQuad).onComplete([areaRef] {
        if (auto* a = areaRef.get()) a->setEnabled(true);
    });
}

} // namespace farm
