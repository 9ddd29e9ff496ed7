// The notice service.
#include "core/ThongBaoController.h"

#include "core/LanguageControl.h"
#include "platform/anim/Tweens.h"
#include "platform/engine/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Build.h"

#include <stdexcept>

namespace farm {

ThongBaoController* ThongBaoController::instance = nullptr;

namespace {

constexpr float kPopFrom = 0.85f;
constexpr double kPopSeconds = 0.12;

} // namespace

ThongBaoController::ThongBaoController(Engine& engine, NoticeTexts texts, std::vector<int>* shown)
    : engine_(engine), tb_(std::move(texts)), shown_(shown) {}

// Clears `instance` as onDestroy does, and only while it still points here, so a controller that
// awoke later and took over stays registered.
ThongBaoController::~ThongBaoController() {
    if (instance == this) instance = nullptr;
}

void ThongBaoController::awake() {
    instance = this;
}

void ThongBaoController::onDestroy() {
    if (instance == this) instance = nullptr;
}

ThongBaoController& ThongBaoController::create(Engine& engine, Node& screenCanvas, NoticeTexts texts,
                                               std::vector<int>* shown) {
    auto* parentCanvas = screenCanvas.getInParents<Canvas>();
    if (!parentCanvas || parentCanvas->mode != Canvas::Mode::Screen)
        throw std::invalid_argument("the notice service needs a screen canvas, \"" +
                                    screenCanvas.debugPath() + "\" is not in one");
    Node& element = ui::group(screenCanvas, kControllerName, {0, 0});
    ui::stretch(element);
    auto& canvas = element.add<Canvas>();
    canvas.mode = Canvas::Mode::Screen;
    canvas.order = kScreenOrder;
    return element.add<ThongBaoController>(engine, std::move(texts), shown);
}

void ThongBaoController::buildNotice(Node& root) {
    // The backing is a translucent dark pill whose shape sits right of the picture's centre
    // (x 20..216 of 220); the text is moved to the shape's centre.
    auto& backing = root.add<Image>("svg:hud_pill");
    backing.raycastTarget = false;
    auto& text = ui::label(root, "Text", "", 24, Color::rgb(255, 250, 235), HAlign::Center, {460, 76});
    text.wrap = true;
    text.bold = true;
    // The shape's centre is x 118, midway between 20 and 216, so the label shifts by 540 *
    // (118/220 - 0.5), about 19.6 units to the right.
    text.node().get<UiRect>()->setAnchoredPosition({kSize.x * (118.f / 220.f - 0.5f), 0});
}

void ThongBaoController::ThongBao(Vec2 pos, int id) {
    show(id, true, pos);
}

void ThongBaoController::ThongBaoCanvas(int id) {
    show(id, false, {});
}

// Both kinds of notice go through here; they differ only in the root node and its final scale. An
// unknown id returns before anything is touched, so the notice on screen stays and nothing is
// recorded.
Node* ThongBaoController::show(int id, bool inWorld, Vec2 pos) {
    const mangThongBao* n = tb_.find(id);
    if (!n) return nullptr;
    Scene& scene = node().scene();
    if (Node* old = obj_.get()) scene.destroy(*old);

    Node* root = nullptr;
    float baseScale = 1;
    if (inWorld) {
        root = &Canvas::createWorld(scene, kNoticeName, nullptr, kWorldUnits, kWorldStackLayer, kWorldOrder);
        root->get<UiRect>()->sizeDelta = kSize;
        root->setPosition({pos.x, pos.y, 0});
        // A world canvas is laid out in interface units, so its resting scale is 1/90. The pop
        // below must start from and end at multiples of this, or the notice would fill the farm.
        baseScale = 1.f / kWorldUnits;
    } else {
        root = &ui::group(node(), kNoticeName, kSize);
    }
    // The template has to run before the text is set, because it creates the label as child 0.
    hieuUngTB(*root);
    if (auto* text = root->child(0) ? root->child(0)->get<Label>() : nullptr)
        text->text = CheckNgonNgu(engine_) ? n->VNI : n->ENG;

    // The pop grows from 85% to full size, in the world from 0.85/90 to 1/90.
    root->setLocalScale({baseScale * kPopFrom, baseScale * kPopFrom, 1});
    engine_.tweens().scale(*root, Vec3{baseScale, baseScale, 1}, kPopSeconds).ease(Ease::OutQuad);
    // The lifetime counts from now, so the 0.12 s pop is part of the one second.
    scene.destroy(*root, kLifetime);
    obj_.reset(root);
    if (shown_) shown_->push_back(id);
    return root;
}

} // namespace farm
