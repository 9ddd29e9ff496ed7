// DialogMove: the move panel's buttons, following the structure, and the press-progress arrow.
#include "world/DialogMove.h"

#include "core/Keys.h"
#include "core/LanguageControl.h"
#include "core/PanelAtPoint.h"
#include "core/Stacking.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "shell/btnSetting.h"
#include "world/MoveObject.h"

#include <algorithm>

namespace farm {

// Runs the buttons that float beside a structure being moved and the ring that fills during a long
// press. The builder makes both node trees and wires the buttons to methods that pass each press
// on to the structure named in tenOB. That name is looked up in the scene at every press, so tenOB
// must be set first, and a structure that is gone makes the press do nothing further. MoveDialog
// places the world canvas and gives PanelAtPoint the extents to keep clear of, while hienMuiTen
// and tatMuiTen share one tween handle for the ring.
DialogMove* DialogMove::instance = nullptr;

namespace {

constexpr const char* kPanel = "Panel";
constexpr const char* kArrow = "muiTen";
// The row comes out 3 * 96 + 2 * 28 = 344 wide and 96 + 30 = 126 high; the extra 30 leaves room
// for the captions.
constexpr float kButton = 96, kSpacing = 28;
// How high a structure stands over its footprint's middle, per cell (world units).
constexpr float kStructureAbove = 2.4f;

void clickSound() {
    if (btnSetting::instance) btnSetting::instance->click();
}

// Walks child 0 of child 0, the path the builder lays down, and gives null as soon as a step is
// absent. A null arrow is accepted because tatMuiTen passes its arrow in untested.
Image* arrowFill(Node* arrow) {
    if (!arrow) return nullptr;
    Node* ring = arrow->child(std::size_t{0});
    Node* fill = ring ? ring->child(std::size_t{0}) : nullptr;
    return fill ? fill->get<Image>() : nullptr;
}

} // namespace

MoveObject* DialogMove::target() const {
    Node* n = engine_.scene().find(tenOB);
    // A node already marked destroyed can still be found by name, so it is treated as absent.
    return n && !n->destroyed() ? n->get<MoveObject>() : nullptr;
}

void DialogMove::Open() {
    if (Node* p = node().child(std::size_t{0})) p->setActive(true);
}

void DialogMove::CLose() {
    if (Node* p = node().child(std::size_t{0})) p->setActive(false);
    // Ends the following that MoveDialog started, so a closed panel no longer tracks a structure.
    if (auto* fit = node().get<PanelAtPoint>()) fit->stop();
}

bool DialogMove::isOpen() const {
    Node* p = node().child(std::size_t{0});
    return p && p->activeSelf();
}

void DialogMove::btnYes() {
    clickSound();
    if (MoveObject* m = target()) m->btnYes();
}

void DialogMove::btnNo() {
    // Tested before the sound, so a refused press is silent as well as without effect.
    if (engine_.store().has(keys::huongdan())) return;
    clickSound();
    if (MoveObject* m = target()) m->btnNo();
}

void DialogMove::btnRotate() {
    clickSound();
    if (MoveObject* m = target()) m->btnRotate();
}

void DialogMove::MoveDialog(float x, float y) {
    node().setPosition({x, y, node().position().z});
    auto* fit = node().get<PanelAtPoint>();
    if (!fit) return;
    // Under the footprint's lowest corner, or over the structure when the screen ends below it.
    MoveObject* m = target();
    if (m) {
        // The longer side decides both extents: a 2 by 3 footprint counts as 3 cells, giving 1.5 +
        // kLift below and 7.2 above.
        const float cells = static_cast<float>(std::max(m->sizeX, m->sizeZ));
        fit->thingBelow = 0.5f * cells + MoveObject::kLift;
        fit->thingAbove = kStructureAbove * cells;
    }
    // Without a target the extents keep their last values and a null node goes along with the
    // point.
    fit->follow({x, y, node().position().z}, m ? &m->node() : nullptr);
}

void DialogMove::hienMuiTen() {
    Node* arrow = muiTen.get();
    MoveObject* m = target();
    if (!arrow || !m) return;
    Node* anchor = m->node().child(std::size_t{0});
    const Camera* cam = engine_.camera();
    // The structure stands in the world and the arrow on a screen canvas, so the point goes from
    // world to screen to the arrow's parent. If a step fails, the arrow still appears, at its
    // previous place.
    if (anchor && cam && arrow->parent())
        if (auto* rect = arrow->parent()->get<UiRect>()) {
            Vec2 local;
            if (rect->screenPointToLocal(cam->worldToScreen(anchor->position()), cam, local))
                arrow->setLocalPosition({local.x, local.y, 0});
        }
    arrow->setActive(true);
    if (Image* fill = arrowFill(arrow)) {
        // A fill still running from an earlier press would write the same fillAmount, and its
        // completion would hide the arrow halfway through this one.
        engine_.tweens().kill(fill_);
        fill->fillAmount = 0;
        Ref<Image> img = fill;
        NodeRef a = arrow;
        // The callback runs kArrowTime later, when either node may be gone, so it holds Refs and
        // tests them.
        fill_ = engine_.tweens().fill(*fill, 1.f, kArrowTime).onComplete([img, a] {
            if (Image* i = img.get()) i->fillAmount = 0;
            if (Node* n = a.get()) n->setActive(false);
        });
    }
}

void DialogMove::tatMuiTen() {
    // The tween stops before the fill is reset; otherwise it could write over the zero.
    engine_.tweens().kill(fill_);
    fill_ = {};
    Node* arrow = muiTen.get();
    if (Image* fill = arrowFill(arrow)) fill->fillAmount = 0;
    if (arrow) arrow->setActive(false);
}

Node& buildDialogMove(Engine& engine, Node& gui) {
    Scene& scene = engine.scene();
    if (Node* old = scene.find("DialogMove")) {
        // Renamed first, so a lookup by name reaches the new panel even while the old node is
        // still waiting to be removed.
        old->setName("DialogMove (replaced)");
        scene.destroy(*old);
    }
    const bool vi = CheckNgonNgu(engine);
    // Part of the placement mode rather than a panel of its own: the mode's buttons end it.
    Node& root = Canvas::createWorld(scene, DialogMove::kName, nullptr, 100.f);
    putInStack(root, StackLayer::PlacementPanel);
    auto& dialog = root.add<DialogMove>(engine);

    // The three buttons in a row, each with its caption under it; the panel hangs under the
    // footprint at one reference unit per unit whatever the zoom (PanelAtPoint).
    LayoutGroup& row = ui::row(root, kPanel, {3 * kButton + 2 * kSpacing, kButton + 30}, kSpacing, {},
                               Align::Start, Align::Start);
    Node& panel = row.node();
    auto button = [&](const char* name, const char* picture, const char* glyph, const char* caption,
                      void (DialogMove::*action)()) -> Button& {
        // The lambda outlives this call, so it copies the component's pointer instead of capturing
        // the local reference.
        DialogMove* d = &dialog;
        Button& b = ui::button(panel, name, picture, {kButton, kButton}, [d, action] { (d->*action)(); });
        ui::image(b.node(), "Icon", glyph, {60, 60}).raycastTarget = false;
        Label& l = ui::label(b.node(), "Text", caption, 22, Color::white(), HAlign::Center, {130, 32});
        l.bold = true;
        l.outline = Color::rgb(40, 60, 30, 230); // the caption stands on the farm itself
        ui::place(l.node(), ui::Anchor::Bottom, {0, -26});
        return b;
    };
    // The order of creation fixes the child indexes behind kYes, kNo and kRotate.
    Button& yes =
        button("btnYes", "svg:btn_round_green", "svg:icon_done", vi ? "Đặt" : "Place", &DialogMove::btnYes);
    button("btnNo", "svg:btn_round_blue", "svg:icon_cancel", vi ? "Hủy" : "Cancel", &DialogMove::btnNo);
    button("btnRotate", "svg:btn_round_blue", "svg:icon_rotate", vi ? "Xoay" : "Turn",
           &DialogMove::btnRotate);
    row.apply();
    panel.setActive(false);
    dialog.buttonYes = &yes;
    auto& fit = root.add<PanelAtPoint>(engine);
    fit.box = panel;
    fit.side = PanelAtPoint::Side::Below;

    // The press-progress arrow: a ring filling round over 0.3 s about the press, its arrow
    // pointing down at the structure.
    Node& arrow = ui::group(gui, kArrow, {110, 110});
    // The ring must stay the arrow's first child and the fill the ring's first, since arrowFill
    // finds them by index.
    Image& ring = ui::image(arrow, "Ring", "svg:press_ring", {110, 110});
    ring.raycastTarget = false;
    Image& fill = ui::image(ring.node(), "Fill", "svg:press_ring_fill", {110, 110});
    fill.raycastTarget = false;
    fill.fill = FillKind::Radial;
    fill.fillAmount = 0;
    Image& pointer = ui::image(arrow, "Arrow", "svg:icon_arrow_down", {48, 48});
    pointer.raycastTarget = false;
    ui::place(pointer.node(), ui::Anchor::Top, {0, 40});
    arrow.setActive(false);
    dialog.muiTen = &arrow;
    return root;
}

} // namespace farm
