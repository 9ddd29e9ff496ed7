// The animal timer: the cycle of a pen or the beehive, with a diamond finish.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <array>
#include <string>

namespace farm {

class Engine;
class Image;
class Label;

// One instance, the screen panel "DialogTimeVatNuoi", placed over the pen or hive it was opened
// for. It shows the animal's name, the time left ("2:05"), the fill of the cycle so far and the
// diamond price, time / timegoc + 1; the diamond button pays and finishes the cycle (only while one
// runs, and never twice). It closes by its close button, the back key, a collection, or when its
// pen or hive goes idle. "hiendialog" names the pen or hive shown, "a" when shut. Open is scale
// one, shut scale zero.
//   DialogTimeVatNuoi (screen canvas, a Panel of the panel stack)
//     0 "panel"        Image, the frame (catches presses), a column; kept beside its pen and
//                      whole on the screen as the camera moves (PanelAtPoint)
//       0 "txtName"      Label, the animal's name
//       1 "bar"          Image, the bar's track; 0 "imgFill" Image, the cycle so far
//       2 "txtTime"      Label, the time left
//       3 "btnDiamond"   Button, finish now; 0 "txtDiamond" Label, the price; 1 "icon" Image
//       4 "btnClose"     Button, Close
class DialogTimeVatNuoi : public Component {
public:
    static DialogTimeVatNuoi* instance;
    static constexpr const char* kName = "DialogTimeVatNuoi";
    static constexpr const char* kClosed = "a";
    // The goods row above the point it opens at, and the pen under it (world units): the panel
    // keeps off both (PanelAtPoint).
    static constexpr float kGoodsAbove = 0.5f, kPenBelow = 3.f;
    // The children the game addresses, below the panel's root.
    static constexpr std::array<const char*, 6> kChildren = {
        "panel/txtName",    "panel/bar/imgFill",           "panel/txtTime",
        "panel/btnDiamond", "panel/btnDiamond/txtDiamond", "panel/btnClose"};

    explicit DialogTimeVatNuoi(Engine& engine) : engine_(engine) {}

    // --- fields, in the game's order ---
    Ref<Label> txtName, txtTime, txtDiamond;
    Ref<Image> imgFill;
    int slDiamond = 1;
    std::string tenOB;

    // --- operations ---
    // Opens over world point (x, y) (the panel's bottom edge just above it, kept on the screen).
    void Open(float x, float y, const std::string& name);
    // Animal `id` (0 the bee) with `time` seconds left of `timegoc`.
    void SetTime(int id, int time, int timegoc);
    void DungDiamond();
    void Close();
    bool isOpen() const;

    void awake() override { instance = this; }
    void onDestroy() override;

private:
    Engine& engine_;
};

// Builds the shut panel at the scene root with its instance set and registers it.
Node& buildDialogTimeVatNuoi(Engine& engine);

} // namespace farm
