// Contact steps: collecting the areas, the grid and moving-pair tests, the diff into events, dispatch.
#include "platform/contact/ContactSystem.h"

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <stdexcept>

namespace farm {

namespace {

// Turns the areas of a scene into enter and exit calls on the components of touching nodes. A step
// walks the scene into entries_, finds the touching pairs with the grid's help, compares them with
// the pairs_ kept from before and dispatches the differences, exits first. Handlers can destroy
// nodes or clear the system midway, so pairs_ is updated before a step calls them, and delivery
// looks at generation_ and the nodes again between calls. A destroyed area takes its pairs out
// through departing, without waiting for a step.
GridBox boxOf(const ContactShape& s) {
    return {s.centre() - s.halfSize(), s.centre() + s.halfSize()};
}

bool meets(const GridBox& a, const GridBox& b) {
    return a.lo.x <= b.hi.x && a.hi.x >= b.lo.x && a.lo.y <= b.hi.y && a.hi.y >= b.lo.y;
}

bool alive(const Node& n) {
    return n.scene().alive(n.id());
}

// Two pointers of which neither is ordered before the other share one control block, so owners are
// compared without locking, and an expired token still differs from the current one.
bool sameOwner(const std::weak_ptr<ContactSystem*>& held, const std::shared_ptr<ContactSystem*>& token) {
    return !held.owner_before(token) && !token.owner_before(held);
}

} // namespace

ContactSystem::ContactSystem() : token_(std::make_shared<ContactSystem*>(this)) {}

ContactSystem::~ContactSystem() = default;

void ContactSystem::clear() {
    pairs_.clear();
    entries_.clear();
    // Replacing the token lets the weak links held by areas expire, so their onDestroy no longer
    // reaches this system until a step lists them again.
    token_ = std::make_shared<ContactSystem*>(this);
    scene_ = nullptr;
    seenScene_.reset();
    stats_ = {};
    // A delivery loop that noted the old number stops at its next check, because the pairs it was
    // working on are gone.
    ++generation_;
}

void ContactSystem::step(Scene& scene) {
    if (stepping_) throw std::logic_error("ContactSystem::step called from inside a contact handler");
    if (&scene != scene_) {
        clear();
        scene_ = &scene;
    }
    // Nothing under any area changed since the last step: the same areas touch the same ones.
    const std::shared_ptr<const void> lifetime = scene.lifetime().lock();
    // The lifetime is compared too, because a new scene at the same address could show an equal
    // epoch.
    if (lifetime && lifetime == seenScene_.lock() && scene.contactEpoch() == seenEpoch_) {
        // No test ran this time; the other counts still describe the unchanged areas and pairs.
        stats_.exactTests = 0;
        return;
    }
    seenScene_ = lifetime;
    seenEpoch_ = scene.contactEpoch();
    stepping_ = true;
    // Lowers the flag even when a handler throws; otherwise each later step would be refused as
    // nested.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{stepping_};

    collect(scene);
    findPairs();

    // Diff the sorted pairs found against the sorted pairs known: exits and enters, each in key order.
    events_.clear();
    enters_.clear();
    auto known = pairs_.begin();
    auto now = found_.begin();
    // Both sequences are in key order, so one pass is enough: a key only in pairs_ has ended, a
    // key only in found_ is new, and equal keys go on without an event. With (1,2) and (3,4) known
    // and (3,4) and (3,7) found, (1,2) exits, (3,4) stays and (3,7) enters.
    while (known != pairs_.end() || now != found_.end()) {
        if (now == found_.end() || (known != pairs_.end() && known->first < now->key)) {
            const Pair& p = known->second;
            // The heard flags are copied before the pair is erased, as only a side that was told
            // of the enter is told of the exit.
            events_.push_back({false, known->first, {p.node[0], p.node[1]}, {p.heard[0], p.heard[1]}});
            known = pairs_.erase(known);
        } else if (known == pairs_.end() || now->key < known->first) {
            pairs_.emplace_hint(known, now->key, Pair{{now->node[0], now->node[1]}});
            enters_.push_back({true, now->key, {now->node[0], now->node[1]}, {false, false}});
            ++now;
        } else {
            ++known;
            ++now;
        }
    }
    stats_.contacts = pairs_.size();
    events_.insert(events_.end(), enters_.begin(), enters_.end());
    dispatch();
}

void ContactSystem::collect(Scene& scene) {
    entries_.clear();
    stats_ = {};
    // Tree order, hidden subtrees skipped: what is left is active in the hierarchy. Only the
    // branches that hold an area are entered (Node::subtreeKindCount). World placement is carried
    // down the walk (as Node::position and lossyScale compute it) instead of being recomputed up
    // the parent chain for every area.
    if (scene.root().subtreeKindCount(kind::ContactArea) == 0)
        walk_.clear();
    else
        walk_.assign(1, {&scene.root(), {}, {1, 1, 1}});
    while (!walk_.empty()) {
        // A copy, because pop_back destroys the element and the pushes below reuse the stack.
        const Walk at = walk_.back();
        walk_.pop_back();
        Node* n = at.node;
        if (!n->activeSelf()) continue;
        const Vec3 position = at.parentPosition + at.parentScale.scaled(n->localPosition());
        const Vec3 scale = at.parentScale.scaled(n->localScale());
        for (const auto& c : n->components()) {
            auto* area = componentAs<ContactArea>(c.get());
            if (!area) continue;
            // A node has one area; a refused second one never starts, so the first is the one.
            if (area->enabled() && area->started()) {
                if (!sameOwner(area->system_, token_)) area->system_ = token_;
                area->slot_ = entries_.size();
                entries_.push_back({area, n, n->id(), area->shape().placed(position, scale)});
            }
            break;
        }
        const auto& kids = n->children();
        // Pushed in reverse, so the first child is popped first and the walk keeps tree order.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if ((*it)->subtreeKindCount(kind::ContactArea) != 0)
                walk_.push_back({it->get(), position, scale});
    }
    stats_.areas = entries_.size();
}

void ContactSystem::findPairs() {
    found_.clear();
    staticBoxes_.clear();
    staticEntry_.clear();
    movingEntry_.clear();
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].area->moving()) {
            movingEntry_.push_back(i);
        } else {
            // These two arrays grow together: the grid answers with a box index, which
            // staticEntry_ turns into an index into entries_. If entry 0 moves and entries 1 and 2
            // are static, box 1 is entry 2.
            staticBoxes_.push_back(boxOf(entries_[i].shape));
            staticEntry_.push_back(i);
        }
    }
    stats_.moving = movingEntry_.size();
    // A pair needs a mover, so found_ stays empty here and the diff in step ends the pairs still
    // known.
    if (movingEntry_.empty()) return;

    auto record = [&](const Entry& a, const Entry& b) {
        ++stats_.exactTests;
        if (!a.shape.overlaps(b.shape)) return;
        // The smaller id goes first, so a pair has the same key whichever area is the mover, and
        // node[0] belongs to key.first.
        if (a.id < b.id)
            found_.push_back({{a.id, b.id}, {a.node, b.node}});
        else
            found_.push_back({{b.id, a.id}, {b.node, a.node}});
    };

    grid_.build(staticBoxes_);
    for (std::size_t m = 0; m < movingEntry_.size(); ++m) {
        const Entry& mover = entries_[movingEntry_[m]];
        const GridBox box = boxOf(mover.shape);
        candidates_.clear();
        grid_.query(box.lo, box.hi, candidates_);
        for (std::uint32_t c : candidates_) record(mover, entries_[staticEntry_[c]]);
        // Starting after m tests two movers against each other once: three movers give 0-1, 0-2
        // and 1-2.
        for (std::size_t k = m + 1; k < movingEntry_.size(); ++k) {
            const Entry& other = entries_[movingEntry_[k]];
            if (meets(box, boxOf(other.shape))) record(mover, other);
        }
    }
    std::sort(found_.begin(), found_.end());
}

