// Press feedback for interface buttons: the element shrinks while pressed and springs back on release.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <functional>
#include <vector>

namespace farm {

class Button;
class UiRect;

// Sits on an interface element, usually one that already carries a Button. A press scales the
// element by `ratio`; a release restores the scale and runs `Event`, unless the pointer went 0.2
// world units or more from where it was pressed first, which makes the press a drag: the scale
// comes back at once and nothing runs. On a node with a Button that drag rule also holds back the
// Button's own click for that press (the Button alone would still count a short slide as a tap).
// The slide is the finger's own on the screen, measured in world units at the zoom of the press,
// as the game always did (the distance on screen grows with the zoom); a camera gliding under a
// still finger is no slide.
//
// It takes no drags itself, so a button inside a scroll list still lets the list scroll; it
// watches the press through the hover events the router sends while the pointer moves.
class UIButtonScalse : public Component {
public:
    static constexpr float kDragDistance = 0.2f;

    bool b_drag = false;
    Vec3 PosTouchFirst;
    Vec3 LocalScaleFirst{1, 1, 1};
    Ref<UiRect> RectButton;
    bool b_RealTime = false; // kept from the game's data, not used
    float ratio = 0.8f;
    std::vector<std::function<void()>> Event;

    // Whether a press is being held on the element now.
    bool pressed() const { return pressed_; }

    void start() override;
    void update(float dt) override;
    void onDestroy() override;
    bool wantsPointer() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerDrag(const PointerEvent& e) override;
    void onPointerOver(const PointerEvent& e) override;
    void onPointerExit(const PointerEvent& e) override;

private:
    void checkDrag(const PointerEvent& e);
    void holdBackClick();
    void giveBackClick();

    bool pressed_ = false;
    Ref<Button> held_; // the Button whose click is held back, while it is
    std::function<void()> heldClick_;
};

// Puts press feedback on one element (once; a second call returns the first component).
UIButtonScalse& addButtonScale(Node& element);
// Puts press feedback on every Button in the subtree of `root` that has none yet, hidden ones
// included; returns how many it added.
int addButtonScaleToAll(Node& root);

} // namespace farm
