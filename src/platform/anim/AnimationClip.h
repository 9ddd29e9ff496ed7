// Animation clips: named keyframe tracks of position, scale, tint and alpha over time.
#pragma once

#include "platform/scene/Types.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace farm {

class Node;

struct Vec3Key {
    float time = 0;
    Vec3 value;
};
struct ColorKey {
    float time = 0;
    Color value;
};
struct FloatKey {
    float time = 0;
    float value = 0;
};

// The state animations of pictures: a crop's grow bounce, a HUD icon's punch when a reward lands,
// a structure's press wobble. A clip is a set of tracks, each animating one property of the node
// the Animator sits on or of a child named by a path relative to it ("0", "0/1", "Icon"); values
// between keys are interpolated linearly and hold their first and last key outside them. Position
// and scale tracks set the local position and scale; tint sets the whole colour and alpha only
// the alpha of a Sprite, Image or Label on the target node. Clips are built by game code (the
// templates that own an Animator) or by the ready-made builders below.
class AnimationClip {
public:
    AnimationClip() = default;
    explicit AnimationClip(std::string name, bool loop = false) : name_(std::move(name)), loop_(loop) {}

    const std::string& name() const { return name_; }
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    // The time of the last key of any track.
    float length() const { return length_; }

    // Keys must have times of 0 or more in ascending order; an empty list or a bad time throws.
    AnimationClip& position(std::vector<Vec3Key> keys, std::string path = {});
    AnimationClip& scale(std::vector<Vec3Key> keys, std::string path = {});
    AnimationClip& tint(std::vector<ColorKey> keys, std::string path = {});
    AnimationClip& alpha(std::vector<FloatKey> keys, std::string path = {});

    // Sets every animated property under `root` to its value at `time` (clamped to the clip).
    // Tracks whose target is missing are skipped; see missingTargets.
    void sample(Node& root, float time) const;
    // The track paths that name no node under `root` (the Animator refuses to play such a clip).
    std::vector<std::string> missingTargets(const Node& root) const;

    // Scale 0 -> overshoot -> rest: something appearing or growing a stage.
    static AnimationClip pop(std::string name, Vec3 rest = {1, 1, 1}, float seconds = 0.35f,
                             float overshoot = 1.2f);
    // Rest -> rest * (1 + amount) -> rest: a heartbeat that draws the eye, looping by default.
    static AnimationClip pulse(std::string name, Vec3 rest = {1, 1, 1}, float seconds = 0.6f,
                               float amount = 0.12f, bool loop = true);
    // Alpha 1 -> 0 of the node's picture or text, leaving its colour alone.
    static AnimationClip fadeOut(std::string name, float seconds = 0.5f);

private:
    enum class Channel { Position, Scale, Tint, Alpha };
    struct Track {
        Channel channel;
        std::string path;
        std::vector<float> times;
        std::vector<std::array<float, 4>> values;
    };
    void addTrack(Track t);
    static std::array<float, 4> valueAt(const Track& t, float time);

    std::string name_;
    bool loop_ = false;
    float length_ = 0;
    std::vector<Track> tracks_;
};

} // namespace farm
