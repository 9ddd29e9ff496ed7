// The farm screen's one stacking order: what draws over what, and which open panel is on top.
#pragma once

#include "platform/render/Canvas.h"

namespace farm {

class Node;

// Bottom to top. The first four move with the farm and draw over it on the world's "canvas"
// layer, so the whole interface covers them; the rest are the interface's. A panel takes its
// place when it registers with the farm screen's panel stack (PanelStack::add), and the back key
// closes the open panel highest in this order; what is not a panel (the seed icon, a dragged
// tool, a notice, the tutorial's hand) takes its place where it is made. Within one layer the
// later in the scene's tree draws on top.
enum class StackLayer {
    WorldPanel,     // the crop timer over its plot
    DraggedIcon,    // the seed icon while sowing, a dragged sickle or fertiliser
    PlacementPanel, // the move panel beside the structure being placed
    WorldNotice,    // a notice at a point of the farm (a plot that cannot be paid for)
    Hud,            // the main buttons, "GUI2"
    DoneButton,     // the done button of the placement modes, "GUITick"
    Flight,         // rewards flying to their HUD counters, over the HUD they land on ("GUIFlights")
    Panel,          // seed picker, sickle panel, supplies, function menu, warehouse, settings
    SubPanel,       // a panel opened from a panel: the warehouse's sale panel
    Popup,          // the level-up panel, which opens by itself over whatever is open
    Celebration,    // the level-up's confetti, over its panel
    QuitDialog,     // the quit dialog, over every panel
    Notice,         // a notice on the interface
    TutorialHand,   // the tutorial's hand on an interface element, whole even over a scrolled list
    // Over all of these, and no layer of the farm's: a rewarded video while it plays (the video
    // SDK's screen; the offline stand-in draws at ads::kVideoOverlayOrder).
};

// Where a layer draws: on the farm (a world canvas, or a picture, on kWorldStackLayer) or on the
// interface (a screen canvas), at `order` among the others of its kind.
struct StackPlace {
    Canvas::Mode mode;
    int order;
    constexpr bool operator==(const StackPlace&) const = default;
};

inline constexpr const char* kWorldStackLayer = "canvas";

constexpr StackPlace stackPlace(StackLayer layer) {
    using M = Canvas::Mode;
    switch (layer) {
        // Over the farm's flights (30) and effects (31, 32), which sit on the same layer.
        case StackLayer::WorldPanel:
            return {M::World, 35};
        case StackLayer::DraggedIcon:
            return {M::World, 45};
        case StackLayer::PlacementPanel:
            return {M::World, 50};
        case StackLayer::WorldNotice:
            return {M::World, 60};
        case StackLayer::Hud:
            return {M::Screen, 10};
        case StackLayer::DoneButton:
            return {M::Screen, 11};
        case StackLayer::Flight:
            return {M::Screen, 15};
        case StackLayer::Panel:
            return {M::Screen, 20};
        case StackLayer::SubPanel:
            return {M::Screen, 30};
        case StackLayer::Popup:
            return {M::Screen, 50};
        case StackLayer::Celebration:
            return {M::Screen, 55};
        case StackLayer::QuitDialog:
            return {M::Screen, 60};
        case StackLayer::Notice:
            return {M::Screen, 100};
        case StackLayer::TutorialHand:
            return {M::Screen, 110};
    }
    return {M::Screen, 0};
}

// The layer's name, for messages.
const char* stackLayerName(StackLayer layer);

// Puts `node` in the layer's place of the draw order: its own canvas takes the layer's order
// (and, for a world layer, kWorldStackLayer); a node without a canvas of its own gets a nested
// one. Throws std::logic_error when that canvas, or the one the node is drawn in, is of the other
// kind (an interface panel in a world layer, say), or when the node is in no canvas at all.
Canvas& putInStack(Node& node, StackLayer layer);

} // namespace farm
