// A tappable interface element: runs its action on a tap and shows normal, pressed and disabled looks.
#pragma once

#include "platform/scene/Component.h"

#include <functional>
#include <string>

namespace farm {

class Image;

// Every panel's buttons. Put it on a node with a UiRect and (usually) an Image, the button's
// picture. A tap (the router's click: released over the button without dragging) runs `onClick`
// while the button is interactable; a non-interactable button still catches presses so they do
// not fall through to the world. The look follows the state: each state shows its own picture
// when one is given, otherwise the normal picture tinted (darker while pressed, grey when
// disabled). The pressed look shows while the press is held and the pointer is over it.
//
// The normal look is whatever the game puts on the Image: the button remembers what it drew
// itself, so game code that sets the Image's picture or colour (a card's price button turning
// from locked to unlocked) simply changes the normal look, and the next state change keeps it.
// With setStatePicturesFromArt(true) the pressed and disabled pictures follow such a change too, as
// "<picture>_pressed" and "<picture>_disabled" when the art has them.
class Button : public Component {
public:
    enum class State { Normal, Pressed, Disabled };

    std::function<void()> onClick;
    // Pictures for the pressed and disabled states; empty means "tint the normal picture".
    std::string pressedPicture;
    std::string disabledPicture;
    Color pressedTint = {0.78f, 0.78f, 0.78f, 1};
    Color disabledTint = {0.6f, 0.6f, 0.6f, 0.85f};

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    State state() const;
    bool held() const { return held_; }

    // Derives the pressed and disabled pictures from the normal one now and whenever it changes.
    void setStatePicturesFromArt(bool on);
    bool statePicturesFromArt() const { return fromArt_; }
    // Sets the normal look, as writing it on the Image does.
    void setNormalLook(std::string picture, Color color = Color::white());
    const std::string& normalPicture() const { return normalPicture_; }
    Color normalColor() const { return normalColor_; }
    // Drops the pressed look without a click, when the press was taken over (a scroll list drag).
    void cancelPress();
    // Puts the current state's picture and colour on the Image.
    void refresh();

    // "<picture>_pressed" style variants that exist in the art ("" otherwise; svg pictures only).
    static std::string artVariant(const std::string& picture, const char* suffix);

    bool wantsPointer() const override { return true; }
    void awake() override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerClick(const PointerEvent& e) override;
    void onPointerEnter(const PointerEvent& e) override;
    void onPointerExit(const PointerEvent& e) override;

private:
    Image* image() const;
    void adoptNormal(std::string picture, Color color);
    // Takes up a look the game wrote on the Image since the button last drew.
    void syncNormalLook();

    bool interactable_ = true;
    bool held_ = false; // a press began on the button and has not been released
    bool over_ = false; // the pointer is over it
    bool fromArt_ = false;
    bool known_ = false; // normal look known and `shown*_` describe what the button last drew
    std::string normalPicture_;
    Color normalColor_ = Color::white();
    std::string shownPicture_;
    Color shownColor_ = Color::white();
};

} // namespace farm
