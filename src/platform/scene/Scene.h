// The scene: owns the node tree, runs component lifecycles, looks nodes up, destroys them safely.
#pragma once

#include "platform/scene/Node.h"
#include "platform/time/FrameClock.h"
#include "platform/time/Scheduler.h"

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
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
    bool alive(NodeId id) const { return nodes_.count(id) != 0; }
    Node* resolve(NodeId id) const;

    // The first node of that name in tree order, shown or hidden.
    Node* find(std::string_view name) const;
    // "Name/0/Child": a global name followed by child indices or child names.
    Node* findPath(std::string_view path) const;

    template <class T> T* findComponent(bool includeHidden = false) const {
        T* found = nullptr;
        walk(*root_, includeHidden, [&](Node& n) {
            if (!found) found = n.get<T>();
            return !found;
        });
        return found;
    }
    template <class T> std::vector<T*> findComponents(bool includeHidden = false) const {
        std::vector<T*> out;
        walk(*root_, includeHidden, [&](Node& n) {
            for (auto& c : n.components())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            return true;
        });
        return out;
    }
    // Depth-first, parents before children, children in order. `visit` returns false to stop.
    // Hidden subtrees are skipped unless `includeHidden`.
    void walk(Node& from, bool includeHidden, const std::function<bool(Node&)>& visit) const;

    // --- per-frame steps, called by the engine's frame function ---
    void runStarts();
    void update(float dt);
    void lateUpdate(float dt);
    void runDelayedDestroys();
    void collectGarbage();

    std::size_t nodeCount() const { return nodes_.size(); }

    // Expires when the scene is destroyed, so references into a replaced scene (Ref<T>) can tell.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }
    // The whole scene is going (its nodes' onDestroy run one by one): an onDestroy that would
    // reach out to the rest of the game (the engine's camera, other nodes) leaves it alone then.
    bool closing() const { return closing_; }

private:
    friend class Node;
    void registerStart(Component& c);
    void destroyNow(Node& node);
    void markDestroyed(Node& node);
    void forEachActiveComponent(const std::function<void(Component&)>& fn);

    const FrameClock& clock_;
    Scheduler& scheduler_;
    std::unordered_map<NodeId, Node*> nodes_;
    std::unique_ptr<Node> root_;
    NodeId nextId_ = 1;
    bool closing_ = false;
    std::shared_ptr<const void> lifetime_ = std::make_shared<int>(0);
    std::vector<std::pair<NodeId, Component*>> pendingStarts_;
    struct Delayed {
        double due;
        NodeId id;
    };
    std::vector<Delayed> delayed_;
    std::vector<std::unique_ptr<Node>> graveyard_;
};

} // namespace farm
