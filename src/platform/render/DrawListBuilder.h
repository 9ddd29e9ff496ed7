// Builds the frame's draw list from the scene: every visible renderable, in draw order.
#pragma once

#include "platform/render/DrawList.h"

namespace farm {

class Scene;
class Camera;

// Called once per frame by the engine (and by the screenshot path with the same scene), so the
// window and a screenshot always agree. Order: world items by layer, order, tree order; then
// screen canvases by canvas order, each in tree order. Everything under a canvas (a nested one
// included) takes that canvas's order; a node with a ClipRect cuts what is under it, except what
// is under a nested canvas that escapes clips (Canvas::escapesClip).
class DrawListBuilder {
public:
    static void build(Scene& scene, const Camera* camera, DrawList& out);

private:
    struct Walk;
};

} // namespace farm
