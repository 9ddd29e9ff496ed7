// Safe references to nodes and components that may be destroyed while someone holds them.
#pragma once

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <memory>
#include <type_traits>

namespace farm {

// Holds a node or component without owning it: get() is nullptr once the node is destroyed, or
// its whole scene (a new scene replaced it), so a panel that remembers "the plot I was opened
// for" never follows a dangling pointer. Node ids are never reused within a scene.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(T* target) { reset(target); }  // NOLINT: implicit on purpose, like a pointer
    Ref(T& target) { reset(&target); } // NOLINT

    void reset(T* target = nullptr) {
        ptr_ = target;
        if (!target) {
            scene_ = nullptr;
            lifetime_.reset();
            id_ = 0;
            return;
        }
        if constexpr (std::is_base_of_v<Node, T>) {
            scene_ = &target->scene();
            id_ = target->id();
        } else {
            scene_ = &target->node().scene();
            id_ = target->node().id();
        }
        lifetime_ = scene_->lifetime();
    }
    T* get() const { return scene_ && !lifetime_.expired() && scene_->alive(id_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    NodeId nodeId() const { return id_; }
    bool operator==(const Ref& o) const { return get() == o.get(); }

private:
    Scene* scene_ = nullptr;
    std::weak_ptr<const void> lifetime_;
    NodeId id_ = 0;
    T* ptr_ = nullptr;
};

using NodeRef = Ref<Node>;

} // namespace farm
