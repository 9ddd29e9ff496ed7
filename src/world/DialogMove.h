// The move panel: Yes, No and Rotate over the structure being moved, and the press-progress arrow.
#pragma once

#include "platform/anim/Tweens.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>

namespace farm {

class Button;
class Engine;
class MoveObject;

// One instance, on the object "DialogMove" (a world canvas that follows the structure being
// moved). Its child 0 is the visible panel, shown only while a structure is moved: child 0 Yes,
// child 1 No, child 2 Rotate. The buttons act on the structure named `tenOB`. The arrow `muiTen`
// lives on the screen canvas and shows the progress of a long press over the pressed structure.
class DialogMove : public Component {
public:
    static DialogMove* instance;
    static constexpr const char* kName = "DialogMove";
    static constexpr double kArrowTime = 0.3;
    // The children the game addresses, below "DialogMove" (the tutorial points at Yes).
    static constexpr const char* kYes = "0/0";
    static constexpr const char* kNo = "0/1";
    static constexpr const char* kRotate = "0/2";

    explicit DialogMove(Engine& engine) : engine_(engine) {}

    std::string tenOB;
    // The press-progress arrow: a screen element whose child 0's child 0 is an Image with a fill.
    NodeRef muiTen;
    Ref<Button> buttonYes;

    void Open();
    void CLose();
    bool isOpen() const;
    void btnYes();
    void btnNo();
    void btnRotate();
    // Moves the panel object to world (x, y).
    void MoveDialog(float x, float y);
    void hienMuiTen();
    void tatMuiTen();
    // The structure named tenOB, if it is there.
    MoveObject* target() const;

    void awake() override { instance = this; }
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    Engine& engine_;
    TweenHandle fill_;
};

// Builds "DialogMove" (at the scene root, a world canvas drawn over the farm) with its hidden
// panel, and the hidden arrow "muiTen" under the screen canvas `gui`. An object already called
// "DialogMove" (a placeholder of the screen) is removed first.
//   DialogMove        kept one reference unit per unit at every zoom, under the footprint and
//                     whole on the screen (PanelAtPoint)
//     0 "Panel"       a row, hidden while nothing is moved
//       0 "btnYes"    Button (non-interactive while the footprint overlaps); 0 "Icon", 1 "Text"
//       1 "btnNo"     Button; 0 "Icon", 1 "Text"
//       2 "btnRotate" Button; 0 "Icon", 1 "Text"
//   muiTen (under gui): 0 "Ring" Image, whose child 0 "Fill" is the radial-fill Image; 1 "Arrow".
Node& buildDialogMove(Engine& engine, Node& gui);

} // namespace farm
