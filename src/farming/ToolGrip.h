// The grip of a tool on a panel, and the dragged tool it makes: a picture with a moving contact area.
#pragma once

#include "core/Stacking.h"
#include "platform/scene/Component.h"

#include <functional>
#include <string>

namespace farm {

class Node;

// On the panel icon that a tool is taken from (the sickle of DialogLiem, the two fertilisers of
// DialogTimeNS). It turns the press on the icon into the panel's three drag steps: the first
// movement past the drag threshold begins the drag (the panel makes the tool and usually closes),
// every movement drags, and the release ends it. The panel closing under the finger does not
// matter: the pointer router keeps handing this press's drags to the grip.
class ToolGrip : public Component {
public:
    std::function<void(const PointerEvent&)> onBegin, onDrag, onEnd;

    bool dragging() const { return dragging_; }

    bool wantsPointer() const override { return true; }
    bool wantsDrag() const override { return true; }
    void onPointerDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

private:
    bool dragging_ = false;
};

// On the dragged tool: the panel locks the camera as the tool comes out, and the tool lets it go
// when it goes, however it goes: at the end of its drag, or taken away by a plot in the middle of
// it (a fertiliser that runs out). A camera left locked would stop the farm from panning for good.
class DraggedTool : public Component {
public:
    void onDestroy() override;
};

// The dragged tool, the template behind DialogLiem::iconKeo and DialogTimeNS::obKeo:
//   root   Sprite (picture set by the panel, drawn on the "canvas" layer above the farm), a
//          moving ContactArea, a circle of kToolRadius around the tool's point, whose tag the
//          panel sets ("liem", "phan1", "phan2"), on whose entering their own area the plots
//          react, and DraggedTool, which unlocks the camera when the tool goes.
inline constexpr float kToolRadius = 0.22f; // world units: about a fingertip at the farm's zoom
inline constexpr int kToolOrder = stackPlace(StackLayer::DraggedIcon).order; // on kWorldStackLayer
void buildDraggedTool(Node& root);

// Makes a tool from `tool` at the world point `where` (z = 0) at the scene root, with `picture`
// and `tag`, named "keo" + tag ("keoliem", "keophan1"): the panels' own icons carry the tag names.
Node& makeDraggedTool(Node& anyNode, const std::function<void(Node&)>& tool, Vec3 where,
                      const std::string& picture, const std::string& tag);

} // namespace farm
