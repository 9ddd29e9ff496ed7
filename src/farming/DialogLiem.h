// The sickle panel: the sickle icon beside a ripe plot, and the sickle the player drags across plots.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"

#include <array>
#include <string>

namespace farm {

class Engine;

// One instance, on the screen canvas "DialogLiem"; a tap on a ripe plot opens it with the sickle
// icon next to the plot. Dragging the icon takes the sickle out: a tool tagged "liem" follows the
// finger and every ripe plot (or fruit tree) it enters harvests itself; the panel shuts as the
// drag begins and the camera stays still until the sickle is put away. A tap anywhere else shuts
// the panel. Open means the panel node (child 0) has scale one, shut means scale zero.
//   DialogLiem (screen canvas, a Panel of the panel stack)
//     0 "panel"         full screen; scale 1 open, 0 shut
//       0 "nen"           Button over the whole screen, invisible: a tap beside the sickle shuts
//       1 "IconLiem"      ToolGrip, moved to the plot
//         0 "bg"            Image, the bubble
//         1 "liem"          Image, the sickle (the tutorial's hand starts its gesture here)
class DialogLiem : public Component {
public:
    static DialogLiem* instance;
    static constexpr const char* kName = "DialogLiem";
    static constexpr const char* kTag = "liem";
    // The icon stands above the plot and its crop (world units from the plot's anchor), so the
    // finger that tapped the plot does not cover it; PanelAtPoint keeps it there, the same size
    // at every zoom and whole on the screen.
    static constexpr float kCropAbove = 1.2f, kPlotBelow = 0.6f;
    // The children the game addresses, below the panel's root.
    static constexpr std::array<const char*, 3> kChildren = {"panel", "panel/IconLiem",
                                                             "panel/IconLiem/liem"};

    explicit DialogLiem(Engine& engine) : engine_(engine) {}

    // --- fields, in the game's order ---
    Template iconKeo;
    NodeRef ob;
    std::string liem;
    NodeRef IconLiem;

    // --- operations ---
    void Open(float x, float y);
    void Close();
    bool isOpen() const;
    // The icon's drag: take the sickle out, carry it, put it away.
    void beginDrag(const PointerEvent& e);
    void drag(const PointerEvent& e);
    void endDrag(const PointerEvent& e);

    Engine& engine() const { return engine_; }

    void awake() override { instance = this; }
    void onDestroy() override;

private:
    Node* panel() const { return node().child(std::size_t{0}); }
    Engine& engine_;
};

// Builds the shut sickle panel "DialogLiem" with its static instance set; the sickle is
// "svg:tool_sickle", which also becomes the manager's `Liem` (the tutorial hand's sickle).
Node& buildDialogLiem(Engine& engine);

} // namespace farm
