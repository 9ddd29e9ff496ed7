// ButtonMoDat: the side panel, buying a new plot, and the rearrange mode with its done button.
#include "world/ButtonMoDat.h"

#include "core/Keys.h"
#include "core/LanguageControl.h"
#include "core/Manager.h"
#include "core/PanelStack.h"
#include "core/ThongBaoController.h"
#include "platform/anim/Tweens.h"
#include "platform/engine/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "world/DialogMove.h"
#include "world/MoveObject.h"

#include <stdexcept>

namespace farm {

ButtonMoDat* ButtonMoDat::instance = nullptr;

bool structureNameTaken(Scene& scene, const std::string& name) {
    Node* n = scene.find(name);
    return n && !n->destroyed();
}

void ButtonMoDat::start() {
    if (!dialog) dialog = node().child(std::size_t{0});
}

void ButtonMoDat::Click() {
    PrefStore& store = engine_.store();
    const bool tutorial = store.has(keys::huongdan());
    const bool step9 = store.getInt(keys::huongdan()) == 9;
    if (tutorial && !step9) return;
    Node* panel = dialog.get();
    if (!panel) return;
    Manager* m = Manager::instance;
    click = !click;
    // A slide still on its way (closing, whose end hides the panel) gives way to this one.
    engine_.tweens().killAll(*panel);
    // Shown only while open: a rectangle squeezed to no width must not catch presses.
    if (click) {
        panel->setActive(true);
        engine_.tweens().scaleX(*panel, 1.f, kSlideTime);
    } else {
        NodeRef p = panel;
        engine_.tweens().scaleX(*panel, 0.f, kSlideTime).onComplete([p] {
            if (Node* n = p.get()) n->setActive(false);
        });
    }
    if (!step9 || !m) return;
    if (click) {
        if (Node* target = engine_.scene().find("PosHuongDan9")) {
            Vec3 p = target->position();
            m->MoveCam({p.x, p.y});
        }
        if (Node* buy = panel->child(std::size_t{1})) m->ShowBanTayCanvas(*buy);
    } else {
        m->ShowBanTayCanvas(node());
    }
}

void ButtonMoDat::btnMoDat() {
    Click();
    Scene& scene = engine_.scene();
    PrefStore& store = engine_.store();
    Manager* m = Manager::instance;
    const std::string name = keys::names::odat(store.getInt(keys::slodat()));
    if (structureNameTaken(scene, name)) {
        if (ThongBaoController::instance) ThongBaoController::instance->ThongBaoCanvas(kNameTaken);
        return;
    }
    Node* cam = scene.find("Main Camera");
    if (!m || !cam) return;
    Vec3 c = cam->position();
    Node& plot = m->create(odat, name, scene.find("MangOdat"), {c.x, c.y, 0});
    obj = plot;
    if (auto* mo = plot.get<MoveObject>()) mo->BeginMove();
    store.setInt(keys::move(), 2);
    if (store.getInt(keys::huongdan()) == 9)
        if (Node* yes = scene.findPath(std::string(DialogMove::kName) + "/" + DialogMove::kYes))
            m->ShowBanTayCanvas(*yes);
}

void ButtonMoDat::btnMoveALl() {
    PrefStore& store = engine_.store();
    if (store.has(keys::huongdan())) return;
    Click();
    showMainButtons(engine_.scene(), false);
    store.setInt(keys::move(), 4);
    if (Node* h = hint.get()) h->setActive(true);
    if (Node* t = tick.get()) {
        t->setActive(true);
        // The done button's picture (child 1 in the game's layout, the icon otherwise).
        for (std::size_t k : {std::size_t{1}, std::size_t{0}})
            if (Node* c = t->child(k))
                if (auto* img = c->get<Image>()) {
                    img->picture = move;
                    break;
                }
    }
}

void ButtonMoDat::tatTrongCay() {
    PrefStore& store = engine_.store();
    if (store.getInt(keys::move()) != 4) return;
    if (DialogMove::instance && DialogMove::instance->isOpen()) return;
    if (Node* t = tick.get()) t->setActive(false);
    if (Node* h = hint.get()) h->setActive(false);
    showMainButtons(engine_.scene(), true);
    store.setInt(keys::move(), 1);
}

void setupButtonMoDat(Engine& engine, Node& btnFunction, Node& tick) {
    Node* panel = btnFunction.child(std::size_t{0});
    if (!panel || panel->childCount() < 2)
        throw std::invalid_argument(btnFunction.debugPath() +
                                    ": the function button needs its side panel as child 0, with the "
                                    "new-plot button as the panel's child 1");
    auto& b = btnFunction.add<ButtonMoDat>(engine);
    b.dialog = panel;
    b.tick = tick;
    ButtonMoDat* self = &b;
    if (auto* button = btnFunction.get<Button>()) button->onClick = [self] { self->Click(); };

    // The side panel, a row: title, new plot, rearrange, left to right, beside the function
    // button (clear of the order buttons above it); stretched open by Click from its left edge.
    // Each button's caption hangs under it, so the row keeps room below.
    if (auto* rect = panel->get<UiRect>()) rect->setSize(ButtonMoDat::kMenuSize);
    ui::place(*panel, ui::Anchor::Left, {96 + 12, 8});
    Node* buy = panel->child(std::size_t{1});
    if (auto* button = buy->get<Button>()) button->onClick = [self] { self->btnMoDat(); };
    const bool vi = CheckNgonNgu(engine);
    Button& all = ui::button(*panel, ButtonMoDat::kRearrange, "svg:btn_round_green", {96, 96},
                             [self] { self->btnMoveALl(); });
    ui::image(all.node(), "Icon", "svg:icon_arrange", {56, 56}).raycastTarget = false;
    Label& l = ui::label(all.node(), "Text", vi ? "Sắp xếp" : "Arrange", 18, Color::white(), HAlign::Center,
                         {120, 28});
    l.bold = true;
    l.outline = Color::rgb(40, 60, 30, 230);
    ui::place(l.node(), ui::Anchor::Bottom, {0, -22});
    LayoutGroup::arrange(*panel, Axis::Horizontal, 24, Padding{20, 20, 0, 30}, Align::Center, Align::Center);
    panel->setActive(false);
    Vec3 s = panel->localScale();
    panel->setLocalScale({0, s.y, s.z});
    // Open from the moment it starts to stretch open until it starts to shut; the back key shuts
    // it as the function button does (which the tutorial allows at step 9 only).
    PanelStack::add(*panel, {.layer = StackLayer::Panel,
                             .close =
                                 [self] {
                                     if (self->click) self->Click();
                                 },
                             .isOpen = [self] { return self->click; },
                             .preview = [self] { self->Click(); },
                             .children = {ButtonMoDat::kChildren.begin(), ButtonMoDat::kChildren.end()}});

    // Rearrange mode shrinks "GUI2"; the done button must stay on screen.
    Scene& scene = engine.scene();
    Node* gui = scene.find("GUI2");
    if (gui && tick.isDescendantOf(*gui) && tick.parent() == gui) {
        Node& own = Canvas::createScreen(scene, "GUITick", stackPlace(StackLayer::DoneButton).order);
        tick.setParent(&own, false);
    }
    // Rearrange mode's hint, over the farm while the HUD is away.
    if (Node* canvas = tick.parent()) {
        Node& hint = ui::panel(*canvas, ButtonMoDat::kHint, {640, 64}, "svg:hud_pill");
        hint.get<Image>()->raycastTarget = false;
        ui::place(hint, ui::Anchor::Top, {0, -24});
        // The pill's shape sits right of its picture's centre (x 20..216 of 220): the text stands
        // in the middle of the shape, inside it.
        Label& text = ui::label(hint, "Text", vi ? ButtonMoDat::kHintVi : ButtonMoDat::kHintEn, 28,
                                Color::white(), HAlign::Center, {540, 56});
        text.bold = true;
        text.minFontSize = 18;
        text.node().get<UiRect>()->setAnchoredPosition({640 * (118.f / 220.f - 0.5f), 0});
        hint.setActive(false);
        b.hint = hint;
    }
    if (auto* button = tick.get<Button>()) {
        auto previous = button->onClick;
        button->onClick = [self, previous] {
            if (previous) previous();
            self->tatTrongCay();
        };
    }
}

} // namespace farm
