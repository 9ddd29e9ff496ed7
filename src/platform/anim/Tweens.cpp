// Tween bookkeeping: start, per-frame stepping, completion and kills.
#include "platform/anim/Tweens.h"

#include "platform/render/Image.h"
#include "platform/scene/Node.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace farm {

namespace {
// Frame times are floats summed in doubles; this absorbs their rounding so a 0.5 s tween at
// 60 frames per second lands on frame 30, not 31.
constexpr double kTimeSlack = 1e-6;

void checkDuration(double seconds, const char* what) {
    // The negated test also refuses NaN. Zero is allowed: such a tween lands in the first step
    // after its delay.
    if (!(seconds >= 0)) {
        throw std::invalid_argument(std::string("Tweens::") + what +
                                    ": duration must be 0 or more seconds, got " + std::to_string(seconds));
    }
}
} // namespace

// --- the fluent face ---

Tween& Tween::delay(double seconds) {
    if (!(seconds >= 0))
        throw std::invalid_argument("Tween::delay: must be 0 or more seconds, got " +
                                    std::to_string(seconds));
    // `delay` holds what is left of the wait, so a new value replaces the remainder instead of
    // adding to it. The entry is looked up by id on each call because entries_ may have moved it.
    if (auto* e = owner_->find(handle_); e && !e->begun) e->delay = seconds;
    return *this;
}

Tween& Tween::ease(Ease ease) {
    if (auto* e = owner_->find(handle_)) e->ease = ease;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> action) {
    if (auto* e = owner_->find(handle_)) e->done = std::move(action);
    return *this;
}

// --- starting ---

Tween Tweens::add(Entry e) {
    // Rising ids appended at the end keep entries_ sorted, which the binary search in indexOf
    // needs.
    e.id = nextId_++;
    // Lets tick pass over the tween for the rest of the frame it was started in.
    e.bornFrame = clock_.frameCount();
    TweenHandle h{e.id};
    entries_.push_back(std::move(e));
    return Tween(*this, h);
}

Tween Tweens::move(Node& node, Vec3 target, double seconds) {
    checkDuration(seconds, "move");
    Entry e;
    e.kind = Kind::Move;
    e.node = node;
    e.to = target;
    e.duration = seconds;
    return add(std::move(e));
}

Tween Tweens::moveLocal(Node& node, Vec3 target, double seconds) {
    checkDuration(seconds, "moveLocal");
    Entry e;
    e.kind = Kind::MoveLocal;
    e.node = node;
    e.to = target;
    e.duration = seconds;
    return add(std::move(e));
}

Tween Tweens::moveLocalY(Node& node, float targetY, double seconds) {
    checkDuration(seconds, "moveLocalY");
    Entry e;
    e.kind = Kind::MoveLocalY;
    e.node = node;
    e.to = {targetY, 0, 0};
    e.duration = seconds;
    return add(std::move(e));
}

Tween Tweens::scale(Node& node, Vec3 target, double seconds) {
    checkDuration(seconds, "scale");
    Entry e;
    e.kind = Kind::Scale;
    e.node = node;
    e.to = target;
    e.duration = seconds;
    return add(std::move(e));
}

Tween Tweens::scale(Node& node, float target, double seconds) {
    return scale(node, {target, target, target}, seconds);
}

Tween Tweens::scaleX(Node& node, float targetX, double seconds) {
    checkDuration(seconds, "scaleX");
    Entry e;
    e.kind = Kind::ScaleX;
    e.node = node;
    e.to = {targetX, 0, 0};
    e.duration = seconds;
    return add(std::move(e));
}

Tween Tweens::fill(Image& image, float targetAmount, double seconds) {
    checkDuration(seconds, "fill");
    Entry e;
    e.kind = Kind::Fill;
    // The node is stored beside the image because killAll matches entries by node, and begin and
    // apply dereference it for every kind.
    e.node = image.node();
    e.image = image;
    e.to = {targetAmount, 0, 0};
    e.duration = seconds;
    return add(std::move(e));
}

// --- lookups ---

std::size_t Tweens::indexOf(std::uint64_t id) const {
    // With ids 3, 5 and 9, looking up 5 gives index 1; looking up 4 also stops at 5, fails the
    // equality test and gives entries_.size(), the "not found" value. Id 0 is never found, as ids
    // start at 1.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, std::uint64_t v) { return e.id < v; });
    return it != entries_.end() && it->id == id ? static_cast<std::size_t>(it - entries_.begin())
                                                : entries_.size();
}

// Dead entries can stay in the list until the end of a tick but count as gone here. The pointer
// holds only until entries_ next changes, so it must not be kept.
Tweens::Entry* Tweens::find(TweenHandle h) {
    std::size_t i = indexOf(h.id);
    return i < entries_.size() && !entries_[i].dead ? &entries_[i] : nullptr;
}

const Tweens::Entry* Tweens::find(TweenHandle h) const {
    std::size_t i = indexOf(h.id);
    return i < entries_.size() && !entries_[i].dead ? &entries_[i] : nullptr;
}

bool Tweens::active(TweenHandle h) const {
    return find(h) != nullptr;
}

std::size_t Tweens::count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

bool Tweens::targetAlive(const Entry& e) const {
    return e.kind == Kind::Fill ? e.image.get() != nullptr : e.node.get() != nullptr;
}

