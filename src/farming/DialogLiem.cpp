// DialogLiem: opening beside a ripe plot, and the sickle's drag.
#include "farming/DialogLiem.h"

#include "core/Keys.h"
#include "core/Manager.h"
#include "core/PanelAtPoint.h"
#include "core/PanelStack.h"
#include "core/Progress.h"
#include "farming/ToolGrip.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"

namespace farm {

// Shows and hides the sickle panel, keeps it beside the tapped plot, and runs the drag that takes
// the sickle out. Open scales the panel node to one and hands the plot's point to PanelAtPoint;
// Close stops that following and scales the node back to zero. The ToolGrip on the icon feeds
// beginDrag, drag and endDrag, which share the dragged tool through ob. buildDialogLiem has to run
// first: it makes the nodes in the order the child indexes here rely on, and fills iconKeo and
// liem for beginDrag.
DialogLiem* DialogLiem::instance = nullptr;

namespace {
constexpr const char* kSicklePicture = "svg:tool_sickle";
constexpr int kTutorialSickleStep = 3, kTutorialFactoryStep = 4;
} // namespace

// A newer panel's awake may already have taken over the pointer, so an older one being destroyed
// leaves it alone.
void DialogLiem::onDestroy() {
    if (instance != this) return;
    instance = nullptr;
}

bool DialogLiem::isOpen() const {
    Node* p = panel();
    return p && p->localScale().x > 0;
}

void DialogLiem::Open(float x, float y) {
    Node* p = panel();
    if (!p) return;
    p->setLocalScale({1, 1, 1});
    // Above the plot, kept whole on the screen as the camera moves.
    if (auto* fit = node().get<PanelAtPoint>()) fit->follow({x, y, 0});
    Manager* m = Manager::instance;
    // The tutorial hand needs the picture at panel/IconLiem/liem, reached as child 1 of child 1;
    // with either missing the panel still opens, just without the hand.
    if (m && engine_.store().getInt(keys::huongdan()) == kTutorialSickleStep)
        if (Node* pic = p->child(std::size_t{1}) ? p->child(std::size_t{1})->child(std::size_t{1}) : nullptr)
            m->ShowBanTayLia(*pic, m->Liem);
}

void DialogLiem::Close() {
    if (auto* fit = node().get<PanelAtPoint>()) fit->stop();
    if (Node* p = panel()) p->setLocalScale({0, 0, 0});
}

// Close only scales the panel node to zero, so the grip's node stays in the scene and the same
// drag can go on through drag and endDrag.
void DialogLiem::beginDrag(const PointerEvent& e) {
    ob = makeDraggedTool(node(), iconKeo, e.world, liem, kTag);
    Close();
    if (Manager::instance) Manager::instance->LockCam();
}

void DialogLiem::drag(const PointerEvent& e) {
    if (Node* tool = ob.get()) tool->setPosition({e.world.x, e.world.y, 0});
}

void DialogLiem::endDrag(const PointerEvent&) {
    Manager* m = Manager::instance;
    // The tool unlocks the camera as it goes (DraggedTool).
    if (Node* tool = ob.get()) engine_.scene().destroy(*tool);
    ob = nullptr;
    if (m && engine_.store().getInt(keys::huongdan()) == kTutorialFactoryStep)
        if (Node* factory = engine_.scene().find("NhaMayBot")) {
            // The hand points at the factory's first child, or at the factory node itself when it
            // has no children.
            Node* anchor = factory->child(std::size_t{0});
            Vec3 at = (anchor ? anchor : factory)->position();
            m->ShowBanTay({at.x, at.y}, 0);
        }
}

Node& buildDialogLiem(Engine& engine) {
    Scene& scene = engine.scene();
    // The tutorial's hand shows the same sickle as the panel.
    if (Manager* m = Manager::instance) m->Liem = kSicklePicture;
    // Its order is its place in the stacking order, given when it registers below.
    Node& root = Canvas::createScreen(scene, DialogLiem::kName, 0);
    Node& p = ui::group(root, "panel", {1280, 720});
    ui::stretch(p);
    Button& nen = ui::button(p, "nen", "", {1280, 720}, [] {
        // Looks the panel up at tap time, as the component is added to the root only further down.
        if (DialogLiem::instance) DialogLiem::instance->Close();
    });
    ui::stretch(nen.node());
    // Invisible: it only catches the tap beside the sickle.
    nen.setNormalLook("", Color{1, 1, 1, 0});
    Node& icon = ui::group(p, "IconLiem", {130, 130});
    ui::image(icon, "bg", "svg:glow", {150, 150}).raycastTarget = false;
    const std::string sickle = kSicklePicture;
    ui::image(icon, "liem", sickle, {84, 84}).raycastTarget = false;

    auto& d = root.add<DialogLiem>(engine);
    d.iconKeo = buildDraggedTool;
    d.liem = sickle;
    d.IconLiem = icon;
    auto& fit = root.add<PanelAtPoint>(engine);
    fit.box = icon;
    fit.thingAbove = DialogLiem::kCropAbove;
    fit.thingBelow = DialogLiem::kPlotBelow;
    fit.gap = 0;
    fit.margin = Padding{8, 8, 8, 8};
    auto& grip = icon.add<ToolGrip>();
    // Capturing d by reference binds to the component, not to the local name, so the callbacks do
    // not dangle when this function returns.
    grip.onBegin = [&d](const PointerEvent& e) { d.beginDrag(e); };
    grip.onDrag = [&d](const PointerEvent& e) { d.drag(e); };
    grip.onEnd = [&d](const PointerEvent& e) { d.endDrag(e); };
    d.Close();
    DialogLiem* self = &d;
    PanelStack::add(root, {.layer = StackLayer::Panel,
                           .close = [self] { self->Close(); },
                           .isOpen = [self] { return self->isOpen(); },
                           .preview =
                               [self] {
                                   // Without a plot at odat0/0 the preview opens at the world
                                   // origin.
                                   Node* plot = self->engine().scene().findPath("odat0/0");
                                   const Vec3 at = plot ? plot->position() : Vec3{};
                                   self->Open(at.x, at.y);
                               },
                           .children = {DialogLiem::kChildren.begin(), DialogLiem::kChildren.end()}});
    return root;
}

} // namespace farm
