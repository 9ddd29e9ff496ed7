// A flying reward's picture and label drawn over the HUD they fly to, though they move in the world.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace farm {

class Engine;

// Rewards and harvests fly from a point of the farm to a counter of the HUD, and the HUD, a screen
// canvas, draws over the whole world. This component, on the flying node of such an effect, keeps
// the effect's motion in the world (where its routines and curves work) but draws it on the
// screen canvas "GUIFlights" (StackLayer::Flight, just over the HUD): a twin there copies, each
// frame, where the node stands on the screen, its size at the zoom, its picture (the node's own
// Sprite or its children's) and the labels of its world canvases, while the world pictures and
// labels are not drawn. The twin goes with the node.
class DrawnOverHud : public Component {
public:
    static constexpr const char* kCanvas = "GUIFlights";

    explicit DrawnOverHud(Engine& engine) : engine_(engine) {}

    // The twin on the flights canvas, once the node has been drawn.
    Node* twin() const { return twin_.get(); }

    void lateUpdate(float) override;
    void onDestroy() override;

private:
    void build();
    Engine& engine_;
    NodeRef twin_;
};

} // namespace farm
