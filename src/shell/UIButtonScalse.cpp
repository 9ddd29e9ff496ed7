// Press feedback: shrink on press, restore on release, a drag cancels the click.
#include "shell/UIButtonScalse.h"

#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"

namespace farm {

void UIButtonScalse::start() {
    RectButton = node().get<UiRect>();
}

void UIButtonScalse::onPointerDown(const PointerEvent& e) {
    giveBackClick();
    pressed_ = true;
    b_drag = false;
    LocalScaleFirst = node().localScale();
    PosTouchFirst = e.world;
    node().setLocalScale(LocalScaleFirst * ratio);
}

void UIButtonScalse::checkDrag(const PointerEvent& e) {
    if (!pressed_ || b_drag) return;
    // The finger's own slide on the screen, in world units at the zoom of the press: a camera
    // that glides meanwhile (a tap's camera move) moves the world under a still finger.
    const float ppu = e.pressPixelsPerUnit > 0 ? e.pressPixelsPerUnit : 100.f;
    const float dx = (e.screen.x - e.pressScreen.x) / ppu, dy = (e.screen.y - e.pressScreen.y) / ppu;
    if (dx * dx + dy * dy < kDragDistance * kDragDistance) return;
    node().setLocalScale(LocalScaleFirst);
    b_drag = true;
    holdBackClick();
}

void UIButtonScalse::onPointerDrag(const PointerEvent& e) {
    checkDrag(e);
}

void UIButtonScalse::onPointerOver(const PointerEvent& e) {
    checkDrag(e);
}

void UIButtonScalse::onPointerExit(const PointerEvent& e) {
    checkDrag(e);
}

void UIButtonScalse::onPointerUp(const PointerEvent& e) {
    if (!pressed_) return;
    // The release point counts as the last drag event: a slide the hover events missed (the
    // pointer left a small button early) still cancels.
    checkDrag(e);
    pressed_ = false;
    if (b_drag) {
        b_drag = false;
        return;
    }
    node().setLocalScale(LocalScaleFirst);
    // Copies run: an action may close the panel, destroy this node or change the list.
    auto actions = Event;
    for (auto& action : actions)
        if (action) action();
}

void UIButtonScalse::holdBackClick() {
    Button* button = node().get<Button>();
    if (!button || held_) return;
    held_ = button;
    heldClick_ = std::move(button->onClick);
    button->onClick = nullptr;
}

void UIButtonScalse::giveBackClick() {
    Button* button = held_.get();
    // Game code that gave the button a new action meanwhile keeps it.
    if (button && !button->onClick) button->onClick = std::move(heldClick_);
    held_.reset();
    heldClick_ = nullptr;
}

void UIButtonScalse::update(float) {
    // The router sends the release and then the click in the same input step, before updates:
    // once the press is over, the held-back click has been skipped and can come back.
    if (!pressed_ && held_) giveBackClick();
}

void UIButtonScalse::onDestroy() {
    giveBackClick();
}

UIButtonScalse& addButtonScale(Node& element) {
    if (auto* existing = element.get<UIButtonScalse>()) return *existing;
    return element.add<UIButtonScalse>();
}

int addButtonScaleToAll(Node& root) {
    int added = 0;
    root.scene().walk(root, true, [&](Node& n) {
        if (n.get<Button>() && !n.get<UIButtonScalse>()) {
            n.add<UIButtonScalse>();
            ++added;
        }
        return true;
    });
    return added;
}

} // namespace farm
