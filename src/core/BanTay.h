// The tutorial's hand pointer: a hand picture that taps, sweeps, pulls up or points down.
#pragma once

#include "platform/scene/Component.h"

namespace farm {

// On the root of a hand template. It moves the template's child 0 (the hand picture) in a small
// loop so the player's eye finds it: a tap (press towards the target and back), a sweep (left and
// right, for dragging a tool or seed across plots), a pull (upwards, for dragging a recipe into a
// slot) or a bob (the pointing-down hand over a button). Units are the template's own: world units
// in the world, and the same numbers times the 100 of its scale under an interface element.
// Under an interface element the hand draws in the TutorialHand layer of the stacking order, over
// every panel and notice and whole even where its element scrolls in a clipped list.
class BanTay : public Component {
public:
    enum class Motion { Tap, Sweep, Pull, Bob };
    explicit BanTay(Motion motion) : motion_(motion) {}

    Motion motion() const { return motion_; }
    void awake() override;
    void start() override;
    void update(float dt) override;

private:
    Motion motion_;
    Vec3 rest_{};
    double time_ = 0;
};

} // namespace farm