// --- stepping ---

void Tweens::begin(Entry& e) {
    e.begun = true;
    // Dereferenced without a test: step and kill both check targetAlive before they get here.
    Node& n = *e.node.get();
    switch (e.kind) {
        case Kind::Move:
            e.from = n.position();
            break;
        case Kind::MoveLocal:
            e.from = n.localPosition();
            break;
        case Kind::MoveLocalY:
            e.from = {n.localPosition().y, 0, 0};
            break;
        case Kind::Scale:
            e.from = n.localScale();
            break;
        case Kind::ScaleX:
            e.from = {n.localScale().x, 0, 0};
            break;
        case Kind::Fill:
            e.from = {e.image.get()->fillAmount, 0, 0};
            break;
    }
}

// `k` is the eased fraction; 1 sets the target itself rather than a value rounded on the way.
void Tweens::apply(Entry& e, float k) {
    Node& n = *e.node.get();
    const bool end = k >= 1.f;
    const Vec3 v = end ? e.to : lerp(e.from, e.to, k);
    // For the one-value kinds: from 2 to 6 at k = 0.25 gives 3.
    const float x = end ? e.to.x : e.from.x + (e.to.x - e.from.x) * k;
    switch (e.kind) {
        case Kind::Move:
            n.setPosition(v);
            break;
        case Kind::MoveLocal:
            n.setLocalPosition(v);
            break;
        case Kind::MoveLocalY: {
            Vec3 p = n.localPosition();
            p.y = x;
            n.setLocalPosition(p);
            break;
        }
        case Kind::Scale:
            n.setLocalScale(v);
            break;
        case Kind::ScaleX: {
            Vec3 s = n.localScale();
            s.x = x;
            n.setLocalScale(s);
            break;
        }
        case Kind::Fill:
            e.image.get()->fillAmount = x;
            break;
    }
}

void Tweens::finish(std::size_t index) {
    Entry& e = entries_[index];
    // Marked before the action runs, so an action that kills its own tween finds it already ended
    // and cannot run a second time.
    e.dead = true;
    apply(e, 1.f);
    // The action may start tweens (growing entries_) or kill this one: keep nothing of `e`.
    auto action = std::move(e.done);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    e.done = nullptr;
    if (action) action();
}

void Tweens::step(std::size_t index, double dt) {
    Entry& e = entries_[index];
    if (!targetAlive(e)) {
        e.dead = true;
        e.done = nullptr;
        return;
    }
    if (!e.begun) {
        // With a delay of 0.2 and steps of 0.15, the first step leaves 0.05 and the second spends
        // that and carries 0.1 into the motion, so a delay does not round up to whole frames.
        if (e.delay - dt > kTimeSlack) {
            e.delay -= dt;
            return;
        }
        // The slack can let the delay exceed dt by a hair; the max keeps elapsed from going
        // negative.
        dt = std::max(0.0, dt - e.delay);
        e.delay = 0;
        begin(e);
    }
    e.elapsed += dt;
    // A zero duration always finishes here, so the division below never sees it.
    if (e.elapsed >= e.duration - kTimeSlack) {
        finish(index);
        return;
    }
    apply(e, easeValue(e.ease, static_cast<float>(e.elapsed / e.duration)));
}

void Tweens::tick(float dt) {
    ticking_ = true;
    const std::int64_t frame = clock_.frameCount();
    // Tweens started by completion actions during this pass join from the next frame on.
    const std::size_t n = entries_.size();
    // Indices below n stay valid through the pass: new tweens are appended, and kill and clear
    // only mark entries while ticking_ is set. step takes an index because a completion action may
    // reallocate the vector.
    for (std::size_t i = 0; i < n; ++i) {
        if (entries_[i].dead || entries_[i].bornFrame == frame) continue;
        step(i, dt);
    }
    ticking_ = false;
    // Removal waits until the loop is over and keeps the order, so ids still ascend.
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

// --- kills ---

void Tweens::kill(TweenHandle h, bool complete) {
    std::size_t i = indexOf(h.id);
    if (i >= entries_.size() || entries_[i].dead) return;
    Entry& e = entries_[i];
    // If the target is gone, even a completing kill falls through and drops the action without
    // running it.
    if (complete && targetAlive(e)) {
        if (!e.begun) begin(e);
        finish(i);
        return;
    }
    // Only marked, since erasing here would shift entries under a running tick; the next sweep in
    // tick removes it.
    e.dead = true;
    e.done = nullptr;
}

void Tweens::killAll(Node& node, bool complete) {
    const NodeId id = node.id();
    // Completion actions may start tweens or clear them all, which moves entries about: collect
    // the ids first, so exactly the tweens seen here are killed and each at most once.
    std::vector<std::uint64_t> ids;
    for (const auto& e : entries_)
        if (!e.dead && e.node.nodeId() == id) ids.push_back(e.id);
    // Each id is looked up again, so a tween already ended by an earlier action is passed over.
    for (std::uint64_t t : ids) kill({t}, complete);
}

void Tweens::clear() {
    // tick is still walking entries_ by index, so they are marked and left for its final sweep.
    // The action now running is safe from the reset, because finish moved it into a local first.
    if (ticking_) {
        for (auto& e : entries_) {
            e.dead = true;
            e.done = nullptr;
        }
        return;
    }
    entries_.clear();
}

} // namespace farm
