// Skeleton playback: pose lookup, rest capture, visibility switching, blending and the waves.
#include "platform/anim/Skeleton.h"

#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>

namespace farm {

namespace {

// A well-mixed fraction in [0, 1) from a seed (the splitmix64 finaliser).
float seedFraction(std::uint64_t seed) {
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The shift leaves 24 bits, as many as a float holds exactly, so the largest result is (2^24 -
    // 1) / 2^24 and cannot round up to 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

// The defaults mean no motion: `move` is added to the rest position and `scale` multiplies the
// rest scale.
struct Offset {
    Vec2 move;
    Vec2 scale{1, 1};
};

// `pose.parts` must not be empty, or size() - 1 would wrap; addPose refuses such a pose. Extra
// parts share the last entry but keep their own index in the phase: with three entries and a
// phaseStep of 0.1, part 4 uses entry 2 shifted by 0.4 turns.
Offset motionOf(const SkeletonPose& pose, std::size_t partIndex, double time, float phase) {
    const PartMotion& m = pose.parts[std::min(partIndex, pose.parts.size() - 1)];
    // The seed's phase is added before `cycles` multiplies it, so it shifts the whole pose in time
    // and leaves the parts' timing relative to each other unchanged.
    const double u = time / pose.period + phase;
    const double turns = m.cycles * u + m.phase + pose.phaseStep * static_cast<double>(partIndex);
    // Whole turns are dropped before the angle is formed, so an hour of play keeps float precision.
    const float theta = 2 * std::numbers::pi_v<float> * static_cast<float>(turns - std::floor(turns));
    // At a quarter turn s is 1 and crest 0.5; at half a turn s is 0 and crest 1. The sine swings
    // to both sides of rest, while crest stays between 0 and 1.
    const float s = std::sin(theta), crest = (1 - std::cos(theta)) * 0.5f;
    Offset o;
    o.move = {m.swayX * s, m.bobY * crest};
    const float grow = 1 + m.pulse * crest;
    // With squash 0.04, no pulse and s at 1, y becomes 1.04 and x 0.98, so the part narrows as it
    // stretches.
    o.scale = {(1 - m.squash * s * 0.5f) * grow, (1 + m.squash * s) * grow};
    return o;
}

RectF unite(const std::optional<RectF>& a, const RectF& b) {
    if (!a) return b;
    const float x0 = std::min(a->x, b.x), y0 = std::min(a->y, b.y);
    const float x1 = std::max(a->x + a->w, b.x + b.w), y1 = std::max(a->y + a->h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Touching edges count, so the zero-size rectangle onScreen builds for a node without sprites
// still passes when its point is in view.
bool overlaps(const RectF& a, const RectF& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

} // namespace

Skeleton::Skeleton() {
    static const auto builtIn = std::make_shared<const std::vector<SkeletonPose>>(builtInPoses());
    poses_ = builtIn;
}

void Skeleton::addPose(SkeletonPose pose) {
    if (pose.name.empty()) throw std::invalid_argument("Skeleton::addPose: a pose needs a name");
    // Negated so that NaN is refused too.
    if (!(pose.period > 0))
        throw std::invalid_argument("Skeleton::addPose: pose '" + pose.name +
                                    "' needs a period above 0, got " + std::to_string(pose.period));
    if (pose.parts.empty())
        throw std::invalid_argument("Skeleton::addPose: pose '" + pose.name + "' moves no parts");
    // Other skeletons may share the old list, so a copy is changed and swapped in. Replacing in
    // place or appending keeps existing indices valid, which currentIndex_ and previous_ rely on.
    auto own = std::make_shared<std::vector<SkeletonPose>>(*poses_);
    if (std::size_t i = findPose(pose.name); i != kNone)
        (*own)[i] = std::move(pose);
    else
        own->push_back(std::move(pose));
    poses_ = std::move(own);
}

std::size_t Skeleton::findPose(std::string_view name) const {
    for (std::size_t i = 0; i < poses_->size(); ++i)
        if ((*poses_)[i].name == name) return i;
    return kNone;
}

bool Skeleton::hasPose(std::string_view name) const {
    return findPose(name) != kNone;
}

void Skeleton::play(const std::string& name) {
    const std::size_t i = findPose(name);
    if (i == kNone) {
        std::string known;
        for (const auto& p : *poses_) known += (known.empty() ? "" : ", ") + p.name;
        throw std::invalid_argument("Skeleton on '" + node().debugPath() + "': no pose named '" + name +
                                    "' (known: " + known + ")");
    }
    if (i == currentIndex_) return;
    // Blend out of whatever shows now; a skeleton at rest has nothing to blend from.
    previous_ = animating() && captured_ ? currentIndex_ : kNone;
    // The outgoing pose keeps its own clock, so it goes on from where it was while the new one
    // starts at 0.
    previousTime_ = time_;
    blend_ = previous_ == kNone ? 1.f : 0.f;
    currentIndex_ = i;
    current_ = name;
    time_ = 0;
}

void Skeleton::setSeed(std::uint32_t seed) {
    phase_ = seedFraction(seed);
}

void Skeleton::setActive(bool on) {
    if (on == active_) return;
    active_ = on;
    // Parts go back now, because with updates off no later frame would do it. time_ is kept, so
    // switching on again resumes the pose.
    if (!on) rest();
    // A switched-off skeleton is not updated at all.
    setEnabled(on);
}

void Skeleton::awake() {
    // Writes the same phase_ as setSeed, so a seed set before this runs is replaced by the node
    // id's.
    phase_ = seedFraction(node().id());
}

void Skeleton::start() {
    if (!playOnStart.empty() && current_.empty()) play(playOnStart);
}

bool Skeleton::onScreen() {
    if (auto* canvas = node().getInParents<Canvas>(); canvas && canvas->mode == Canvas::Mode::Screen)
        return true;
    // The search repeats on each call until a camera is found, and again once the held one is
    // gone. Without a camera the skeleton counts as visible.
    if (!camera_) camera_ = scene().findComponent<Camera>();
    Camera* cam = camera_.get();
    if (!cam) return true;
    // The node's world placement once, its parts' from it (as Node::position and lossyScale
    // compute them), rather than climbing the parents again for every part.
    const Vec3 p = node().position(), scale = node().lossyScale();
    std::optional<RectF> bounds;
    if (auto* s = node().get<Sprite>()) bounds = s->worldRectAt(p, scale);
    for (auto& child : node().children())
        if (auto* s = child->get<Sprite>())
            bounds = unite(bounds, s->worldRectAt(p + scale.scaled(child->localPosition()),
                                                  scale.scaled(child->localScale())));
    if (!bounds) bounds = RectF{p.x, p.y, 0, 0};
    return overlaps(*bounds, cam->visibleWorldRect());
}

void Skeleton::captureRest() {
    parts_.clear();
    for (auto& child : node().children())
        if (child->get<Sprite>())
            parts_.push_back({*child, child->localPosition(), child->localScale(), true});
    // The node stands in as its own part; `moves` is false so that neither applyMotion nor rest
    // writes its position.
    if (parts_.empty()) parts_.push_back({node(), node().localPosition(), node().localScale(), false});
    captured_ = true;
}

void Skeleton::rest() {
    if (!captured_) return;
    for (auto& p : parts_) {
        if (Node* n = p.node.get()) {
            if (p.moves) n->setLocalPosition(p.restPosition);
            n->setLocalScale(p.restScale);
        }
    }
    // The next update captures afresh, so a placement changed while resting becomes the new rest
    // pose. It also makes repeated calls do nothing, leaving such changes alone.
    captured_ = false;
}

void Skeleton::applyMotion() {
    const std::vector<SkeletonPose>& poses = *poses_;
    const SkeletonPose& to = poses[currentIndex_];
    const SkeletonPose* from = previous_ != kNone ? &poses[previous_] : nullptr;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        Node* n = parts_[i].node.get();
        // A destroyed part is skipped but keeps its slot, so the parts after it keep their index
        // and with it their wave.
        if (!n) continue;
        Offset o = motionOf(to, i, time_, phase_);
        if (from) {
            const Offset a = motionOf(*from, i, previousTime_, phase_);
            o.move = a.move + (o.move - a.move) * blend_;
            o.scale = a.scale + (o.scale - a.scale) * blend_;
        }
        const Part& p = parts_[i];
        // Built from the rest values each frame, not from the last frame's, so motion never
        // accumulates into drift.
        if (p.moves) n->setLocalPosition(p.restPosition + Vec3{o.move.x, o.move.y, 0});
        n->setLocalScale({p.restScale.x * o.scale.x, p.restScale.y * o.scale.y, p.restScale.z});
    }
}

void Skeleton::update(float dt) {
    if (!active_ || currentIndex_ == kNone) return;
    visible_ = onScreen();
    if (!visible_) {
        rest();
        return;
    }
    // Time runs on screen only; the pose picks up where it left, which nobody saw.
    time_ += dt;
    if (previous_ != kNone) {
        previousTime_ += dt;
        // A dt of 0.05 adds 0.2, so a blend takes about five such frames. Once full, previous_ is
        // cleared before applyMotion, which then shows the new pose alone.
        blend_ = std::min(1.f, blend_ + dt / kBlendSeconds);
        if (blend_ >= 1.f) previous_ = kNone;
    }
    if (!captured_) captureRest();
    applyMotion();
}

} // namespace farm
