// Node tree operations, placement arithmetic and component attachment.
#include "platform/scene/Node.h"

#include "platform/scene/Scene.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace farm {

// Keeps the node tree together with the data derived from it: draw bounds, component tallies and
// the scene's epochs. Only local placement is stored; world values are worked out on each call
// from the root down. Moving a subtree takes its tallies off the old ancestors, relinks it, then
// adds them to the new ones, as those walks follow the parent links. An attached component is
// counted, then woken, then queued for its start.
Node::~Node() = default;

Node* Node::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

Node* Node::child(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// An empty path gives this node, empty segments are skipped, and the first segment without a match
// ends the walk with null.
Node* Node::findPath(std::string_view path) const {
    const Node* n = this;
    while (n && !path.empty()) {
        auto slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (seg.empty()) continue;
        std::size_t index = 0;
        auto [end, ec] = std::from_chars(seg.data(), seg.data() + seg.size(), index);
        // Only a segment numeric to its last character is an index: "12" picks child 12, while
        // "12a" is looked up as a name.
        if (ec == std::errc{} && end == seg.data() + seg.size())
            n = n->child(index);
        else
            n = n->child(seg);
    }
    return const_cast<Node*>(n);
}

std::size_t Node::siblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    for (std::size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return i;
    return 0;
}

void Node::setSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    std::size_t from = siblingIndex();
    // The index is the final place, counted after removal: moving A to 2 in A, B, C gives B, C, A,
    // and 9 is cut to 2.
    index = std::min(index, sib.size() - 1);
    auto owned = std::move(sib[from]);
    sib.erase(sib.begin() + static_cast<std::ptrdiff_t>(from));
    sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

bool Node::isDescendantOf(const Node& other) const {
    for (const Node* n = parent_; n; n = n->parent_)
        if (n == &other) return true;
    return false;
}

std::string Node::debugPath() const {
    if (!parent_) return name_;
    std::string up = parent_->parent_ ? parent_->debugPath() + "/" : std::string{};
    return up + name_;
}

// Clears only the parent link; callers settle tallies and bounds while that link still stands.
std::unique_ptr<Node> Node::detach(Node& c) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == &c) {
            auto owned = std::move(*it);
            children_.erase(it);
            owned->parent_ = nullptr;
            return owned;
        }
    }
    return nullptr;
}

void Node::setParent(Node* newParent, bool keepWorld) {
    if (!newParent) newParent = &scene_->root();
    if (newParent == parent_ || newParent == this || newParent->isDescendantOf(*this)) return;
    // Read through the old parent, so this must come before the link changes.
    Vec3 world = position();
    Vec3 worldScale = lossyScale();
    tallyAncestors(-1);
    touchBounds();
    auto owned = parent_->detach(*this);
    parent_ = newParent;
    newParent->children_.push_back(std::move(owned));
    tallyAncestors(+1);
    touchSubtreeBounds();
    // Passed as shown even for a hidden node: leaving a hidden branch can let waiting components
    // start.
    scene_->activityChanged(*this, true);
    if (keepWorld) {
        Vec3 ps = newParent->lossyScale();
        // World scale 2 under a parent scale of 4 becomes local 0.5; on a zero parent axis the
        // world value is stored undivided.
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                       ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                       ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
        setPosition(world);
    }
}

void Node::setActive(bool on) {
    if (active_ == on) return;
    active_ = on;
    touchBounds();
    scene_->activityChanged(*this, on);
}

void Node::touchContacts() {
    ++scene_->contactEpoch_;
}

void Node::touchSubtreeBounds() {
    touchBounds();
    std::vector<Node*> stack;
    for (auto& c : children_) stack.push_back(c.get());
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        // Cleared directly, since touchBounds here would climb to the root again for each node.
        n->drawBounds_.valid = false;
        for (auto& c : n->children_) stack.push_back(c.get());
    }
}

void Node::tallyUp(std::size_t slot, std::int64_t delta) {
    for (Node* n = this; n; n = n->parent_)
        n->tally_[slot] = static_cast<std::uint32_t>(static_cast<std::int64_t>(n->tally_[slot]) + delta);
}

