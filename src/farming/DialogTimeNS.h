// The crop timer: a panel over a growing plot with its crop, remaining time and the two fertilisers.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"

#include <string>

namespace farm {

class Engine;
class Image;
class Label;

// One instance, on the world canvas "DialogTimeNS", which moves with the map; a tap on a growing
// plot opens it above that plot, and the plot's growth routine refreshes it every second while
// "choncaynongsan" names that plot. Dragging one of the two fertiliser icons takes that fertiliser
// out (when there is any left, else notice 9): a tool tagged "phan1" or "phan2" follows the finger,
// and every growing plot it enters uses one unit. The panel shuts as the drag begins, when its
// crop ripens, or by its close button. Open means scale 0.01 (100 interface units a world unit),
// shut means scale zero.
//   DialogTimeNS (world canvas, drawn above the farm: a WorldPanel of the panel stack)
//     0 "panel"       Image, the frame (catches presses, so the plot under it gets none)
//       0 "txtName"     Label, the crop's name
//       1 "bar"         Image, the bar's track
//         0 "imgFill"     Image, horizontal fill: the growth so far
//       2 "txtTime"     Label, the time left, "2:05" (core/TimerText.h)
//       3 "btnClose"    Button, Close
//     1 "phan1"       ToolGrip: 0 "bg" Image, 1 "icon" Image, 2 "slPhanBon1" Label
//     2 "phan2"       ToolGrip: 0 "bg" Image, 1 "icon" Image, 2 "slPhanBon2" Label
class DialogTimeNS : public Component {
public:
    static DialogTimeNS* instance;
    static constexpr const char* kName = "DialogTimeNS";
    static constexpr float kOpenScale = 0.01f;
    static constexpr const char* kClosedPlot = "a";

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

    void awake() override { instance = this; }
    void onDestroy() override;

private:
    Engine& engine_;
};

// Builds the shut timer panel "DialogTimeNS" at the scene root with its static instance set, the
// fertiliser pictures from the manager's `pb` and `pb1`.
Node& buildDialogTimeNS(Engine& engine);

} // namespace farm