void ContactSystem::dispatch() {
    const std::uint64_t generation = generation_;
    // events_ is not touched again until the next step, which a handler cannot start.
    for (const Event& e : events_) {
        if (generation_ != generation) return;
        if (e.enter) {
            deliverEnter(e.key, generation);
            continue;
        }
        for (int side = 0; side < 2; ++side)
            if (e.heard[side] && alive(*e.node[side]))
                deliverExit(*e.node[side], *e.node[1 - side], generation);
    }
}

void ContactSystem::deliverEnter(const PairKey& key, std::uint64_t generation) {
    for (int side = 0; side < 2; ++side) {
        auto it = pairs_.find(key);
        if (it == pairs_.end()) return; // one side was destroyed by an earlier handler
        Node& to = *it->second.node[side];
        Node& other = *it->second.node[1 - side];
        if (!alive(to)) return;
        // Set before the calls, so if a handler destroys the other node, departing already owes
        // this side an exit.
        it->second.heard[side] = true;
        // By index, up to the count at the start: a handler may add components to this node.
        const NodeId id = to.id();
        const std::size_t count = to.components().size();
        for (std::size_t i = 0; i < count; ++i) {
            if (generation_ != generation || !to.scene().alive(id) || !pairs_.count(key)) return;
            to.components()[i]->onContactEnter(other);
        }
    }
}

