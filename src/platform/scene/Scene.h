// The scene: owns the node tree, runs component lifecycles, looks nodes up, destroys them safely.
#pragma once

#include "platform/scene/Node.h"
#include "platform/time/FrameClock.h"
#include "platform/time/Scheduler.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace farm {

// One scene of the game (the loading screen, the farm). The loop drives it through the per-frame
// calls at the bottom, in the order the engine's frame function gives. Nodes are created under a
// parent (the invisible root by default) and destroyed through destroy(), which ends their
// routines and calls onDestroy at once but frees their memory only at the end of the frame, so
// code further up the call stack never touches freed memory.
class Scene {
public:
    Scene(const FrameClock& clock, Scheduler& scheduler);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Node& root() { return *root_; }
    const FrameClock& clock() const { return clock_; }
    Scheduler& scheduler() { return scheduler_; }

    Node& create(std::string name, Node* parent = nullptr);
    // Destroys the node and its subtree now, or after `delaySeconds` of game time.
    void destroy(Node& node, double delaySeconds = 0);
    bool alive(NodeId id) const { return resolve(id) != nullptr; }
    Node* resolve(NodeId id) const {
        const std::uint64_t slot = id & kSlotMask;
        return slot < slots_.size() && slots_[slot].id == id ? slots_[slot].node : nullptr;
    }

    // The first node of that name in tree order, shown or hidden.
    Node* find(std::string_view name) const;
    // "Name/0/Child": a global name followed by child indices or child names.
    Node* findPath(std::string_view path) const;

    template <class T> T* findComponent(bool includeHidden = false) const {
        T* found = nullptr;
        auto visit = [&](Node& n) {
            if (!found) found = n.get<T>();
            return !found;
        };
        if constexpr (detail::TaggedComponent<T>)
            walkKind(T::kKind, includeHidden, visit);
        else
            walk(*root_, includeHidden, visit);
        return found;
    }
    template <class T> std::vector<T*> findComponents(bool includeHidden = false) const {
        std::vector<T*> out;
        auto visit = [&](Node& n) {
            for (auto& c : n.components())
                if (auto* t = componentAs<T>(c.get())) out.push_back(t);
            return true;
        };
        if constexpr (detail::TaggedComponent<T>)
            walkKind(T::kKind, includeHidden, visit);
        else
            walk(*root_, includeHidden, visit);
        return out;
    }
    // Depth-first, parents before children, children in order. `visit` returns false to stop.
    // Hidden subtrees are skipped unless `includeHidden`.
    void walk(Node& from, bool includeHidden, const std::function<bool(Node&)>& visit) const;
    // The same order, visiting only the nodes whose subtree holds a component of the family
    // `kindBit` (one kind:: tag): the rest of the tree is never entered.
    void walkKind(std::uint32_t kindBit, bool includeHidden, const std::function<bool(Node&)>& visit) const;

    // --- per-frame steps, called by the engine's frame function ---
    void runStarts();
    void update(float dt);
    void lateUpdate(float dt);
    void runDelayedDestroys();
    void collectGarbage();

    std::size_t nodeCount() const { return live_; }
    // Components waiting for a hidden node to be shown before their start() runs.
    std::size_t waitingStarts() const { return waiting_.size(); }

    // Changes whenever a contact area may have begun or stopped touching another: one was
    // started, enabled or disabled, reshaped or destroyed, or a node above one (or its own) was
    // moved, rescaled, shown, hidden or given another parent. The contact system skips a frame in
    // which it did not change.
    std::uint64_t contactEpoch() const { return contactEpoch_; }

    // Expires when the scene is destroyed, so references into a replaced scene (Ref<T>) can tell.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }
    // The whole scene is going (its nodes' onDestroy run one by one): an onDestroy that would
    // reach out to the rest of the game (the engine's camera, other nodes) leaves it alone then.
    bool closing() const { return closing_; }
    // Destroys every node now (what the destructor does), so the scene's owner can still hand
    // the scene out while their onDestroy run.
    void close();

private:
    friend class Node;
    void registerStart(Component& c);
    void destroyNow(Node& node);
    void markDestroyed(Node& node);
    // A node was shown, hidden or moved to another parent (`shown`: it may be visible now).
    void activityChanged(Node& node, bool shown);
    // The enabled, started components of shown nodes that have the hook `t`, in tree order.
    void collectHooked(Tally t, std::vector<Component*>& out);
    template <class Fn> void runHooked(Tally t, Fn&& fn);
    void park(NodeId id, Component& c);

    // A node's id is how many nodes the scene made before it (high bits) and its slot in
    // `slots_` (low kSlotBits), so ids follow creation order, a lookup is one index, and an id is
    // never handed out twice; the slots of destroyed nodes are used again, newest first. Slot 0
    // stays empty (0 is never an id).
    static constexpr unsigned kSlotBits = 24;
    static constexpr std::uint64_t kSlotMask = (std::uint64_t{1} << kSlotBits) - 1;
    struct Slot {
        NodeId id = 0; // of the node in it, or 0 while free
        Node* node = nullptr;
    };
    NodeId takeSlot();
    void freeSlot(NodeId id);

    const FrameClock& clock_;
    Scheduler& scheduler_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t live_ = 0;
    std::uint64_t made_ = 0;
    std::unique_ptr<Node> root_;
    bool closing_ = false;
    std::shared_ptr<const void> lifetime_ = std::make_shared<int>(0);
    std::vector<std::pair<NodeId, Component*>> pendingStarts_;
    // Components of hidden nodes, in the order they were registered; looked at again only after a
    // subtree holding one of them was shown or moved (waitingEpoch_ changed).
    std::vector<std::pair<NodeId, Component*>> waiting_;
    std::size_t waitingPurgeAt_ = 64;
    std::uint64_t waitingEpoch_ = 0, waitingSeen_ = 0;
    // Bumped whenever a node is shown, hidden, moved to another parent or destroyed: a pass whose
    // epoch did not change need not ask again whether its nodes are still shown.
    std::uint64_t activityEpoch_ = 0;
    std::uint64_t contactEpoch_ = 0;
    std::vector<Component*> hooked_;
    std::vector<Node*> stack_;
    struct Delayed {
        double due;
        NodeId id;
    };
    std::vector<Delayed> delayed_;
    std::vector<std::unique_ptr<Node>> graveyard_;
};

} // namespace farm
