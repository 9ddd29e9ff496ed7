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

// What the scene keeps count of in every subtree (Node::subtreeCount), so a pass over one kind of
// component walks only the branches that hold one: components that override update or
// lateUpdate, components waiting for their hidden node to be shown before they start, and the
// components of each engine family (kind::...), one slot per tag bit.
enum class Tally : std::uint8_t { Updaters, LateUpdaters, Waiting, FirstKind };
inline constexpr std::size_t kKindTallies = 10;
inline constexpr std::size_t kTallies = static_cast<std::size_t>(Tally::FirstKind) + kKindTallies;

namespace detail {
template <class T>
concept TaggedComponent = requires {
    typename T::KindOwner;
    T::kKind;
}
&&std::is_same_v<typename T::KindOwner, T>;

template <class T>
inline constexpr bool overridesUpdate = !std::is_same_v<decltype(&T::update), void (Component::*)(float)>;
template <class T>
inline constexpr bool overridesLateUpdate =
    !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)(float)>;

static_assert(kind::HitArea < (1u << kKindTallies), "every family tag has a tally slot");

// The tally slot of a family tag (one bit).
constexpr std::size_t kindTally(std::uint32_t bit) {
    std::size_t i = 0;
    while (bit > 1) {
        bit >>= 1;
        ++i;
    }
    return static_cast<std::size_t>(Tally::FirstKind) + i;
}
} // namespace detail

// The component as a T, or nullptr: a tag test for the engine's families, else a type check.
template <class T> T* componentAs(Component* c) {
    if constexpr (detail::TaggedComponent<T>)
        return c && (c->kinds() & T::kKind) ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}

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
    void setActive(bool on);
    bool destroyed() const { return destroyed_; }

    // --- placement ---
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        touchBounds();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        touchSubtreeBounds();
    }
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
        owned->hasUpdate_ = detail::overridesUpdate<T>;
        owned->hasLateUpdate_ = detail::overridesLateUpdate<T>;
        attach(std::move(owned));
        return ref;
    }
    template <class T> T* get() const {
        if constexpr (detail::TaggedComponent<T>) {
            if (!(kinds_ & T::kKind)) return nullptr;
            for (auto& c : components_)
                if (c->kinds_ & T::kKind) return static_cast<T*>(c.get());
            return nullptr;
        } else {
            for (auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
            return nullptr;
        }
    }
    // Whether any component of this node belongs to one of the families (kind::...).
    bool hasKind(std::uint32_t kinds) const { return (kinds_ & kinds) != 0; }
    // How many components of the tally's sort this node and everything under it hold (hidden
    // ones included); 0 means a pass over that sort can skip the whole subtree.
    std::uint32_t subtreeCount(Tally t) const { return tally_[static_cast<std::size_t>(t)]; }
    std::uint32_t subtreeKindCount(std::uint32_t kindBit) const { return tally_[detail::kindTally(kindBit)]; }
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

    // Where the pictures of this subtree lie, as the draw list builder last found them: world
    // units from the node's own world position, (x0, y0)-(x1, y1), so moving a parent leaves them
    // right. `cullable` when the subtree holds nothing but plain sprites outside any canvas, so
    // the whole of it can be skipped while it is off the screen. Any change below that could move
    // a picture (placement, shown or hidden, children, components, a sprite's picture, pivot or
    // size) clears `valid` here and up every parent (touchBounds); a new scale or parent clears
    // it through the whole subtree too, since the world size of everything under it changed.
    struct DrawBounds {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool valid = false;
        bool cullable = false;
        bool any = false; // holds at least one picture
    };
    DrawBounds& drawBounds() { return drawBounds_; }
    void touchBounds() {
        for (Node* n = this; n; n = n->parent_) n->drawBounds_.valid = false;
        // A change under which a contact area lies may change what touches (Scene::contactEpoch).
        if (tally_[detail::kindTally(kind::ContactArea)] != 0) touchContacts();
    }
    void touchSubtreeBounds();
    // Tells the scene that a contact area of this subtree may have moved, shown, hidden, started
    // or gone (Scene::contactEpoch); touchBounds does it for every change of placement.
    void touchContacts();

    // Iteration over the direct children (stable only while the tree does not change).
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }

private:
    friend class Scene;
    friend class Component;
    Node(Scene& scene, NodeId id, std::string name) : scene_(&scene), id_(id), name_(std::move(name)) {}
    void attach(std::unique_ptr<Component> c);
    std::unique_ptr<Node> detach(Node& child);
    // Adds `delta` to slot `slot` of this node and every node above it.
    void tallyUp(std::size_t slot, std::int64_t delta);
    // Adds (sign +1) or takes away (-1) this subtree's tallies from every node above it.
    void tallyAncestors(int sign);
    // This node's world position and scale together (what position() and lossyScale() give).
    void worldPlacement(Vec3& position, Vec3& scale) const;

    // What every frame's walks read comes first, close together.
    Node* parent_ = nullptr;
    bool active_ = true;
    bool destroyed_ = false;
    std::uint32_t kinds_ = 0; // every family tag of this node's components
    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    DrawBounds drawBounds_;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint32_t tally_[kTallies] = {};
    Scene* scene_;
    NodeId id_;
    std::string name_;
};

} // namespace farm
