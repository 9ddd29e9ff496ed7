// DialogTimeVatNuoi: placing it over its pen or hive, the countdown and the diamond finish.
#include "farming/DialogTimeVatNuoi.h"

#include "core/Keys.h"
#include "core/Manager.h"
#include "core/NumberText.h"
#include "core/PanelAtPoint.h"
#include "core/PanelStack.h"
#include "core/TimerText.h"
#include "farming/ChuongVatNuoi.h"
#include "farming/ToOng.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "shell/btnSetting.h"

namespace farm {

// Shows the running cycle of a pen or hive and sells its immediate finish for diamonds. Open
// records the target's name in the store and in `tenOB`, SetTime fills in the countdown and works
// out the price, and DungDiamond finds the target again by that name, charges the last price
// worked out and ends the cycle. The panel is built once and stays in the scene, open at scale one
// and shut at zero. SetTime must follow Open, which leaves the old texts and price in place.
DialogTimeVatNuoi* DialogTimeVatNuoi::instance = nullptr;

namespace {
const Color kBrown = Color::rgb(90, 55, 20);
constexpr float kFrameW = 420, kFrameH = 264;
} // namespace

// Leaves the pointer alone if a newer panel has taken it over in awake.
void DialogTimeVatNuoi::onDestroy() {
    if (instance == this) instance = nullptr;
}

bool DialogTimeVatNuoi::isOpen() const {
    return node().localScale().x > 0;
}

void DialogTimeVatNuoi::Open(float x, float y, const std::string& name) {
    engine_.store().setString(keys::hiendialog(), name);
    tenOB = name;
    node().setLocalScale({1, 1, 1});
    // Over the point, kept whole on the screen and beside its pen as the camera moves.
    if (auto* fit = node().get<PanelAtPoint>()) fit->follow({x, y, 0}, engine_.scene().find(name));
}

// An `id` outside the catalogue leaves the name as it was but still updates the rest. Negative
// time counts as zero, so the price never falls below 1 and the bar never passes full.
void DialogTimeVatNuoi::SetTime(int id, int time, int timegoc) {
    Manager* m = Manager::instance;
    if (m && id >= 0 && static_cast<std::size_t>(id) < m->vn.data.size()) {
        const VatNuoi& a = m->vn.data[static_cast<std::size_t>(id)];
        if (Label* l = txtName.get()) l->text = m->CheckNgonNgu() ? a.nameVNI : a.nameENG;
    }
    if (time < 0) time = 0;
    if (Label* l = txtTime.get()) l->text = timerText(time);
    // Integer division: one diamond, plus one for each whole `timegoc` still left. With a
    // `timegoc` of 600, 125 seconds cost 0 + 1 = 1 and 600 seconds cost 1 + 1 = 2.
    slDiamond = timegoc > 0 ? time / timegoc + 1 : 1;
    if (Label* l = txtDiamond.get()) l->text = numberText(slDiamond, m ? m->CheckNgonNgu() : false);
    if (Image* f = imgFill.get()) f->fillAmount = timegoc > 0 ? 1.f - float(time) / float(timegoc) : 1.f;
}

// The order matters: the cycle is checked first, then the balance, and only then is the price
// taken and the cycle ended. Too few diamonds leave the panel open with nothing charged.
void DialogTimeVatNuoi::DungDiamond() {
    PrefStore& store = engine_.store();
    // Looked up anew at each press, so a target that has left the scene gives null and ends in
    // Close, not in a stale pointer.
    Node* target = engine_.scene().find(tenOB);
    // Only a cycle that still runs is sold: an idle pen or hive takes no diamonds.
    auto* pen = target ? target->get<ChuongVatNuoi>() : nullptr;
    auto* hive = target ? target->get<ToOng>() : nullptr;
    const bool running = (pen && pen->time > 0) || (hive && hive->time > 0);
    if (!running) {
        Close();
        return;
    }
    if (store.getInt(keys::diamond()) < slDiamond) return;
    if (btnSetting::instance) btnSetting::instance->click();
    if (Manager::instance) Manager::instance->TangDiamond(-slDiamond);
    if (pen) pen->DungKimCuong();
    if (hive) hive->DungKimCuong();
    Close();
}

void DialogTimeVatNuoi::Close() {
    engine_.store().setString(keys::hiendialog(), kClosed);
    if (auto* fit = node().get<PanelAtPoint>()) fit->stop();
    node().setLocalScale({0, 0, 0});
}

Node& buildDialogTimeVatNuoi(Engine& engine) {
    using ui::Anchor;
    Scene& scene = engine.scene();
    // A second call returns the panel already there, so the scene and the panel stack get no
    // duplicate.
    if (Node* built = scene.find(DialogTimeVatNuoi::kName); built && built->get<DialogTimeVatNuoi>())
        return *built;
    Node& root = Canvas::createScreen(scene, DialogTimeVatNuoi::kName, 0);
    auto& d = root.add<DialogTimeVatNuoi>(engine);

    // A column: the name, the bar, the time and the finish-now button; the close in the corner.
    Node& frame = ui::panel(root, "panel", {kFrameW, kFrameH}, "svg:panel_frame");
    Label& name = ui::label(frame, "txtName", "", 32, kBrown, HAlign::Center, {kFrameW - 190, 46});
    name.bold = true;
    name.minFontSize = 20;
    Node& bar = ui::panel(frame, "bar", {kFrameW - 60, 30}, "svg:progress_bg");
    Image& fill = ui::image(bar, "imgFill", "svg:progress_fill", {kFrameW - 60, 30});
    fill.fill = FillKind::Horizontal;
    fill.fillAmount = 0;
    fill.raycastTarget = false;
    Label& time = ui::label(frame, "txtTime", timerText(0), 30, kBrown, HAlign::Center, {200, 40});
    time.bold = true;
    DialogTimeVatNuoi* self = &d;
    Button& buy =
        ui::button(frame, "btnDiamond", "svg:btn_green", {150, 88}, [self] { self->DungDiamond(); });
    Label& price = ui::label(buy.node(), "txtDiamond", "1", 32, Color::white(), HAlign::Right, {70, 44});
    price.bold = true;
    price.outline = Color::rgb(30, 80, 20, 230);
    ui::place(price.node(), Anchor::Left, {8, 2});
    Image& gem = ui::image(buy.node(), "icon", "svg:badge_diamond", {48, 48});
    // Takes no presses itself, so a tap on the gem counts for the button under it.
    gem.raycastTarget = false;
    ui::place(gem.node(), Anchor::Right, {-18, 2});
    auto closePanel = [self] {
        if (btnSetting::instance) btnSetting::instance->click();
        self->Close();
    };
    Button& close = ui::button(frame, "btnClose", "svg:btn_close", {84, 84}, closePanel);
    // Must be set before the column is arranged below, or the close button would be stacked as a
    // fifth row instead of keeping its corner.
    close.node().add<LayoutIgnore>();
    ui::place(close.node(), Anchor::TopRight, {24, 24});
    LayoutGroup::arrange(frame, Axis::Vertical, 8, Padding{0, 0, 18, 18}, Align::Start, Align::Center);

    d.txtName = &name;
    d.txtTime = &time;
    d.txtDiamond = &price;
    d.imgFill = &fill;
    auto& fit = root.add<PanelAtPoint>(engine);
    // The frame is what has to stay on the screen, not the canvas around it.
    fit.box = frame;
    fit.thingAbove = DialogTimeVatNuoi::kGoodsAbove;
    fit.thingBelow = DialogTimeVatNuoi::kPenBelow;
    fit.margin = Padding{8, 8, 8, 8}; // drawn over the HUD, like the other panels
    root.setLocalScale({0, 0, 0});
    PanelStack::add(root,
                    {.layer = StackLayer::Panel,
                     .close = closePanel,
                     .isOpen = [self] { return self->isOpen(); },
                     .preview =
                         [self] {
                             self->Open(0, 0, "chuong10");
                             // Previews 2:05 left of ten minutes: price 1, bar about 0.79 full.
                             self->SetTime(1, 125, 600);
                         },
                     .children = {DialogTimeVatNuoi::kChildren.begin(), DialogTimeVatNuoi::kChildren.end()}});
    return root;
}

} // namespace farm
