// DialogTimeNS: opening over a growing plot, the countdown, and the two fertilisers' drags.
#include "farming/DialogTimeNS.h"

#include "core/Keys.h"
#include "core/Manager.h"
#include "core/NoticeTexts.h"
#include "core/PanelAtPoint.h"
#include "core/PanelStack.h"
#include "core/Progress.h"
#include "core/ThongBaoController.h"
#include "core/TimerText.h"
#include "farming/TimerPanelFrame.h"
#include "farming/ToolGrip.h"
#include "platform/engine/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "shell/btnSetting.h"

namespace farm {

// Runs the timer panel of a growing plot and the drag that carries a fertiliser out of it. The
// panel is built once and opens and shuts by scale, while the stored `choncaynongsan` key names
// the plot it serves. Open places the panel but fills in no texts, so setTime has to follow. A
// drag starts by checking the stock, puts a tool in `obj` and shuts the panel; its later steps
// work on `obj` alone.
DialogTimeNS* DialogTimeNS::instance = nullptr;

// Clears the pointer only if it still names this panel, because awake overwrites it and a newer
// panel must stay reachable.
void DialogTimeNS::onDestroy() {
    if (instance != this) return;
    instance = nullptr;
}

void DialogTimeNS::Open(float x, float y, const std::string& name) {
    engine_.store().setString(keys::choncaynongsan(), name);
    node().setLocalScale({kOpenScale, kOpenScale, kOpenScale});
    node().setPosition({x, y, 0});
    if (auto* fit = node().get<PanelAtPoint>()) fit->follow({x, y, 0}, engine_.scene().find(name));
}

// Rereads both stocks on each call, so a refresh also shows units used meanwhile. When a Manager
// exists, an `idcay` outside the catalogue throws from `at`, negative ones included since the cast
// makes them huge; the stock labels are then already written, the time and bar not.
void DialogTimeNS::setTime(int time, int timegoc, int idcay) {
    PrefStore& store = engine_.store();
    if (Label* l = slPhanBon1.get()) l->text = std::to_string(store.getInt(keys::slphanbon1()));
    if (Label* l = slPhanBon2.get()) l->text = std::to_string(store.getInt(keys::slphanbon2()));
    if (Manager* m = Manager::instance) {
        const NongSan& crop = m->ns.data.at(static_cast<std::size_t>(idcay));
        if (Label* l = txtName.get()) l->text = m->CheckNgonNgu() ? crop.nameVNI : crop.nameENG;
    }
    if (Label* l = txtTime.get()) l->text = timerText(time);
    // The bar shows elapsed growth: 125 of 600 seconds left gives 1 - 0.208, about 0.79. A
    // `timegoc` of zero or less counts as full, which also avoids the division.
    if (Image* f = imgFill.get()) f->fillAmount = timegoc > 0 ? 1.f - float(time) / float(timegoc) : 1.f;
}

void DialogTimeNS::Close() {
    engine_.store().setString(keys::choncaynongsan(), kClosedPlot);
    if (auto* fit = node().get<PanelAtPoint>()) fit->stop();
    node().setLocalScale({0, 0, 0});
}

// The stock is only tested here, not reduced. After a refusal `obj` stays empty, so the drag and
// end steps that follow do nothing.
void DialogTimeNS::beginDragPhan(int id, const PointerEvent& e) {
    if (engine_.store().getInt(keys::slphanbon(id)) <= 0) {
        if (ThongBaoController::instance) ThongBaoController::instance->ThongBaoCanvas(notice::NoFertiliser);
        return;
    }
    if (Manager::instance) Manager::instance->LockCam();
    const bool first = id == 1;
    // An `id` other than 1 takes the second fertiliser. The members `phan1` and `phan2` hold
    // pictures; the quoted words are the tool's tag.
    obj = makeDraggedTool(node(), obKeo, e.world, first ? phan1 : phan2, first ? "phan1" : "phan2");
    Close();
}

void DialogTimeNS::dragPhan(int, const PointerEvent& e) {
    if (Node* tool = obj.get()) tool->setPosition({e.world.x, e.world.y, 0});
}

void DialogTimeNS::endDragPhan(int) {
    // The tool unlocks the camera as it goes (DraggedTool), also when a plot took it earlier.
    if (Node* tool = obj.get()) engine_.scene().destroy(*tool);
    obj = nullptr;
}

Node& buildDialogTimeNS(Engine& engine) {
    Manager* m = Manager::instance;
    // Goes through `instance` when pressed rather than capturing the panel, since the frame needs
    // this callback before the component is added.
    auto closePanel = [] {
        if (btnSetting::instance) btnSetting::instance->click();
        if (DialogTimeNS::instance) DialogTimeNS::instance->Close();
    };
    // The frame and the two fertilisers in a row, above the plot and its crop.
    TimerPanelFrame frame = buildTimerPanelFrame(engine.scene(), DialogTimeNS::kName, closePanel);
    Node& root = frame.root;
    auto& d = root.add<DialogTimeNS>(engine);
    d.txtName = &frame.name;
    d.txtTime = &frame.time;
    d.imgFill = &frame.fill;
    d.obKeo = buildDraggedTool;
    d.phan1 = m ? m->pb : std::string("svg:tool_fertiliser1");
    d.phan2 = m ? m->pb1 : std::string("svg:tool_fertiliser2");

    DialogTimeNS* self = &d;
    // Captures by reference because it is called only within this function; the drag callbacks
    // outlive it and so copy `self` and `id`.
    auto fertiliser = [&](int id, const char* nodeName, const char* countName,
                          const std::string& pic) -> Label& {
        return addSupplyIcon(
            root, nodeName, countName, pic, [self, id](const PointerEvent& e) { self->beginDragPhan(id, e); },
            [self, id](const PointerEvent& e) { self->dragPhan(id, e); },
            [self, id] { self->endDragPhan(id); });
    };
    d.slPhanBon1 = &fertiliser(1, DialogTimeNS::kFertiliser1, "slPhanBon1", d.phan1);
    d.slPhanBon2 = &fertiliser(2, DialogTimeNS::kFertiliser2, "slPhanBon2", d.phan2);
    // Runs once both fertilisers are added, as they share one row with the frame.
    arrangeTimerPanel(root);
    auto& fit = root.add<PanelAtPoint>(engine);
    fit.thingAbove = DialogTimeNS::kCropAbove;
    fit.thingBelow = DialogTimeNS::kPlotBelow;
    root.setLocalScale({0, 0, 0});
    PanelStack::add(root, {.layer = StackLayer::WorldPanel,
                           .close = closePanel,
                           .isOpen = [self] { return self->isOpen(); },
                           .preview =
                               [self] {
                                   Node* plot = self->engine().scene().findPath("odat0/0");
                                   const Vec3 at = plot ? plot->position() : Vec3{};
                                   self->Open(at.x, at.y, "odat0");
                                   self->setTime(125, 600, 2); // corn, a while to go
                               },
                           .children = {DialogTimeNS::kChildren.begin(), DialogTimeNS::kChildren.end()}});
    return root;
}

} // namespace farm