// A subtree with 3 sprites takes 3 off, or adds 3 to, each node above it; its own counts stay as
// they are.
void Node::tallyAncestors(int sign) {
    for (std::size_t slot = 0; slot < kTallies; ++slot)
        if (tally_[slot] != 0 && parent_)
            parent_->tallyUp(slot, sign * static_cast<std::int64_t>(tally_[slot]));
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_) return false;
    return !destroyed_;
}

void Node::worldPlacement(Vec3& position, Vec3& scale) const {
    // From the root down, in one climb: each level's position is its parent's plus the parent's
    // world scale times its own local position, as the draw list and contact walks carry them.
    if (!parent_) {
        position = localPosition_;
        scale = localScale_;
        return;
    }
    parent_->worldPlacement(position, scale);
    // Uses the parent's scale, so it must precede the next line: parent at x 10 with scale 2 and
    // local x 3 gives 16.
    position = position + scale.scaled(localPosition_);
    scale = scale.scaled(localScale_);
}

Vec3 Node::position() const {
    if (!parent_) return localPosition_;
    return parent_->localToWorld(localPosition_);
}

Vec3 Node::localToWorld(Vec3 local) const {
    Vec3 p, s;
    worldPlacement(p, s);
    return p + s.scaled(local);
}

Vec3 Node::worldToLocal(Vec3 world) const {
    Vec3 p, s;
    worldPlacement(p, s);
    Vec3 d = world - p;
    // Divides the placement back out: with p 10 and s 2, world 16 gives 3. A zero-scaled axis
    // gives 0 instead of dividing by zero.
    return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

void Node::setPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->worldToLocal(world) : world;
    touchBounds();
}

Vec3 Node::lossyScale() const {
    // From the root down, as the draw list and contact walks carry it, so both agree to the bit.
    return parent_ ? parent_->lossyScale().scaled(localScale_) : localScale_;
}

void Node::attach(std::unique_ptr<Component> c) {
    if (destroyed_) throw std::logic_error("component added to destroyed node " + name_);
    Component& ref = *c;
    ref.node_ = this;
    components_.push_back(std::move(c));
    kinds_ |= ref.kinds_;
    touchBounds();
    // A component paused in its constructor had no node to count on, so its flag is read here.
    if (ref.hasUpdate_ && !ref.updatesPaused_) tallyUp(static_cast<std::size_t>(Tally::Updaters), 1);
    if (ref.hasLateUpdate_) tallyUp(static_cast<std::size_t>(Tally::LateUpdaters), 1);
    // Tag bit i counts in slot FirstKind + i, so Label, bit 2, lands in slot 5.
    for (std::uint32_t bits = ref.kinds_, i = 0; bits != 0; bits >>= 1, ++i)
        if (bits & 1u) tallyUp(static_cast<std::size_t>(Tally::FirstKind) + i, 1);
    ref.awake();
    // awake may have destroyed the node, and then no start is queued.
    if (!destroyed_) scene_->registerStart(ref);
}

RoutineHandle Node::startRoutine(Routine r) {
    if (destroyed_) return {};
    return scene_->scheduler().start(std::move(r), id_);
}

void Node::stopRoutine(RoutineHandle h) {
    scene_->scheduler().stop(h);
}

void Node::stopAllRoutines() {
    scene_->scheduler().stopOwner(id_);
}

Scene& Component::scene() const {
    return node_->scene();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (node_) node_->touchBounds();
}

void Component::setUpdatesPaused(bool paused) {
    if (updatesPaused_ == paused) return;
    updatesPaused_ = paused;
    // Counting down to 0 lets the update pass skip the whole subtree. Before attachment only the
    // flag changes.
    if (node_ && hasUpdate_) node_->tallyUp(static_cast<std::size_t>(Tally::Updaters), paused ? -1 : 1);
}

RoutineHandle Component::startRoutine(Routine r) {
    return node_->startRoutine(std::move(r));
}

void Component::stopRoutine(RoutineHandle h) {
    node_->stopRoutine(h);
}

} // namespace farm
