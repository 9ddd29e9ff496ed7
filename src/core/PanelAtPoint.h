// A panel that belongs to a point of the farm, kept readable at every zoom and whole on the screen.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Layout.h"

namespace farm {

class Camera;
class Engine;

// The crop and tree timers, the sickle, the animal timer and the move buttons describe a thing on
// the farm, yet a player reads and presses them like any other interface: at the nearest zoom
// they must not grow off the screen, at the farthest they must stay large enough to read and to
// press. This component, on the panel's canvas root, keeps `box` (an element whose UiRect is
// the panel's outline) one reference unit per unit of its own whatever the zoom, beside the thing
// on `side` of it (flipped to the other side when there is no room), and whole inside the screen
// less `margin`. The thing is the world point `point` reaching `thingAbove` world units up and
// `thingBelow` down, so the panel stays off it at every zoom. It refits after the camera moves,
// in lateUpdate, while it follows.
//
// On a world canvas the box is the root itself or a child at the root's origin: the root is scaled
// to 1 / pixels-per-unit and moved. On a screen canvas the box is moved within its parent.
class PanelAtPoint : public Component {
public:
    enum class Side { Above, Below };

    explicit PanelAtPoint(Engine& engine) : engine_(engine) {}

    NodeRef box;
    Side side = Side::Above;
    float thingAbove = 0, thingBelow = 0; // world units
    float gap = 10;                       // reference units between the thing and the panel
    // Kept free at the screen's edges, in reference units (the HUD's side buttons and top bar stay clear).
    Padding margin{124, 124, 84, 8};

    // Starts following the thing at world `point` and fits at once. Given the thing's node, how
    // far it reaches up and down is measured from the pictures it shows (a young tree is short,
    // a ripe one tall); without it, or when it shows none, thingAbove and thingBelow stay.
    void follow(Vec3 point, const Node* thing = nullptr);
    void stop() { following_ = false; }
    bool following() const { return following_; }
    Vec3 point() const { return point_; }
    // Scales and moves the panel for the camera as it is now.
    void fit();

    void lateUpdate(float) override {
        if (following_) fit();
    }

private:
    Engine& engine_;
    Vec3 point_;
    bool following_ = false;
};

// Where a box of `size` (reference units) goes beside a thing spanning `thingTop` .. `thingBottom`
// on the screen at x `thingX`: the centre of the box on `side`, `gap` clear of the thing, flipped
// when that side has no room and kept inside `screen` less `margin` (reference units throughout).
Vec2 placeBeside(Vec2 size, float thingX, float thingTop, float thingBottom, PanelAtPoint::Side side,
                 float gap, Padding margin);

} // namespace farm
