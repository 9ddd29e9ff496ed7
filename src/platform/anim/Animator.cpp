// Animator playback: clip lookup, start-of-clip sampling, advancing, looping and finishing.
#include "platform/anim/Animator.h"

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <cmath>
#include <stdexcept>

namespace farm {

namespace {
// As for tweens: absorbs the rounding of summed float frame times so a clip ends on its frame.
constexpr double kTimeSlack = 1e-6;
} // namespace

void Animator::addClip(AnimationClip clip) {
    addClip(std::make_shared<const AnimationClip>(std::move(clip)));
}

void Animator::addClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    for (auto& c : clips_) {
        if (c->name() == clip->name()) {
            c = std::move(clip);
            return;
        }
    }
    clips_.push_back(std::move(clip));
}

const AnimationClip* Animator::findClip(std::string_view name) const {
    for (auto& c : clips_)
        if (c->name() == name) return c.get();
    return nullptr;
}

void Animator::play(const std::string& name) {
    const AnimationClip* clip = findClip(name);
    if (!clip) {
        throw std::invalid_argument("Animator on '" + node().debugPath() + "': no clip named '" + name + "'");
    }
    if (auto missing = clip->missingTargets(node()); !missing.empty()) {
        throw std::invalid_argument("Animator on '" + node().debugPath() + "': clip '" + name +
                                    "' animates child '" + missing.front() + "', which does not exist");
    }
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].get() == clip) active_ = i;
    current_ = name;
    time_ = 0;
    playing_ = true;
    setUpdatesPaused(false);
    playFrame_ = scene().clock().frameCount();
    clip->sample(node(), 0);
}

void Animator::start() {
    if (!playOnStart.empty() && current_.empty()) play(playOnStart);
}

void Animator::update(float dt) {
    if (!playing_ || scene().clock().frameCount() == playFrame_) return;
    // Held while it plays: onFinished may replace it.
    const std::shared_ptr<const AnimationClip> held = clips_[active_];
    const AnimationClip& clip = *held;
    const double length = clip.length();
    time_ += dt;
    if (clip.loop()) {
        if (length > 0) time_ = std::fmod(time_, length);
        clip.sample(node(), static_cast<float>(time_));
        return;
    }
    if (time_ < length - kTimeSlack) {
        clip.sample(node(), static_cast<float>(time_));
        return;
    }
    time_ = length;
    clip.sample(node(), clip.length());
    playing_ = false;
    setUpdatesPaused(true);
    if (onFinished) {
        // Copied so the callback may replace onFinished, play another clip (which renames
        // current_ under a reference) or destroy the node that owns it.
        auto done = onFinished;
        const std::string finished = current_;
        done(finished);
    }
}

} // namespace farm
