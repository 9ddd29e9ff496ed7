// The skeleton stand-in: named looping poses made of procedural motion of a node's child sprites.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace farm {

class Camera;

// One part's share of a pose. Every wave runs `cycles` times per pose period, starting at
// `phase` (a fraction of the period). Offsets are in the local units of the part's parent.
struct PartMotion {
    float swayX = 0;  // side-to-side: x offset swayX * sin
    float bobY = 0;   // up and back: y offset from 0 at rest to bobY at the crest (negative dips)
    float squash = 0; // y scale * (1 + squash * sin), x scale * (1 - squash * sin / 2)
    float pulse = 0;  // both scales * (1 + pulse at the crest)
    float cycles = 1; // a whole number keeps the loop seamless
    float phase = 0;
};

// A named looping pose. Part i of the skeleton moves as parts[i], or as the last entry when
// there are fewer entries than parts; `phaseStep` delays each next part by that fraction of the
// period, so motion runs through a plant from stem to leaves.
struct SkeletonPose {
    std::string name;
    float period = 2;
    std::vector<PartMotion> parts;
    float phaseStep = 0;
};

// Fruit trees and animals were drawn with skeletal animation; here their parts are the child
// sprites of the node this component sits on, and each named pose moves them with a few waves
// of position and scale (there is no rotation in the scene). Game code names the pose the
// way it always did: a tree shows "cay non", "ra hoa" or "thu hoach", an animal "eating",
// "stand 1" or "stand 2".
//
// While it animates, the skeleton owns the local position and scale of its parts: it reads their
// rest pose when it begins and sets rest + motion every frame. Parts are the direct children
// that carry a Sprite; a node without such children is its own single part and only its scale
// moves (its position belongs to whoever placed it). A change of pose blends over kBlendSeconds.
//
// Off screen it rests: each frame it tests its bounds (the world rectangles of its sprites)
// against the first camera's visible world rectangle, puts the parts back to rest and skips the
// motion while they are outside, and picks the motion up again when they come back. Under a
// screen canvas it is always visible. setActive(false) rests it and stops all per-frame work.
// The motion depends only on game time and the seed (by default the node id), so every run
// shows the same frames.
class Skeleton : public Component {
public:
    static constexpr float kBlendSeconds = 0.25f;

    Skeleton();

    // The built-in poses: "cay non", "ra hoa", "thu hoach", "eating", "stand 1", "stand 2".
    static const std::vector<SkeletonPose>& builtInPoses();
    // Adds a pose or replaces the one of the same name; throws for an empty name, a period that
    // is not positive or a pose without parts.
    void addPose(SkeletonPose pose);
    bool hasPose(std::string_view name) const;

    // Switches to the named pose; the pose already playing keeps running (game code sets the
    // state every growth tick). Throws std::invalid_argument for a name it does not hold.
    void play(const std::string& name);
    // The pose playing; empty before the first play.
    const std::string& current() const { return current_; }
    // Seconds into the current pose.
    double time() const { return time_; }

    void setActive(bool on);
    bool active() const { return active_; }
    // Whether the last frame found it on screen.
    bool visible() const { return visible_; }
    // Active, on screen and playing a pose: its parts are moving.
    bool animating() const { return active_ && visible_ && !current_.empty(); }

    // Moves the start of every wave by a fraction of the period derived from the seed, so a row
    // of trees does not sway in step.
    void setSeed(std::uint32_t seed);

    // Played when the component starts, if set and nothing else was played before.
    std::string playOnStart;

    void awake() override;
    void start() override;
    void update(float dt) override;

private:
    struct Part {
        NodeRef node;
        Vec3 restPosition;
        Vec3 restScale;
        bool moves = true; // false for the node itself, whose position is not ours
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t findPose(std::string_view name) const;
    bool onScreen();
    void captureRest();
    void rest();
    void applyMotion();

    // Shared with every skeleton that added none of its own (copied on the first addPose).
    std::shared_ptr<const std::vector<SkeletonPose>> poses_;
    std::string current_;
    std::size_t currentIndex_ = kNone; // into poses_ (indices survive addPose, pointers would not)
    double time_ = 0;
    std::size_t previous_ = kNone; // the pose blended out, while blend_ < 1
    double previousTime_ = 0;
    float blend_ = 1;
    float phase_ = 0;
    std::vector<Part> parts_;
    bool captured_ = false;
    bool active_ = true;
    bool visible_ = true;
    Ref<Camera> camera_;
};

} // namespace farm
