// The Animator component: plays a node's named animation clips, once or looping.
#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace farm {

// Sits on a picture's node and holds its clips by name. Game code plays a state from its start
// ("caylon" when a crop grows a stage, "imgExp" when a reward reaches its HUD icon); the clip is
// sampled at once, so the first frame already shows its first key, and then advances with the
// frame's game time in update. A once clip ends exactly on its last key, stops and reports
// through onFinished; a looping clip plays until stopped or replaced. Stopping leaves the node
// as it is. A clip started during a frame's routines does not count that frame's time.
class Animator : public Component {
public:
    // Adds the clip under its name, replacing one of the same name. A shared clip is not copied:
    // the many animators of a big farm hold the same few clips.
    void addClip(AnimationClip clip);
    void addClip(std::shared_ptr<const AnimationClip> clip);
    bool hasClip(std::string_view name) const { return findClip(name) != nullptr; }
    const AnimationClip* findClip(std::string_view name) const;

    // Plays the clip from its start, even when it is already playing. Throws std::invalid_argument
    // for a name the animator does not hold or a clip that animates a missing child.
    void play(const std::string& name);
    // An animator with nothing playing is left out of the frame's update pass.
    Animator() { setUpdatesPaused(true); }
    void stop() {
        playing_ = false;
        setUpdatesPaused(true);
    }
    bool isPlaying() const { return playing_; }
    // The clip playing or last played; empty before the first play.
    const std::string& currentClip() const { return current_; }
    // Seconds into the current clip (wrapped for a looping clip).
    double time() const { return time_; }

    // Played when the component starts, if set and nothing else was played before.
    std::string playOnStart;
    // Called when a once clip reaches its end, with the clip's name. It may play another clip or
    // destroy the node.
    std::function<void(const std::string& clip)> onFinished;

    void start() override;
    void update(float dt) override;

private:
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::size_t active_ = 0; // index into clips_, meaningful while current_ is set
    std::string current_;
    double time_ = 0;
    std::int64_t playFrame_ = -1;
    bool playing_ = false;
};

} // namespace farm
