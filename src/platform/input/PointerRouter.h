// Turns the device's pointer events into presses, drags, taps, hover, pinch zoom and camera pans.
#pragma once

#include "platform/input/InputEvent.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Types.h"

#include <map>
#include <optional>
#include <vector>

namespace farm {

class Camera;
class Component;
class Node;
class Scene;

// One game pointer, whatever the device: the mouse, or the first finger down. A press goes to the
// topmost interface element under it (a node with a UiRect and a component that wants the
// pointer, or an Image that is a raycast target), else to the topmost world HitArea. Every event
// of a press carries how far the pointer has travelled on the screen since the press began (and
// that travel in world units at the zoom of the press). A press that
// moves past kDragThreshold is a drag and never a tap; drags go to the nearest component up from
// the pressed node that wants drags (asked when the drag events come, so a press that picks
// something up on the way takes the drags after it), else, for a press outside the interface,
// they pan the camera unless it is locked. A
// second finger turns the press into a pinch (the press ends without a tap), the wheel zooms; both
// leave the camera alone while it is locked or the pointer is over the interface.
class PointerRouter {
public:
    static constexpr float kDragThreshold = 10.f; // reference pixels
    static constexpr float kWheelZoomStep = 1.1f; // zoom factor per wheel notch

    PointerRouter() = default;
    PointerRouter(const PointerRouter&) = delete;
    PointerRouter& operator=(const PointerRouter&) = delete;

    // Handles one event against the scene; `camera` may be null. `now` is unscaled time.
    void handle(const InputEvent& e, Scene& scene, Camera* camera, double now);
    // Forgets every press and hover (a new scene replaces the old one).
    void reset();

    // The pointer's last reference-screen position, and the world point under it.
    Vec2 pointerScreen() const { return position_; }
    Vec3 pointerWorldPosition(const Camera* camera) const;
    bool pointerDown() const { return press_.has_value(); }
    // The current press has moved past the drag threshold (a long press must not fire then).
    bool pressDragged() const { return press_ && press_->dragged; }
    // The farthest the current press has gone from where it began: in reference pixels, and in
    // world units at the camera's scale when it began (0 without a press). Long presses measure
    // by this: a camera pan keeps the same world point under the finger.
    float pressTravel() const { return press_ ? press_->travel : 0.f; }
    float pressWorldTravel() const;
    // Whether the pointer is over an interface element now.
    bool isPointerOverUI(Scene& scene, const Camera* camera) const;
    // The interface element or world node a press at `screen` would reach (for tests and tools).
    Node* hitTest(Scene& scene, const Camera* camera, Vec2 screen, bool* overUi = nullptr) const;

private:
    struct Press {
        std::int64_t pointerId = 0;
        Vec2 start;
        Vec2 last;
        double time = 0;
        bool dragged = false;
        float travel = 0;          // farthest from `start`, reference pixels
        float pixelsPerUnit = 100; // the camera's scale at the press
        bool world = false;        // began outside the interface
        NodeRef hit;               // the node under the press
        NodeRef target;            // the nearest node that wants the pointer (may be none)
        Ref<Component> dragTaker;
    };

    void down(const InputEvent& e, Scene& scene, Camera* camera, double now);
    void move(const InputEvent& e, Scene& scene, Camera* camera);
    void up(const InputEvent& e, Scene& scene, Camera* camera);
    void updateHover(Scene& scene, const Camera* camera, const PointerEvent& ev);
    void startPinch(Scene& scene, Camera* camera);
    void endPress(Scene& scene, const Camera* camera, bool allowClick);
    PointerEvent makeEvent(const Camera* camera, Vec2 screen, Vec2 previous) const;
    static void stamp(PointerEvent& ev, const Press& p);
    Node* uiHit(Scene& scene, const Camera* camera, Vec2 screen) const;
    Node* worldHit(Scene& scene, const Camera* camera, Vec2 screen) const;

    Vec2 position_{640, 360};
    std::optional<Press> press_;
    NodeRef hover_;
    // Fingers currently down, by id, with their last position (for the pinch).
    std::map<std::int64_t, Vec2> fingers_;
    bool pinching_ = false;
    float pinchDistance_ = 0;
};

// The nearest node from `from` up its parents with a component that wants the pointer.
Node* pointerTarget(Node* from);
// The nearest component from `from` up its parents that wants drags now.
Component* dragTakerFrom(Node* from);

} // namespace farm
