// Tweens: timed, eased moves of a node's position or scale and of an image's fill.
#pragma once

#include "platform/anim/Ease.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Types.h"
#include "platform/time/FrameClock.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace farm {

class Image;
class Node;
class Tweens;

// Names a started tween so its starter can kill it later. Stays safe to use after the tween ended:
// killing or configuring an ended tween does nothing.
struct TweenHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TweenHandle&) const = default;
};

// What Tweens::move and its siblings return, so options read like a sentence:
// `tweens.moveLocalY(icon, 2, 0.5).delay(0.2).ease(Ease::InOutSine).onComplete([] { ... })`.
// It only names the tween, so it can be kept or dropped freely; options given after the tween
// ended are ignored, and a delay given after the tween began has no effect.
class Tween {
public:
    Tween& delay(double seconds);
    Tween& ease(Ease ease);
    // Runs once when the tween lands on its target (or is killed with `complete`), never when its
    // node was destroyed first. It may start tweens and destroy nodes, this tween's own included.
    Tween& onComplete(std::function<void()> action);

    TweenHandle handle() const { return handle_; }
    operator TweenHandle() const { return handle_; } // NOLINT: a tween is used where a handle is

private:
    friend class Tweens;
    Tween(Tweens& owner, TweenHandle h) : owner_(&owner), handle_(h) {}
    Tweens* owner_;
    TweenHandle handle_;
};

// The engine owns one and ticks it once per frame, after the routines, with the frame's game time.
// Movements of flying icons, panel slides and button pops are tweens started by game code. Each
// tween reads its start value when it begins (after its delay), so a node that was moved while
// the tween waited starts from where it really is, and its last frame sets the target exactly.
// Tweens hold their node through a Ref: one whose node is destroyed ends silently. Tweens advance
// in start order, so two tweens on the same value resolve the same way every run. A tween started
// during a frame's routines does not count that frame's time, which passed before it existed.
class Tweens {
public:
    explicit Tweens(const FrameClock& clock) : clock_(clock) {}
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // World position.
    Tween move(Node& node, Vec3 target, double seconds);
    Tween moveLocal(Node& node, Vec3 target, double seconds);
    // Local y only; x and z stay free for other movers.
    Tween moveLocalY(Node& node, float targetY, double seconds);
    Tween scale(Node& node, Vec3 target, double seconds);
    // The same factor on every axis.
    Tween scale(Node& node, float target, double seconds);
    // Local x scale only (a negative target mirrors the node).
    Tween scaleX(Node& node, float targetX, double seconds);
    // The image's fillAmount; the tween ends with the image's node.
    Tween fill(Image& image, float targetAmount, double seconds);

    // Ends the tween where it is, or first sets its target and runs its completion action.
    void kill(TweenHandle h, bool complete = false);
    // Kills every tween of the node (fill tweens of images on it included).
    void killAll(Node& node, bool complete = false);
    // Drops every tween without completion actions; the engine calls it before replacing the
    // scene, whose nodes the tweens refer to.
    void clear();

    // Running or still waiting for its delay.
    bool active(TweenHandle h) const;
    std::size_t count() const;

    // Advances every tween by `dt` seconds of game time.
    void tick(float dt);

private:
    friend class Tween;
    enum class Kind { Move, MoveLocal, MoveLocalY, Scale, ScaleX, Fill };
    struct Entry {
        std::uint64_t id = 0;
        Kind kind = Kind::Move;
        NodeRef node;     // the moved node, or the image's node for a fill
        Ref<Image> image; // fill tweens only
        Vec3 from, to;    // one-value kinds use x
        double delay = 0;
        double duration = 0;
        double elapsed = 0;
        Ease ease = Ease::Default;
        std::function<void()> done;
        std::int64_t bornFrame = 0;
        bool begun = false;
        bool dead = false;
    };

    Tween add(Entry e);
    Entry* find(TweenHandle h);
    const Entry* find(TweenHandle h) const;
    std::size_t indexOf(std::uint64_t id) const;
    bool targetAlive(const Entry& e) const;
    void begin(Entry& e);
    void apply(Entry& e, float k);
    void finish(std::size_t index);
    void step(std::size_t index, double dt);

    const FrameClock& clock_;
    std::vector<Entry> entries_; // in start order, so ids ascend
    std::uint64_t nextId_ = 1;
    bool ticking_ = false;
};

} // namespace farm
