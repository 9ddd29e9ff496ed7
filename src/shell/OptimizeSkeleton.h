// Switches a skeleton animation off while no camera sees it and on again when one does.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <optional>

namespace farm {

class Skeleton;

// On fruit trees and animals, next to their Skeleton. The skeleton already rests its parts while
// the first camera does not see them, but it still tests and ticks every frame; this component
// turns it off entirely (Skeleton::setActive(false)) when the object's pictures (the sprites of
// the node and of its direct children) leave the view of every camera of the scene, and on when
// they come into the view of any. It acts on the change only, so game code that switches the
// skeleton while it stays visible is not overridden every frame. Objects under a screen canvas
// are always visible; a scene without a camera counts as seeing everything.
class OptimizeSkeleton : public Component {
public:
    Ref<Skeleton> skeleton;

    // Finds the skeleton on the same node again (and forgets the last visibility).
    void Reset();
    // Whether any camera sees the object now.
    bool visibleToAnyCamera() const;

    void start() override { Reset(); }
    void lateUpdate(float dt) override;

private:
    std::optional<bool> visible_;
};

} // namespace farm
