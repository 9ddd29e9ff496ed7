// PanelStack: registering panels, finding the top open one, and the back key.
#include "core/PanelStack.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <stdexcept>
#include <vector>

namespace farm {

namespace {

// Shown to the player: active, and no container above it shrunk to nothing. The panel's own scale
// is its own business (the sickle panel shuts by scaling itself to zero and says so in isOpen).
bool shown(const Node& n) {
    if (!n.activeInHierarchy()) return false;
    for (const Node* p = n.parent(); p; p = p->parent()) {
        Vec3 s = p->localScale();
        if (s.x == 0 || s.y == 0) return false;
    }
    return true;
}

// Sibling indices from the scene root down: comparing two of these compares tree order.
std::vector<std::size_t> treePath(const Node& n) {
    std::vector<std::size_t> path;
    for (const Node* p = &n; p && p->parent(); p = p->parent()) path.push_back(p->siblingIndex());
    return {path.rbegin(), path.rend()};
}

bool drawsAbove(const PanelStack::Panel& a, const PanelStack::Panel& b) {
    const StackPlace pa = stackPlace(a.layer), pb = stackPlace(b.layer);
    const int sa = pa.mode == Canvas::Mode::Screen, sb = pb.mode == Canvas::Mode::Screen;
    if (sa != sb) return sa > sb;
    if (pa.order != pb.order) return pa.order > pb.order;
    return treePath(*a.node.get()) > treePath(*b.node.get());
}

} // namespace

PanelStack* PanelStack::of(const Scene& scene) {
    return scene.findComponent<PanelStack>(true);
}

void PanelStack::add(Node& node, Entry entry) {
    if (!entry.close) throw std::logic_error(node.debugPath() + ": a panel registers with its close");
    if (!entry.preview) throw std::logic_error(node.debugPath() + ": a panel registers with its preview");
    putInStack(node, entry.layer);
    if (PanelStack* stack = of(node.scene()))
        stack->panels_.push_back({NodeRef(node), entry.layer, std::move(entry.close), std::move(entry.isOpen),
                                  std::move(entry.preview), std::move(entry.children)});
}

const PanelStack::Panel* PanelStack::find(const Node& node) const {
    for (const Panel& p : panels_)
        if (p.node.get() == &node) return &p;
    return nullptr;
}

bool PanelStack::isOpen(const Panel& panel) const {
    Node* n = panel.node.get();
    if (!n || n->destroyed() || !shown(*n)) return false;
    return !panel.isOpen || panel.isOpen();
}

const PanelStack::Panel* PanelStack::top() const {
    const Panel* best = nullptr;
    for (const Panel& p : panels_)
        if (isOpen(p) && (!best || drawsAbove(p, *best))) best = &p;
    return best;
}

void PanelStack::back() {
    if (const Panel* p = top()) {
        auto close = p->close; // a close may register panels and move the vector
        close();
        return;
    }
    if (whenNothingOpen) whenNothingOpen();
}

void PanelStack::start() {
    Ref<PanelStack> self(this);
    engine_.onBack = [self] {
        if (PanelStack* s = self.get()) s->back();
    };
}

void PanelStack::onDestroy() {
    engine_.onBack = nullptr;
}

} // namespace farm
