// Animation clip tracks: validation, linear sampling and the ready-made clips.
#include "platform/anim/AnimationClip.h"

#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"

#include <algorithm>
#include <stdexcept>

namespace farm {

namespace {

// Every channel stores its keys as four floats, so one Track type and one interpolation serve them
// all. Lanes a channel does not use stay 0, and sample ignores them.
std::array<float, 4> pack(Vec3 v) {
    return {v.x, v.y, v.z, 0};
}
std::array<float, 4> pack(Color c) {
    return {c.r, c.g, c.b, c.a};
}
std::array<float, 4> pack(float f) {
    return {f, 0, 0, 0};
}

// Copies out the key times while checking them. It throws before addTrack runs, so a rejected
// track leaves the clip's tracks and length as they were.
template <class Key> std::vector<float> checkedTimes(const std::vector<Key>& keys, const std::string& clip) {
    if (keys.empty())
        throw std::invalid_argument("AnimationClip '" + clip + "': a track needs at least one key");
    std::vector<float> times;
    times.reserve(keys.size());
    for (const auto& k : keys) {
        // Negated so that a NaN time fails too.
        if (!(k.time >= 0))
            throw std::invalid_argument("AnimationClip '" + clip + "': key times must be 0 or more, got " +
                                        std::to_string(k.time));
        // Equal times are allowed: two keys at the same time make the value jump there instead of
        // gliding.
        if (!times.empty() && k.time < times.back())
            throw std::invalid_argument("AnimationClip '" + clip + "': key times must ascend, " +
                                        std::to_string(k.time) + " follows " + std::to_string(times.back()));
        times.push_back(k.time);
    }
    return times;
}

template <class Key> std::vector<std::array<float, 4>> packedValues(const std::vector<Key>& keys) {
    std::vector<std::array<float, 4>> out;
    out.reserve(keys.size());
    for (const auto& k : keys) out.push_back(pack(k.value));
    return out;
}

} // namespace

void AnimationClip::addTrack(Track t) {
    // back() relies on checkedTimes having refused an empty key list. As times ascend, the last
    // one is the track's end.
    length_ = std::max(length_, t.times.back());
    tracks_.push_back(std::move(t));
}

AnimationClip& AnimationClip::position(std::vector<Vec3Key> keys, std::string path) {
    addTrack({Channel::Position, std::move(path), checkedTimes(keys, name_), packedValues(keys)});
    return *this;
}

AnimationClip& AnimationClip::scale(std::vector<Vec3Key> keys, std::string path) {
    addTrack({Channel::Scale, std::move(path), checkedTimes(keys, name_), packedValues(keys)});
    return *this;
}

AnimationClip& AnimationClip::tint(std::vector<ColorKey> keys, std::string path) {
    addTrack({Channel::Tint, std::move(path), checkedTimes(keys, name_), packedValues(keys)});
    return *this;
}

AnimationClip& AnimationClip::alpha(std::vector<FloatKey> keys, std::string path) {
    addTrack({Channel::Alpha, std::move(path), checkedTimes(keys, name_), packedValues(keys)});
    return *this;
}

// Needs a track with at least one key. The two early returns hold the end values and also
// guarantee that the search below finds a key with another before it.
std::array<float, 4> AnimationClip::valueAt(const Track& t, float time) {
    if (time <= t.times.front()) return t.values.front();
    if (time >= t.times.back()) return t.values.back();
    // The first key later than `time`; the one before it is at or before `time`.
    auto it = std::upper_bound(t.times.begin(), t.times.end(), time);
    // With keys at 0, 1, 1 and 2, time 1 gives hi 3 and lo 2, so the second of the twin keys wins
    // at the moment of the jump.
    const std::size_t hi = static_cast<std::size_t>(it - t.times.begin()), lo = hi - 1;
    const float span = t.times[hi] - t.times[lo];
    // For keys at 1 and 3, time 1.5 gives k 0.25, a quarter of the way from the lo value to the hi
    // value.
    const float k = span > 0 ? (time - t.times[lo]) / span : 1.f;
    std::array<float, 4> out;
    for (std::size_t c = 0; c < 4; ++c) out[c] = t.values[lo][c] + (t.values[hi][c] - t.values[lo][c]) * k;
    return out;
}

void AnimationClip::sample(Node& root, float time) const {
    time = std::clamp(time, 0.f, length_);
    // Tracks apply in the order they were added, so when two set the same property of one node the
    // later one wins. A tint track added after an alpha track overwrites its alpha.
    for (const auto& t : tracks_) {
        // Paths are looked up again on each sample, so no node pointer is kept between frames and
        // a child removed meanwhile is just skipped.
        Node* target = t.path.empty() ? &root : root.findPath(t.path);
        if (!target) continue;
        const auto v = valueAt(t, time);
        switch (t.channel) {
            case Channel::Position:
                target->setLocalPosition({v[0], v[1], v[2]});
                break;
            case Channel::Scale:
                target->setLocalScale({v[0], v[1], v[2]});
                break;
            case Channel::Tint: {
                const Color c{v[0], v[1], v[2], v[3]};
                // A node may hold several of these components; each one present gets the colour,
                // and a node with none is left alone.
                if (auto* s = target->get<Sprite>()) s->tint = c;
                if (auto* i = target->get<Image>()) i->color = c;
                if (auto* l = target->get<Label>()) l->color = c;
                break;
            }
            case Channel::Alpha:
                if (auto* s = target->get<Sprite>()) s->tint.a = v[0];
                if (auto* i = target->get<Image>()) i->color.a = v[0];
                if (auto* l = target->get<Label>()) l->color.a = v[0];
                break;
        }
    }
}

std::vector<std::string> AnimationClip::missingTargets(const Node& root) const {
    std::vector<std::string> out;
    // An empty path means the root itself and cannot be missing. A path used by two tracks is
    // listed twice.
    for (const auto& t : tracks_)
        if (!t.path.empty() && !root.findPath(t.path)) out.push_back(t.path);
    return out;
}

AnimationClip AnimationClip::pop(std::string name, Vec3 rest, float seconds, float overshoot) {
    AnimationClip c(std::move(name));
    // Only x and y overshoot; z keeps its rest value through the whole clip.
    const Vec3 peak{rest.x * overshoot, rest.y * overshoot, rest.z};
    // With the defaults, x and y grow from 0 to 1.2 at 0.21 s and settle at 1 at 0.35 s.
    c.scale({{0, {0, 0, rest.z}}, {seconds * 0.6f, peak}, {seconds, rest}});
    return c;
}

AnimationClip AnimationClip::pulse(std::string name, Vec3 rest, float seconds, float amount, bool loop) {
    AnimationClip c(std::move(name), loop);
    const Vec3 big{rest.x * (1 + amount), rest.y * (1 + amount), rest.z};
    // The first and last keys are equal, so a looping clip wraps without a jump. With the defaults
    // the peak is 1.12 at 0.3 s.
    c.scale({{0, rest}, {seconds * 0.5f, big}, {seconds, rest}});
    return c;
}

AnimationClip AnimationClip::fadeOut(std::string name, float seconds) {
    AnimationClip c(std::move(name));
    // The alpha is absolute: a picture that was half transparent jumps to 1 at the first sample
    // before it fades.
    c.alpha({{0, 1}, {seconds, 0}});
    return c;
}

} // namespace farm
