// The tree timer: a panel over a growing fruit tree with its name, time left and the two waters.
#pragma once

#include "farming/TimerPanelFrame.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"
#include "platform/time/Routine.h"

#include <array>
#include <string>

namespace farm {

class Engine;
class Image;
class Label;

// One instance, on the world canvas "DialogTimeCayLauNam", which moves with the map; a tap on a
// growing tree opens it over that tree's crown (during the tutorial only at the tree's step), and
// the tree's growth routine refreshes it every second while "choncay" names that tree. Dragging
// one of the two water icons takes that water out: a tool tagged "nuoc1" or "nuoc2" follows the
// finger and every growing tree it enters is watered with one unit (CayLauNam). With none of that
// water left the panel shuts and the shop opens on its supplies tab; water 2 is refused during
// the tutorial (notice 18). The panel shuts as a drag begins, when any tree ripens, or by its
// close button. Open means a scale above zero (one interface unit is one reference unit on the
// screen at every zoom, the panel whole on the screen and clear of the tree: PanelAtPoint), shut
// means scale zero. The frame and the two waters form one row (TimerPanelFrame).
//   DialogTimeCayLauNam (world canvas, drawn above the farm: a WorldPanel of the panel stack)
//     0 "panel"       Image, the frame (catches presses, so the tree under it gets none)
//       0 "txtName"     Label, the tree's name in the player's language
//       1 "bar"         Image, the bar's track
//         0 "imgFill"     Image, horizontal fill: the growth so far
//       2 "txtTime"     Label, the time left, "2:05" (core/TimerText.h)
//       3 "btnClose"    Button, Close (0 "Icon")
//     1 "nuoc1"       ToolGrip: 0 "bg" Image, 1 "icon" Image, 2 "slNuoc1" Label
//     2 "nuoc2"       ToolGrip: 0 "bg" Image, 1 "icon" Image, 2 "slNuoc2" Label
class DialogTimeCayLauNam : public Component {
public:
    static DialogTimeCayLauNam* instance;
    static constexpr const char* kName = "DialogTimeCayLauNam";
    static constexpr float kOpenScale = 0.01f;
    static constexpr const char* kClosedTree = "a";
    // The tree the tutorial waters and harvests.
    static constexpr const char* kTutorialTree = "CayTao";
    // How high over the crown's anchor the panel's middle stands, in world units: the waters
    // hang just above the fruit.
    static constexpr float kLift = 1.1f;
    // How far a grown tree reaches above the crown's anchor, and its foot below (world units):
    // the panel keeps off both.
    static constexpr float kCrownAbove = 2.4f, kFootBelow = 0.6f;
    // The children the game addresses, below the panel's root.
    static constexpr const char* kWater1 = "nuoc1";
    static constexpr const char* kWater2 = "nuoc2";
    static constexpr std::array<const char*, 8> kChildren = {
        timerpanel::kName, timerpanel::kFill, timerpanel::kTime, timerpanel::kClose,
        kWater1,           kWater2,           "nuoc1/slNuoc1",   "nuoc2/slNuoc2"};

    explicit DialogTimeCayLauNam(Engine& engine) : engine_(engine) {}

    // --- fields, in the game's order ---
    Ref<Label> slNuoc1, slNuoc2, txtName, txtTime;
    Ref<Image> imgFill;
    std::string nuoc1, nuoc2; // the waters' pictures, given to the dragged tool
    Template obKeo;
    std::string tenOB = kClosedTree;
    NodeRef obj;

    // --- operations ---
    // Opens over the tree `name` standing at (x1, y1) with its crown's anchor at (x2, y2).
    void Open(float x1, float y1, float x2, float y2, const std::string& name);
    // `time` seconds left of `timegoc`, tree `idcay` of the tree catalogue (std::out_of_range
    // outside it).
    void setTime(int time, int timegoc, int idcay);
    void Close();
    bool isOpen() const { return node().localScale().x > 0; }
    // The water icons' drag; `id` is 1 or 2.
    void beginDragNuoc(int id, const PointerEvent& e);
    void dragNuoc(int id, const PointerEvent& e);
    void endDragNuoc(int id);
    // Water 1 reached the tutorial's tree: the hand goes, and a second later points at the tree.
    void watered();
    // The tutorial hand on the starting tree's crown.
    void hienTay();

    Engine& engine() const { return engine_; }

    void awake() override { instance = this; }
    void onDestroy() override;

private:
    Routine hienTayLater();
    Engine& engine_;
};

// Builds the shut tree timer panel "DialogTimeCayLauNam" at the scene root with its static
// instance set, the waters' pictures from the manager's `nuoc` and `nuoc1`.
Node& buildDialogTimeCayLauNam(Engine& engine);

} // namespace farm
