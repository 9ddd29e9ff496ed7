// Scene lifecycle: creation, start/update passes, lookups and two-phase destruction.
#include "platform/scene/Scene.h"

#include <algorithm>

namespace farm {

Scene::Scene(const FrameClock& clock, Scheduler& scheduler) : clock_(clock), scheduler_(scheduler) {
    root_.reset(new Node(*this, nextId_++, "<root>"));
    nodes_[root_->id()] = root_.get();
}

Scene::~Scene() {
    closing_ = true;
    // Children first so onDestroy sees a consistent tree, then the root itself.
    while (root_->childCount() > 0) destroyNow(*root_->child(root_->childCount() - 1));
    markDestroyed(*root_);
    graveyard_.clear();
}

Node& Scene::create(std::string name, Node* parent) {
    if (!parent) parent = root_.get();
    std::unique_ptr<Node> n(new Node(*this, nextId_++, std::move(name)));
    Node& ref = *n;
    ref.parent_ = parent;
    parent->children_.push_back(std::move(n));
    nodes_[ref.id()] = &ref;
    return ref;
}

Node* Scene::resolve(NodeId id) const {
    auto it = nodes_.find(id);
    return it == nodes_.end() ? nullptr : it->second;
}

void Scene::walk(Node& from, bool includeHidden, const std::function<bool(Node&)>& visit) const {
    // Explicit stack: deep UI trees must not cost recursion depth, and visiting stays in tree order.
    std::vector<Node*> stack{&from};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (!includeHidden && !n->activeSelf()) continue;
        if (!visit(*n)) return;
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(it->get());
    }
}

Node* Scene::find(std::string_view name) const {
    Node* found = nullptr;
    walk(*root_, true, [&](Node& n) {
        if (&n != root_.get() && n.name() == name) found = &n;
        return !found;
    });
    return found;
}

Node* Scene::findPath(std::string_view path) const {
    auto slash = path.find('/');
    Node* first = find(path.substr(0, slash));
    if (!first || slash == std::string_view::npos) return first;
    return first->findPath(path.substr(slash + 1));
}

void Scene::registerStart(Component& c) {
    pendingStarts_.emplace_back(c.node().id(), &c);
}

void Scene::runStarts() {
    // Starting may create more nodes; those start in the same pass. Components of hidden nodes
    // wait until their node is shown.
    std::vector<std::pair<NodeId, Component*>> waiting;
    while (!pendingStarts_.empty()) {
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (auto& [id, c] : batch) {
            if (!alive(id)) continue;
            if (!c->node().activeInHierarchy()) {
                waiting.emplace_back(id, c);
                continue;
            }
            c->started_ = true;
            c->start();
        }
    }
    pendingStarts_ = std::move(waiting);
}

void Scene::forEachActiveComponent(const std::function<void(Component&)>& fn) {
    std::vector<std::pair<NodeId, Component*>> list;
    walk(*root_, false, [&](Node& n) {
        for (auto& c : n.components_)
            if (c->enabled_ && c->started_) list.emplace_back(n.id(), c.get());
        return true;
    });
    for (auto& [id, c] : list) {
        Node* n = resolve(id);
        if (n && c->enabled_ && n->activeInHierarchy()) fn(*c);
    }
}

void Scene::update(float dt) {
    runStarts();
    forEachActiveComponent([dt](Component& c) { c.update(dt); });
}

void Scene::lateUpdate(float dt) {
    forEachActiveComponent([dt](Component& c) { c.lateUpdate(dt); });
}

void Scene::destroy(Node& node, double delaySeconds) {
    if (&node == root_.get() || node.destroyed_) return;
    if (delaySeconds > 0) {
        delayed_.push_back({clock_.time() + delaySeconds, node.id()});
        return;
    }
    destroyNow(node);
}

void Scene::runDelayedDestroys() {
    if (delayed_.empty()) return;
    std::vector<Delayed> due;
    auto split = std::stable_partition(delayed_.begin(), delayed_.end(),
                                       [&](const Delayed& d) { return d.due > clock_.time() + 1e-6; });
    due.assign(split, delayed_.end());
    delayed_.erase(split, delayed_.end());
    for (auto& d : due)
        if (Node* n = resolve(d.id)) destroyNow(*n);
}

void Scene::markDestroyed(Node& node) {
    for (auto& c : node.children_) markDestroyed(*c);
    if (node.destroyed_) return;
    for (auto& c : node.components_) c->onDestroy();
    node.destroyed_ = true;
    scheduler_.stopOwner(node.id());
    nodes_.erase(node.id());
}

void Scene::destroyNow(Node& node) {
    markDestroyed(node);
    if (node.parent_) {
        if (auto owned = node.parent_->detach(node)) graveyard_.push_back(std::move(owned));
    }
}

void Scene::collectGarbage() {
    graveyard_.clear();
}

} // namespace farm
