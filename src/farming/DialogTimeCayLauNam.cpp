// DialogTimeCayLauNam: opening over a growing tree, the countdown, and the two waters' drags.
#include "farming/DialogTimeCayLauNam.h"

#include "core/Catalogues.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "core/NoticeTexts.h"
#include "core/NumberText.h"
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

// Opens a timer panel over a growing tree, fills in its countdown and water stock, and runs the
// drags of the two waters. Open stores the tree's name under choncay and Close puts kClosedTree
// back, so that key says which tree the panel stands for. Callers push the remaining time in
// through setTime. Both icons' grips call the same three drag methods with their id and share one
// tool through obj. In the tutorial, watered removes the hand and hienTay shows a new one after a
// pause.
DialogTimeCayLauNam* DialogTimeCayLauNam::instance = nullptr;

namespace {
constexpr int kTutorialStep = 6;
} // namespace

void DialogTimeCayLauNam::onDestroy() {
    if (instance != this) return;
    instance = nullptr;
}

// The first two coordinates are ignored; only the crown's anchor counts. An anchor at (3, 2) puts
// the panel at (3, 3.1), kLift higher, before PanelAtPoint is given the anchor itself and the
// tree's node.
void DialogTimeCayLauNam::Open(float, float, float x2, float y2, const std::string& name) {
    // The whole panel stands over the crown, the same size on the screen at every zoom.
    node().setLocalScale({kOpenScale, kOpenScale, kOpenScale});
    node().setPosition({x2, y2 + kLift, 0});
    if (auto* fit = node().get<PanelAtPoint>()) fit->follow({x2, y2, 0}, engine_.scene().find(name));
    engine_.store().setString(keys::choncay(), name);
    tenOB = name;
    Manager* m = Manager::instance;
    if (m && engine_.store().getInt(keys::huongdan()) == kTutorialStep)
        if (Node* grip = node().child(std::size_t{1})) m->ShowBanTayLia(*grip, m->nuoc);
}

// Without a manager the numbers take the non-Vietnamese form and the name keeps its old text. The
// stock is read from the store at each call, so a unit used meanwhile shows at the next refresh.
void DialogTimeCayLauNam::setTime(int time, int timegoc, int idcay) {
    PrefStore& store = engine_.store();
    Manager* m = Manager::instance;
    const bool vi = m && m->CheckNgonNgu();
    if (Label* l = slNuoc1.get()) l->text = numberText(store.getInt(keys::slnuoc1()), vi);
    if (Label* l = slNuoc2.get()) l->text = numberText(store.getInt(keys::slnuoc2()), vi);
    if (m) {
        // A negative idcay turns into a huge index in the cast, so at throws for it too.
        const CayLauNam& tree = m->cln.data.at(static_cast<std::size_t>(idcay));
        if (Label* l = txtName.get()) l->text = vi ? tree.nameVNI : tree.nameENG;
    }
    if (Label* l = txtTime.get()) l->text = timerText(time);
    // With 30 of 120 seconds left the bar is 1 - 30/120 = 0.75 full; a timegoc of zero or less
    // gives a full bar instead of a division by zero.
    if (Image* f = imgFill.get()) f->fillAmount = timegoc > 0 ? 1.f - float(time) / float(timegoc) : 1.f;
}

void DialogTimeCayLauNam::Close() {
    if (auto* fit = node().get<PanelAtPoint>()) fit->stop();
    engine_.store().setString(keys::choncay(), kClosedTree);
    node().setLocalScale({0, 0, 0});
}

void DialogTimeCayLauNam::beginDragNuoc(int id, const PointerEvent& e) {
    PrefStore& store = engine_.store();
    // The key's mere presence counts as the tutorial, whatever its value. This comes before the
    // stock check, so water 2 gives the notice even when none is left, and the panel stays open.
    if (id == 2 && store.has(keys::huongdan())) {
        if (ThongBaoController::instance)
            ThongBaoController::instance->ThongBaoCanvas(notice::NotDuringTutorial);
        return;
    }
    if (store.getInt(keys::slnuoc(id)) <= 0) {
        // None left: the shop's supplies are where more comes from; no tree changes.
        Close();
        progress::openSupplyShop();
        return;
    }
    if (Manager::instance) Manager::instance->LockCam();
    const bool first = id == 1;
    obj = makeDraggedTool(node(), obKeo, e.world, first ? nuoc1 : nuoc2, first ? "nuoc1" : "nuoc2");
    Close();
}

