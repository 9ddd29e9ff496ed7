// A node of the scene tree: name, children in order, shown/hidden, position and scale, components.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace farm {

using NodeId = std::uint64_t;

// Everything in a scene is a Node. The game addresses nodes by global name ("odat0") and by child
// path ("DialogMove/0/0"), so child order is part of a template's contract. Positions have no
// rotation: world position = parent's world position + parent's world scale * local position.
// Nodes are made and destroyed only through their Scene.
class Node {
public:
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node();

    NodeId id() const { return id_; }
    Scene& scene() const { return *scene_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // --- tree ---
    Node* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    Node* child(std::size_t index) const;     // nullptr when out of range
    Node* child(std::string_view name) const; // first direct child of that name
    // A path of child indices or names separated by '/', relative to this node ("0/1", "Panel/2").
    Node* findPath(std::string_view path) const;
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    // Moves the node under another parent (nullptr: the scene root), keeping its world position
    // and scale when asked.
    void setParent(Node* newParent, bool keepWorld = true);
    bool isDescendantOf(const Node& other) const;
    // The path from the scene root, for messages ("Canvas/DialogMove/0").
    std::string debugPath() const;

    // --- shown / hidden ---
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool on) { active_ = on; }
    bool destroyed() const { return destroyed_; }

    // --- placement ---
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 position() const; // world
    void setPosition(Vec3 world);
    Vec3 lossyScale() const;             // world scale
    Vec3 worldToLocal(Vec3 world) const; // a world point in this node's frame
    Vec3 localToWorld(Vec3 local) const;

    // --- components ---
    template <class T, class... Args> T& add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    template <class T> T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> T* getInParents() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->get<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // --- routines owned by this node ---
    RoutineHandle startRoutine(Routine r);
    void stopRoutine(RoutineHandle h);
    void stopAllRoutines();

    // Iteration over the direct children (stable only while the tree does not change).
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }

private:
    friend class Scene;
    Node(Scene& scene, NodeId id, std::string name) : scene_(&scene), id_(id), name_(std::move(name)) {}
    void attach(std::unique_ptr<Component> c);
    std::unique_ptr<Node> detach(Node& child);

    Scene* scene_;
    NodeId id_;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    bool active_ = true;
    bool destroyed_ = false;
};

} // namespace farm
