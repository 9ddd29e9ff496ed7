// Scene lifecycle: creation, start/update passes, lookups and two-phase destruction.
#include "platform/scene/Scene.h"

#include <algorithm>
#include <stdexcept>

namespace farm {

// Owns the node tree, hands out ids and runs the frame's hooks. An id joins a running number to a
// slot index, so an id kept after its node has gone no longer matches the slot. Added components
// wait in a queue that update() empties before its hooks run; those under hidden nodes are set
// aside until a shown or moved subtree raises an epoch. Destruction runs onDestroy, frees the
// slots and detaches the node to a graveyard, whose memory is released later.
Scene::Scene(const FrameClock& clock, Scheduler& scheduler) : clock_(clock), scheduler_(scheduler) {
    slots_.emplace_back(); // slot 0: no node
    const NodeId id = takeSlot();
    root_.reset(new Node(*this, id, "<root>"));
    slots_[id & kSlotMask].node = root_.get();
}

NodeId Scene::takeSlot() {
    std::uint64_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = slots_.size();
        if (slot > kSlotMask) throw std::length_error("Scene: more than 16,777,215 nodes at once");
        slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    s.id = (made_++ << kSlotBits) | slot;
    ++live_;
    return s.id;
}

void Scene::freeSlot(NodeId id) {
    const std::uint64_t slot = id & kSlotMask;
    // A second free with an old id must stop here, or the slot would be listed twice and given to
    // two nodes.
    if (slot >= slots_.size() || slots_[slot].id != id) return;
    slots_[slot] = {};
    --live_;
    freeSlots_.push_back(static_cast<std::uint32_t>(slot));
}

Scene::~Scene() {
    close();
}

void Scene::close() {
    if (closing_) return;
    closing_ = true;
    // Children first so onDestroy sees a consistent tree, then the root itself.
    while (root_->childCount() > 0) destroyNow(*root_->child(root_->childCount() - 1));
    markDestroyed(*root_);
    graveyard_.clear();
}

Node& Scene::create(std::string name, Node* parent) {
    if (!parent) parent = root_.get();
    const NodeId id = takeSlot();
    std::unique_ptr<Node> n(new Node(*this, id, std::move(name)));
    Node& ref = *n;
    slots_[id & kSlotMask].node = &ref;
    ref.parent_ = parent;
    parent->children_.push_back(std::move(n));
    parent->touchBounds();
    return ref;
}

void Scene::walk(Node& from, bool includeHidden, const std::function<bool(Node&)>& visit) const {
    // Explicit stack: deep UI trees must not cost recursion depth, and visiting stays in tree order.
    std::vector<Node*> stack{&from};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (!includeHidden && !n->activeSelf()) continue;
        if (!visit(*n)) return;
        // Pushed last to first, so that the first child is popped next.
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

// The first segment is a name sought in the whole tree, the rest a path below it. With duplicate
// names only the first in tree order is tried.
Node* Scene::findPath(std::string_view path) const {
    auto slash = path.find('/');
    Node* first = find(path.substr(0, slash));
    if (!first || slash == std::string_view::npos) return first;
    return first->findPath(path.substr(slash + 1));
}

void Scene::walkKind(std::uint32_t kindBit, bool includeHidden,
                     const std::function<bool(Node&)>& visit) const {
    if (root_->subtreeKindCount(kindBit) == 0) return;
    std::vector<Node*> stack{root_.get()};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (!includeHidden && !n->activeSelf()) continue;
        if (n->hasKind(kindBit) && !visit(*n)) return;
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it)
            if ((*it)->subtreeKindCount(kindBit) != 0) stack.push_back(it->get());
    }
}

void Scene::registerStart(Component& c) {
    // The id goes along so that runStarts can test it before touching the component, which may be
    // freed by then.
    pendingStarts_.emplace_back(c.node().id(), &c);
}

void Scene::activityChanged(Node& node, bool shown) {
    ++activityEpoch_;
    if (shown && node.subtreeCount(Tally::Waiting) != 0) ++waitingEpoch_;
}

void Scene::park(NodeId id, Component& c) {
    c.node_->tallyUp(static_cast<std::size_t>(Tally::Waiting), 1);
    waiting_.emplace_back(id, &c);
}