void DialogTimeCayLauNam::dragNuoc(int, const PointerEvent& e) {
    if (Node* tool = obj.get()) tool->setPosition({e.world.x, e.world.y, 0});
}

void DialogTimeCayLauNam::endDragNuoc(int) {
    // The tool unlocks the camera as it goes (DraggedTool), also when a tree took it earlier.
    if (Node* tool = obj.get()) engine_.scene().destroy(*tool);
    obj = nullptr;
}

void DialogTimeCayLauNam::watered() {
    if (Manager* m = Manager::instance) {
        // This is the manager's ob, the tutorial hand, not the tool this panel drags.
        if (Node* hand = m->ob.get()) engine_.scene().destroy(*hand);
        m->ob = {};
    }
    startRoutine(hienTayLater());
}

Routine DialogTimeCayLauNam::hienTayLater() {
    co_await wait(1.0);
    hienTay();
}

void DialogTimeCayLauNam::hienTay() {
    Manager* m = Manager::instance;
    Node* tree = engine_.scene().find(kTutorialTree);
    if (!m || !tree) return;
    Node* top = tree->child(std::size_t{1});
    const Vec3 p = (top ? *top : *tree).position();
    m->ShowBanTay({p.x, p.y}, 0);
}

Node& buildDialogTimeCayLauNam(Engine& engine) {
    Scene& scene = engine.scene();
    // A second call returns the panel already built, which keeps it from being registered twice in
    // the panel stack.
    if (Node* built = scene.find(DialogTimeCayLauNam::kName); built && built->get<DialogTimeCayLauNam>())
        return *built;
    Manager* m = Manager::instance;
    auto closePanel = [] {
        if (btnSetting::instance) btnSetting::instance->click();
        if (DialogTimeCayLauNam::instance) DialogTimeCayLauNam::instance->Close();
    };
    // The frame on top; the waters hang under it, either side of the crown.
    TimerPanelFrame frame = buildTimerPanelFrame(scene, DialogTimeCayLauNam::kName, closePanel);
    Node& root = frame.root;
    auto& d = root.add<DialogTimeCayLauNam>(engine);
    d.txtName = &frame.name;
    d.txtTime = &frame.time;
    d.imgFill = &frame.fill;
    d.obKeo = buildDraggedTool;
    // The manager's names run one behind: its nuoc is water 1 here and its nuoc1 is water 2.
    d.nuoc1 = m ? m->nuoc : std::string("svg:tool_water1");
    d.nuoc2 = m ? m->nuoc1 : std::string("svg:tool_water2");

    DialogTimeCayLauNam* self = &d;
    auto water = [&](int id, const char* nodeName, const char* countName, const std::string& pic) -> Label& {
        return addSupplyIcon(
            root, nodeName, countName, pic, [self, id](const PointerEvent& e) { self->beginDragNuoc(id, e); },
            [self, id](const PointerEvent& e) { self->dragNuoc(id, e); },
            [self, id] { self->endDragNuoc(id); });
    };
    // Water 1 comes first so that it becomes the root's child 1, where Open points the tutorial
    // hand.
    d.slNuoc1 = &water(1, DialogTimeCayLauNam::kWater1, "slNuoc1", d.nuoc1);
    d.slNuoc2 = &water(2, DialogTimeCayLauNam::kWater2, "slNuoc2", d.nuoc2);
    arrangeTimerPanel(root);
    auto& fit = root.add<PanelAtPoint>(engine);
    fit.thingAbove = DialogTimeCayLauNam::kCrownAbove;
    fit.thingBelow = DialogTimeCayLauNam::kFootBelow;
    // Set directly rather than through Close, so building the panel leaves choncay in the store
    // untouched.
    root.setLocalScale({0, 0, 0});
    PanelStack::add(
        root, {.layer = StackLayer::WorldPanel,
               .close = closePanel,
               .isOpen = [self] { return self->isOpen(); },
               .preview =
                   [self] {
                       Node* tree = self->engine().scene().findPath("CayTao/0");
                       const Vec3 at = tree ? tree->position() : Vec3{};
                       self->Open(at.x, at.y, at.x, at.y, "CayTao");
                   },
               .children = {DialogTimeCayLauNam::kChildren.begin(), DialogTimeCayLauNam::kChildren.end()}});
    return root;
}

} // namespace farm