// Cannot look the pair up as deliverEnter does, since it has left pairs_ by the time an exit is
// sent.
void ContactSystem::deliverExit(Node& to, Node& other, std::uint64_t generation) {
    const NodeId id = to.id();
    const std::size_t count = to.components().size();
    for (std::size_t i = 0; i < count; ++i) {
        if (generation_ != generation || !to.scene().alive(id)) return;
        to.components()[i]->onContactExit(other);
    }
}

void ContactSystem::departing(ContactArea& area) {
    // slot_ may date from an earlier step, so the entry must still name this area before it is
    // nulled; areasAt passes over nulled entries.
    if (area.slot_ < entries_.size() && entries_[area.slot_].area == &area)
        entries_[area.slot_].area = nullptr;
    Node& gone = area.node();
    const NodeId id = gone.id();
    // Take the pairs out first: a handler below may destroy more nodes, which comes back here.
    std::vector<Node*> told;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.first != id && it->first.second != id) {
            ++it;
            continue;
        }
        // The side that stays: when 5 departs from the key (5,9), other is 1 and node 9 is told.
        const int other = it->first.first == id ? 1 : 0;
        if (it->second.heard[other]) told.push_back(it->second.node[other]);
        it = pairs_.erase(it);
    }
    stats_.contacts = pairs_.size();
    const std::uint64_t generation = generation_;
    for (Node* n : told) {
        if (generation_ != generation) return;
        if (alive(*n)) deliverExit(*n, gone, generation);
    }
}

// The id can stand on either side of a key, so the whole map is scanned. A pair whose enter this
// node has not been told of yet is left out.
std::vector<Node*> ContactSystem::touching(const Node& node) const {
    std::vector<Node*> out;
    const NodeId id = node.id();
    for (const auto& [key, pair] : pairs_) {
        if (key.first == id && pair.heard[0]) out.push_back(pair.node[1]);
        if (key.second == id && pair.heard[1]) out.push_back(pair.node[0]);
    }
    return out;
}

bool ContactSystem::touches(const Node& a, const Node& b) const {
    const PairKey key = a.id() < b.id() ? PairKey{a.id(), b.id()} : PairKey{b.id(), a.id()};
    auto it = pairs_.find(key);
    if (it == pairs_.end()) return false;
    // Answers for a's side, so while enters are being delivered touches(a, b) can be true and
    // touches(b, a) still false.
    return it->second.heard[a.id() < b.id() ? 0 : 1];
}

// The candidates come from the last collected step, but their state and outline are read now: an
// area that has moved since is tested where it is, while one started since is not found until a
// step collects it. Hits are returned by ascending node id.
std::vector<ContactArea*> ContactSystem::areasAt(Vec2 worldPoint) const {
    std::vector<std::pair<NodeId, ContactArea*>> hits;
    for (const Entry& e : entries_) {
        if (!e.area || !e.area->enabled() || !e.node->activeInHierarchy()) continue;
        if (e.area->worldShape().contains(worldPoint)) hits.emplace_back(e.id, e.area);
    }
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ContactArea*> out;
    out.reserve(hits.size());
    for (auto& h : hits) out.push_back(h.second);
    return out;
}

} // namespace farm
