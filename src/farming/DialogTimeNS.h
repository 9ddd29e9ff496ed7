// The crop timer: a panel over a growing plot with its crop, remaining time and the two fertilisers.
#pragma once

#include "farming/TimerPanelFrame.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"

#include <array>
#include <string>

namespace farm {

class Engine;
class Image;
class Label;

// One instance, on the world canvas "DialogTimeNS", which moves with the map; a tap on a growing
// plot opens it above that plot (the same size on the screen at every zoom, and whole on the
// screen: PanelAtPoint), and the plot's growth routine refreshes it every second while
// "choncaynongsan" names that plot. Dragging one of the two fertiliser icons takes that fertiliser
// out (when there is any left, else notice 9): a tool tagged "phan1" or "phan2" follows the finger,
// and every growing plot it enters uses one unit. The panel shuts as the drag begins, when its
// crop ripens, or by its close button. Open means a scale above zero (one interface unit is one
// reference unit on the screen), shut means scale zero. The frame and the two fertilisers form
// one row (TimerPanelFrame).
//   DialogTimeNS (world canvas, drawn above the farm: a WorldPanel of the panel stack)
//     0 "panel"       Image, the frame (catches presses, so the plot under it gets none)
//       0 "txtName"     Label, the crop's name
//       1 "bar"         Image, the bar's track
//         0 "imgFill"     Image, horizontal fill: the growth so far
//       2 "txtTime"     Label, the time left, "2:05" (core/TimerText.h)
//       3 "btnClose"    Button, Close (0 "Icon")
//     1 "phan1"       ToolGrip: 0 "bg" Image, 1 "icon" Image, 2 "slPhanBon1" Label
//     2 "phan2"       ToolGrip: 0 "bg" Image, 1 "icon" Image, 2 "slPhanBon2" Label
class DialogTimeNS : public Component {
public:
    static DialogTimeNS* instance;
    static constexpr const char* kName = "DialogTimeNS";
    static constexpr float kOpenScale = 0.01f;
    static constexpr const char* kClosedPlot = "a";
    // How far the ripest crop reaches above the plot's anchor, and the bed below it (world units):
    // the panel keeps off both.
    static constexpr float kCropAbove = 1.8f, kPlotBelow = 0.6f;
    // The children the game addresses, below the panel's root.
    static constexpr const char* kFertiliser1 = "phan1";
    static constexpr const char* kFertiliser2 = "phan2";
    static constexpr std::array<const char*, 8> kChildren = {
        timerpanel::kName, timerpanel::kFill, timerpanel::kTime,  timerpanel::kClose,
        kFertiliser1,      kFertiliser2,      "phan1/slPhanBon1", "phan2/slPhanBon2"};

    explicit DialogTimeNS(Engine& engine) : engine_(engine) {}

    // --- fields, in the game's order ---
    Ref<Label> slPhanBon1, slPhanBon2, txtName, txtTime;
    Ref<Image> imgFill;
    std::string phan1, phan2;
    Template obKeo;
    NodeRef obj;

    // --- operations ---
    void Open(float x, float y, const std::string& name);
    // `time` seconds left of `timegoc`, crop `idcay` of the crop catalogue (std::out_of_range
    // outside it).
    void setTime(int time, int timegoc, int idcay);
    void Close();
    bool isOpen() const { return node().localScale().x > 0; }
    // The fertiliser icons' drag; `id` is 1 or 2.
    void beginDragPhan(int id, const PointerEvent& e);
    void dragPhan(int id, const PointerEvent& e);
    void endDragPhan(int id);

    Engine& engine() const { return engine_; }

    void awake() override { instance = this; }
    void onDestroy() override;

private:
    Engine& engine_;
};

// Builds the shut timer panel "DialogTimeNS" at the scene root with its static instance set, the
// fertiliser pictures from the manager's `pb` and `pb1`.
Node& buildDialogTimeNS(Engine& engine);

} // namespace farm
