// ToolGrip: a panel icon's drag steps; buildDraggedTool: the tool that follows the finger.
#include "farming/ToolGrip.h"

#include "core/Manager.h"
#include "platform/contact/ContactArea.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"

#include <stdexcept>

namespace farm {

void ToolGrip::onPointerDrag(const PointerEvent& e) {
    if (!dragging_) {
        dragging_ = true;
        if (onBegin) onBegin(e);
    }
    if (onDrag) onDrag(e);
}

void ToolGrip::onPointerUp(const PointerEvent& e) {
    if (!dragging_) return;
    dragging_ = false;
    if (onEnd) onEnd(e);
}

void DraggedTool::onDestroy() {
    // Before anything that the tool's going sets off (a plot opens the shop right after taking
    // it, and the shop locks the camera for itself). When the whole farm goes (a restart, the
    // quit) there is no camera left to let go.
    if (scene().closing()) return;
    if (Manager* m = Manager::instance) m->UnlockCam();
}

void buildDraggedTool(Node& root) {
    auto& sprite = root.add<Sprite>("", kToolOrder);
    sprite.layer = kWorldStackLayer;
    root.add<ContactArea>(ContactShape::circle(kToolRadius), "", true);
    root.add<DraggedTool>();
}

Node& makeDraggedTool(Node& anyNode, const std::function<void(Node&)>& tool, Vec3 where,
                      const std::string& picture, const std::string& tag) {
    if (!tool) throw std::logic_error("makeDraggedTool: no tool template for \"" + tag + "\"");
    Node& n = instantiate(anyNode.scene(), tool, "keo" + tag, nullptr, Vec3{where.x, where.y, 0});
    Sprite* s = n.get<Sprite>();
    ContactArea* area = n.get<ContactArea>();
    if (!s || !area)
        throw std::logic_error("makeDraggedTool: the tool template lacks a Sprite or ContactArea");
    s->picture = picture;
    area->setTag(tag);
    area->setMoving(true);
    return n;
}

} // namespace farm
