// Button states and tap handling.
#include "platform/ui/Button.h"

#include "platform/render/Image.h"
#include "platform/render/PictureLibrary.h"
#include "platform/scene/Node.h"

namespace farm {

// Pointer events and setters change a few flags, state() derives the state from them, and
// refresh() writes that state's picture and colour to the node's Image. The Image is also an
// input: syncNormalLook() compares it with what refresh() last wrote and takes a difference as the
// new normal look, so it has to run before each drawing. Without an Image the flags still change,
// but nothing is drawn.
std::string Button::artVariant(const std::string& picture, const char* suffix) {
    if (PictureLibrary::parse(picture).kind != PictureLibrary::Kind::Svg) return {};
    std::string id = picture + suffix;
    return PictureLibrary::instance().exists(id) ? id : std::string{};
}

Image* Button::image() const {
    return node().get<Image>();
}

void Button::awake() {
    syncNormalLook();
}

void Button::adoptNormal(std::string picture, Color color) {
    if (fromArt_) {
        pressedPicture = artVariant(picture, "_pressed");
        disabledPicture = artVariant(picture, "_disabled");
    }
    normalPicture_ = std::move(picture);
    normalColor_ = color;
}

void Button::syncNormalLook() {
    Image* img = image();
    if (!img) return;
    // A match means the Image still shows the button's own drawing. Without this test a pressed
    // picture or a tinted colour would be adopted as the normal look.
    if (!known_ || img->picture != shownPicture_ || !(img->color == shownColor_)) {
        adoptNormal(img->picture, img->color);
        shownPicture_ = img->picture;
        shownColor_ = img->color;
        known_ = true;
    }
}

void Button::setNormalLook(std::string picture, Color color) {
    // Takes note of the Image's present content first; otherwise the sync inside refresh() could
    // see it as a fresh change and overwrite the look adopted below.
    syncNormalLook();
    adoptNormal(std::move(picture), color);
    known_ = true;
    refresh();
}

void Button::setStatePicturesFromArt(bool on) {
    fromArt_ = on;
    syncNormalLook();
    // Repeated because syncNormalLook() adopts nothing when the Image is unchanged, and the
    // variants would then not be looked up.
    if (on) adoptNormal(normalPicture_, normalColor_);
    refresh();
}

Button::State Button::state() const {
    // Being disabled wins over a held press, so the flags can keep following the pointer
    // meanwhile.
    if (!interactable_) return State::Disabled;
    return held_ && over_ ? State::Pressed : State::Normal;
}

void Button::setInteractable(bool on) {
    interactable_ = on;
    refresh();
}

void Button::refresh() {
    Image* img = image();
    if (!img) return;
    syncNormalLook();
    auto show = [&](const std::string& own, Color tint) {
        img->picture = own.empty() ? normalPicture_ : own;
        img->color = own.empty() ? normalColor_ * tint : normalColor_;
    };
    switch (state()) {
        case State::Normal:
            show({}, Color::white());
            break;
        case State::Pressed:
            show(pressedPicture, pressedTint);
            break;
        case State::Disabled:
            show(disabledPicture, disabledTint);
            break;
    }
    shownPicture_ = img->picture;
    shownColor_ = img->color;
}

void Button::cancelPress() {
    if (!held_) return;
    held_ = false;
    refresh();
}

void Button::onPointerDown(const PointerEvent&) {
    held_ = true;
    over_ = true;
    refresh();
}

void Button::onPointerUp(const PointerEvent&) {
    held_ = false;
    refresh();
}

void Button::onPointerClick(const PointerEvent&) {
    if (!interactable_ || !enabled() || !onClick) return;
    // A copy runs, so an action that replaces `onClick` or destroys the node stays safe; nothing
    // of the button is touched afterwards.
    auto action = onClick;
    action();
}

void Button::onPointerEnter(const PointerEvent&) {
    over_ = true;
    refresh();
}

void Button::onPointerExit(const PointerEvent&) {
    over_ = false;
    refresh();
}

} // namespace farm