void Scene::runStarts() {
    // Starting may create more nodes; those start in the same pass. Components of hidden nodes
    // wait until their node is shown: they are looked at again only once a subtree holding one
    // of them was shown or moved, and then before the newer ones, as they came first.
    if (waitingSeen_ != waitingEpoch_) {
        waitingSeen_ = waitingEpoch_;
        std::vector<std::pair<NodeId, Component*>> again = std::move(waiting_);
        waiting_.clear();
        // Dead entries go first, since the next line follows c, whose memory may be gone.
        std::erase_if(again, [&](const auto& e) { return !alive(e.first); });
        // park() counts them again if they are still hidden.
        for (auto& [id, c] : again) c->node_->tallyUp(static_cast<std::size_t>(Tally::Waiting), -1);
        pendingStarts_.insert(pendingStarts_.begin(), again.begin(), again.end());
    }
    while (!pendingStarts_.empty()) {
        // Starts may register more components, so the batch is moved out and the outer loop takes
        // the newcomers.
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (auto& [id, c] : batch) {
            if (!alive(id)) continue;
            if (!c->node().activeInHierarchy()) {
                park(id, *c);
                continue;
            }
            // Disabled components are started too; enabled_ counts only for the frame hooks.
            c->started_ = true;
            c->start();
        }
    }
    // Nodes made hidden and destroyed without ever being shown leave entries behind.
    if (waiting_.size() > waitingPurgeAt_) {
        std::erase_if(waiting_, [&](const auto& e) { return !alive(e.first); });
        // With 100 entries left the next purge comes beyond 264, so the cost stays spread out.
        waitingPurgeAt_ = 2 * waiting_.size() + 64;
    }
}

void Scene::collectHooked(Tally t, std::vector<Component*>& out) {
    out.clear();
    if (root_->subtreeCount(t) == 0) return;
    stack_.assign(1, root_.get());
    while (!stack_.empty()) {
        Node* n = stack_.back();
        stack_.pop_back();
        if (!n->active_) continue;
        for (auto& c : n->components_) {
            const bool hook = t == Tally::Updaters ? c->hasUpdate_ && !c->updatesPaused_ : c->hasLateUpdate_;
            // The tallies also count disabled and not yet started components, so each one is
            // tested here.
            if (hook && c->enabled_ && c->started_) out.push_back(c.get());
        }
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it)
            if ((*it)->subtreeCount(t) != 0) stack_.push_back(it->get());
    }
}

template <class Fn> void Scene::runHooked(Tally t, Fn&& fn) {
    // The list is made before any hook runs; a node hidden or destroyed by an earlier hook of the
    // same pass is skipped, a component added during it waits for the next frame.
    std::vector<Component*> list = std::move(hooked_);
    collectHooked(t, list);
    const std::uint64_t epoch = activityEpoch_;
    for (Component* c : list) {
        // While the epoch is unchanged nothing was shown, hidden, moved or destroyed, and the
        // climb to the root is saved.
        if (activityEpoch_ != epoch && !c->node_->activeInHierarchy()) continue;
        if (c->enabled_) fn(*c);
    }
    hooked_ = std::move(list);
}

void Scene::update(float dt) {
    runStarts();
    runHooked(Tally::Updaters, [dt](Component& c) { c.update(dt); });
}

void Scene::lateUpdate(float dt) {
    // No starts run here, so a component added during update() gets no lateUpdate until a later
    // update() has started it.
    runHooked(Tally::LateUpdaters, [dt](Component& c) { c.lateUpdate(dt); });
}

void Scene::destroy(Node& node, double delaySeconds) {
    if (&node == root_.get() || node.destroyed_) return;
    if (delaySeconds > 0) {
        // Kept by id, so a node destroyed sooner is simply not found when its time comes.
        delayed_.push_back({clock_.time() + delaySeconds, node.id()});
        return;
    }
    destroyNow(node);
}

void Scene::runDelayedDestroys() {
    if (delayed_.empty()) return;
    std::vector<Delayed> due;
    // Entries not yet due stay in front and due ones move to the tail, both in their order. The
    // 1e-6 lets an entry due at 12 go at 11.9999995.
    auto split = std::stable_partition(delayed_.begin(), delayed_.end(),
                                       [&](const Delayed& d) { return d.due > clock_.time() + 1e-6; });
    due.assign(split, delayed_.end());
    // Removed before any node goes, because an onDestroy may schedule further delayed destroys.
    delayed_.erase(split, delayed_.end());
    for (auto& d : due)
        if (Node* n = resolve(d.id)) destroyNow(*n);
}

void Scene::markDestroyed(Node& node) {
    // Children go first, so their onDestroy still finds the parent alive.
    for (auto& c : node.children_) markDestroyed(*c);
    if (node.destroyed_) return;
    for (auto& c : node.components_) c->onDestroy();
    node.destroyed_ = true;
    ++activityEpoch_;
    scheduler_.stopOwner(node.id());
    // Comes after the hooks, so that the node still resolves by id during its own onDestroy.
    freeSlot(node.id());
}

void Scene::destroyNow(Node& node) {
    markDestroyed(node);
    if (node.parent_) {
        node.tallyAncestors(-1);
        node.parent_->touchBounds();
        if (auto owned = node.parent_->detach(node)) graveyard_.push_back(std::move(owned));
    }
}

// Frees nodes that a running hook pass may still point to, so it belongs between passes.
void Scene::collectGarbage() {
    graveyard_.clear();
}

} // namespace farm
