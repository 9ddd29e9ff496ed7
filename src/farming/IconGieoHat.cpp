// IconGieoHat: picking the seed icon up, carrying it under the finger, and setting it down.
#include "farming/IconGieoHat.h"

#include "core/Stacking.h"
#include "platform/engine/Engine.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/Canvas.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Build.h"

namespace farm {

namespace {
constexpr float kCarriedScale = 1.15f;
// Larger than the farm's usual 100 units a world unit: the seed must stand out under a finger.
constexpr float kUnitsPerWorldUnit = 70.f;
} // namespace

void IconGieoHat::onPointerDown(const PointerEvent& e) {
    carried_ = true;
    rest_.reset();
    Vec3 p = node().position();
    grab_ = {p.x - e.world.x, p.y - e.world.y, 0};
    Vec3 s = node().localScale();
    node().setLocalScale({s.y * kCarriedScale, s.y * kCarriedScale, s.z});
}

void IconGieoHat::onPointerDrag(const PointerEvent& e) {
    if (!carried_) return;
    node().setPosition({e.world.x + grab_.x, e.world.y + grab_.y, node().position().z});
}

void IconGieoHat::onPointerUp(const PointerEvent&) {
    drop();
}

void IconGieoHat::drop() {
    if (!carried_) return;
    carried_ = false;
    if (rest_) node().setPosition({rest_->x, rest_->y, node().position().z});
    rest_.reset();
    Vec3 s = node().localScale();
    node().setLocalScale({s.y / kCarriedScale, s.y / kCarriedScale, s.z});
}

void IconGieoHat::update(float) {
    // While carried the icon does not take the pointer, so the release reaches it only here.
    if (carried_ && !engine_.input().pointerDown()) drop();
}

Node& buildIconGieoHat(Engine& engine, Scene& scene) {
    Node& root = Canvas::createWorld(scene, IconGieoHat::kName, nullptr, kUnitsPerWorldUnit);
    // Over the farm and its effects; a notice about the plot under it still draws over it.
    putInStack(root, StackLayer::DraggedIcon);
    root.get<UiRect>()->sizeDelta = {120, 120};
    // The bubble, with the counter's pill on its lower right (drawn before the counter's text).
    Image& bg = ui::image(root, "bg", "svg:glow", {150, 150});
    bg.raycastTarget = false;
    Image& pill = ui::image(bg.node(), "pill", "svg:hud_pill", {70, 42});
    pill.raycastTarget = false;
    ui::place(pill.node(), ui::Anchor::BottomRight, {-12, 18});
    Image& icon = ui::image(root, "icon", "", {72, 72});
    icon.raycastTarget = false;
    Label& count = ui::label(root, "txtDem", "0", 28, Color::white(), HAlign::Center, {70, 42});
    count.bold = true;
    ui::place(count.node(), ui::Anchor::BottomRight, {3, -3});
    root.add<IconGieoHat>(engine);
    root.setActive(false);
    return root;
}

} // namespace farm
