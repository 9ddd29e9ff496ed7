// The base of every behaviour attached to a node: lifecycle, input and contact hooks.
#pragma once

#include "platform/scene/Types.h"
#include "platform/time/Routine.h"

#include <cstdint>

namespace farm {

class Node;
class Scene;

// What the pointer router hands to the hooks below. Positions are given both in the 1280 x 720
// reference screen and in world units (through the camera).
struct PointerEvent {
    Vec2 screen;          // reference-screen point, origin bottom left, y up
    Vec3 world;           // the same point in world units
    Vec2 screenDelta;     // movement since the previous event of this press (reference pixels)
    Vec3 worldDelta;      // the same in world units
    double pressTime = 0; // unscaled time when the press began
    // The press has moved farther than the drag threshold (PointerRouter::kDragThreshold
    // reference pixels) since it began: it is a drag now and will not count as a click.
    bool dragged = false;
    Vec2 pressScreen;               // where the press began (reference pixels)
    float travel = 0;               // the farthest the pointer has been from there (reference pixels)
    float pressPixelsPerUnit = 100; // the camera's scale when the press began

    // The press's travel in world units at the zoom it began with. A camera pan keeps the same
    // world point under the finger, so comparing world points of press and release cannot tell a
    // swipe of the map from a tap; the pointer's own travel on the screen can.
    float worldTravel() const { return pressPixelsPerUnit > 0 ? travel / pressPixelsPerUnit : travel; }
    // The press never became a drag and never went `worldRadius` world units from where it began:
    // what a tap on a structure needs.
    bool stayedWithin(float worldRadius) const { return !dragged && worldTravel() < worldRadius; }
};

// Tags of the engine's own component families, so that looking one up on a node needs no run-time
// type check: a family's constructor sets its tag and the class names itself as the owner of it
// (`using KindOwner = Canvas;`), which Node::get<T>() reads. A class derived from a tagged one
// without a tag of its own is looked up by the ordinary type check.
namespace kind {
inline constexpr std::uint32_t Renderable = 1u << 0;
inline constexpr std::uint32_t Sprite = 1u << 1;
inline constexpr std::uint32_t Label = 1u << 2;
inline constexpr std::uint32_t Image = 1u << 3;
inline constexpr std::uint32_t Canvas = 1u << 4;
inline constexpr std::uint32_t UiRect = 1u << 5;
inline constexpr std::uint32_t ClipRect = 1u << 6;
inline constexpr std::uint32_t ContactArea = 1u << 7;
inline constexpr std::uint32_t Camera = 1u << 8;
inline constexpr std::uint32_t HitArea = 1u << 9;
} // namespace kind

// A behaviour of a node. The node owns it; `awake` runs when it is added, `start` once before
// its first update (so after whatever its creator set up in the same step), `update` every frame
// while the node is active in the hierarchy, `onDestroy` when the node goes. Input and contact
// hooks are called by the pointer router and the contact system.
class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& node() const { return *node_; }
    // The node, or nullptr before the component is added to one.
    Node* nodeOrNull() const { return node_; }
    Scene& scene() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool started() const { return started_; }
    // The engine families this component belongs to (kind::...).
    std::uint32_t kinds() const { return kinds_; }

    virtual void awake() {}
    virtual void start() {}
    virtual void update(float /*dt*/) {}
    virtual void lateUpdate(float /*dt*/) {}
    virtual void onDestroy() {}

    // Whether this component takes pointer events. The router gives an event to the nearest node,
    // from the one under the pointer up through its parents, that has such a component.
    virtual bool wantsPointer() const { return false; }
    // Whether this component takes the drags of presses that began on it or on a child (a
    // draggable tool, a scroll list under its buttons). Drag events go to the nearest such
    // component up from the pressed node; when there is none and the press began in the world,
    // the camera pans instead.
    virtual bool wantsDrag() const { return false; }
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    // On release, when the press did not turn into a drag and the pointer is still over the
    // pressed node: the tap.
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onPointerDrag(const PointerEvent&) {}
    virtual void onPointerEnter(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}
    virtual void onPointerOver(const PointerEvent&) {}

    virtual void onContactEnter(Node& /*other*/) {}
    virtual void onContactExit(Node& /*other*/) {}

    // A routine owned by this component's node: it ends when the node is destroyed.
    RoutineHandle startRoutine(Routine r);
    void stopRoutine(RoutineHandle h);

protected:
    // For the constructors of the engine's families.
    void addKind(std::uint32_t k) { kinds_ |= k; }
    // A component whose update has nothing to do for now (an animator with no clip playing)
    // leaves the frame's update pass until it asks back in; it keeps its place in tree order.
    void setUpdatesPaused(bool paused);
    bool updatesPaused() const { return updatesPaused_; }

private:
    friend class Node;
    friend class Scene;
    Node* node_ = nullptr;
    std::uint32_t kinds_ = 0;
    // Which per-frame hooks the class overrides (Node::add finds out when it adds it).
    bool hasUpdate_ = false;
    bool hasLateUpdate_ = false;
    bool updatesPaused_ = false;
    bool enabled_ = true;
    bool started_ = false;
};

} // namespace farm
