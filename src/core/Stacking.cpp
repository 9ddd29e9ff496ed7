// Putting a node in its place of the farm screen's stacking order.
#include "core/Stacking.h"

#include "platform/scene/Node.h"

#include <stdexcept>
#include <string>

namespace farm {

const char* stackLayerName(StackLayer layer) {
    switch (layer) {
        case StackLayer::WorldPanel:
            return "WorldPanel";
        case StackLayer::DraggedIcon:
            return "DraggedIcon";
        case StackLayer::PlacementPanel:
            return "PlacementPanel";
        case StackLayer::WorldNotice:
            return "WorldNotice";
        case StackLayer::Hud:
            return "Hud";
        case StackLayer::DoneButton:
            return "DoneButton";
        case StackLayer::Flight:
            return "Flight";
        case StackLayer::Panel:
            return "Panel";
        case StackLayer::SubPanel:
            return "SubPanel";
        case StackLayer::Popup:
            return "Popup";
        case StackLayer::Celebration:
            return "Celebration";
        case StackLayer::QuitDialog:
            return "QuitDialog";
        case StackLayer::Notice:
            return "Notice";
        case StackLayer::TutorialHand:
            return "TutorialHand";
    }
    return "?";
}

Canvas& putInStack(Node& node, StackLayer layer) {
    const StackPlace place = stackPlace(layer);
    Canvas* canvas = node.get<Canvas>();
    if (!canvas) {
        // A nested canvas of the kind the node is drawn in: a world canvas inside an interface
        // one (or the other way round) would put its elements in the wrong coordinates.
        const Canvas* outer = node.getInParents<Canvas>();
        if (!outer)
            throw std::logic_error(node.debugPath() + " is in no canvas and cannot take the " +
                                   stackLayerName(layer) + " place");
        canvas = &node.add<Canvas>();
        canvas->mode = outer->mode;
    }
    if (canvas->mode != place.mode)
        throw std::logic_error(node.debugPath() + std::string(" is drawn ") +
                               (canvas->mode == Canvas::Mode::World ? "in the world" : "on the interface") +
                               ", not where the " + stackLayerName(layer) + " layer is");
    canvas->order = place.order;
    if (place.mode == Canvas::Mode::World) canvas->layer = kWorldStackLayer;
    return *canvas;
}

} // namespace farm
