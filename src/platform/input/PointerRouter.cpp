/*
 * Turns device pointer events into a single game pointer with hover, press, drag, click, wheel
 * zoom and two-finger pinch. handle() passes each event to down(), move() or up(), which share the
 * finger positions, one current press and the pinch flag. Hit testing asks the interface first and
 * the world second, then climbs from the node hit to the nearest one that wants the pointer.
 * Handlers run in the middle of these steps and can change the scene, so targets are fetched again
 * from references when needed.
 */
#include "platform/input/PointerRouter.h"

#include "platform/input/HitArea.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Renderable.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace farm {

namespace {

bool hasPointerComponent(const Node& n) {
    for (auto& c : n.components())
        if (c->enabled() && c->wantsPointer()) return true;
    return false;
}

// An image that is a raycast target blocks without handling anything, so a press on a plain panel
// does not fall through to the world behind it.
bool blocksPointer(const Node& n) {
    if (hasPointerComponent(n)) return true;
    for (auto& c : n.components())
        if (auto* img = componentAs<Image>(c.get()); img && img->enabled() && img->raycastTarget) return true;
    return false;
}

// The pointer components of a node, held safely: a handler may destroy nodes or add components.
std::vector<Ref<Component>> receivers(Node* n) {
    std::vector<Ref<Component>> out;
    if (!n) return out;
    for (auto& c : n->components())
        if (c->enabled() && c->wantsPointer()) out.emplace_back(c.get());
    return out;
}

// The receivers are fixed before the first call: a component added by a handler is not called, one
// that is gone is skipped, and a null node is a no-op.
template <class F> void deliver(Node* n, F&& call) {
    for (auto& r : receivers(n))
        if (auto* c = r.get()) call(*c);
}

float distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

Vec3 toWorld(const Camera* camera, Vec2 screen) {
    if (camera) return camera->screenToWorld(screen);
    // Without a camera the screen centre is the world origin at 100 points a unit: on a 1280 x 720
    // screen, (740, 360) becomes (1, 0).
    return {(screen.x - kReferenceWidth * 0.5f) / 100.f, (screen.y - kReferenceHeight * 0.5f) / 100.f, 0};
}

} // namespace

// Tests wantsDrag() alone, so the taker may sit on a different node from the one pointerTarget()
// finds.
Component* dragTakerFrom(Node* from) {
    for (Node* n = from; n; n = n->parent())
        for (auto& c : n->components())
            if (c->enabled() && c->wantsDrag()) return c.get();
    return nullptr;
}

Node* pointerTarget(Node* from) {
    for (Node* n = from; n; n = n->parent())
        if (hasPointerComponent(*n)) return n;
    return nullptr;
}

// Sends no up or exit events. A finger still down is forgotten: its later moves only hover and its
// release does nothing.
void PointerRouter::reset() {
    press_.reset();
    hover_ = {};
    fingers_.clear();
    pinching_ = false;
}

Vec3 PointerRouter::pointerWorldPosition(const Camera* camera) const {
    return toWorld(camera, position_);
}

float PointerRouter::pressWorldTravel() const {
    if (!press_) return 0;
    // Uses the scale recorded at the press, so zooming since does not alter the result: 30 points
    // at 60 per unit give 0.5. Without a positive scale the screen travel is returned as is.
    return press_->pixelsPerUnit > 0 ? press_->travel / press_->pixelsPerUnit : press_->travel;
}

void PointerRouter::stamp(PointerEvent& ev, const Press& p) {
    ev.pressTime = p.time;
    ev.dragged = p.dragged;
    ev.pressScreen = p.start;
    ev.travel = p.travel;
    ev.pressPixelsPerUnit = p.pixelsPerUnit;
}

PointerEvent PointerRouter::makeEvent(const Camera* camera, Vec2 screen, Vec2 previous) const {
    PointerEvent ev;
    ev.screen = screen;
    ev.world = toWorld(camera, screen);
    ev.screenDelta = {screen.x - previous.x, screen.y - previous.y};
    // Both points go through the camera as it is now, so worldDelta holds the pointer's movement
    // and none of the camera's.
    Vec3 before = toWorld(camera, previous);
    ev.worldDelta = {ev.world.x - before.x, ev.world.y - before.y, 0};
    if (press_) stamp(ev, *press_);
    return ev;
}

Node* PointerRouter::uiHit(Scene& scene, const Camera* camera, Vec2 screen) const {
    // Screen canvases draw above the world by order; inside a canvas later nodes draw on top.
    using Key = std::tuple<int, int, long>;
    Node* best = nullptr;
    Key bestKey{};
    long seq = 0;
    auto visit = [&](auto& self, Node& n, const Canvas* canvas, bool clipped) -> void {
        if (!n.activeSelf()) return;
        // Outside every canvas, a branch without one holds no interface element.
        if (!canvas && n.subtreeKindCount(kind::Canvas) == 0) return;
        // Counted before the children are visited, so on equal canvas order a child beats its
        // parent and a later sibling beats an earlier one.
        ++seq;
        if (auto* c = n.get<Canvas>(); c && c->enabled()) canvas = c;
        if (canvas) {
            if (auto* rect = n.get<UiRect>()) {
                Vec2 local;
                bool inside = rect->screenPointToLocal(screen, camera, local);
                // The clip covers this node and its whole branch. Both canvas and clipped are
                // passed by value, so siblings are unaffected.
                if (n.get<ClipRect>() && !inside) clipped = true;
                if (inside && !clipped && blocksPointer(n)) {
                    // Compared left to right: {1, 0, 5} on a screen canvas beats {0, 9, 40} on any
                    // other kind.
                    Key key{canvas->mode == Canvas::Mode::Screen ? 1 : 0, canvas->order, seq};
                    if (!best || key > bestKey) {
                        best = &n;
                        bestKey = key;
                    }
                }
            }
        }
        for (auto& child : n.children()) self(self, *child, canvas, clipped);
    };
    visit(visit, scene.root(), nullptr, false);
    return best;
}

Node* PointerRouter::worldHit(Scene& scene, const Camera* camera, Vec2 screen) const {
    Vec3 w = toWorld(camera, screen);
    using Key = std::tuple<int, int, long>;
    Node* best = nullptr;
    Key bestKey{};
    long seq = 0;
    auto visit = [&](auto& self, Node& n) -> void {
        // Branches without a HitArea are skipped whole, which leaves the relative order of seq
        // among the remaining nodes unchanged.
        if (!n.activeSelf() || n.subtreeKindCount(kind::HitArea) == 0) return;
        ++seq;
        if (auto* hit = n.get<HitArea>(); hit && hit->enabled() && hit->contains({w.x, w.y})) {
            auto [layer, order] = hit->sortKey();
            Key key{layer, order, seq};
            if (!best || key > bestKey) {
                best = &n;
                bestKey = key;
            }
        }
        for (auto& child : n.children()) self(self, *child);
    };
    visit(visit, scene.root());
    return best;
}

Node* PointerRouter::hitTest(Scene& scene, const Camera* camera, Vec2 screen, bool* overUi) const {
    if (Node* ui = uiHit(scene, camera, screen)) {
        if (overUi) *overUi = true;
        return ui;
    }
    if (overUi) *overUi = false;
    return worldHit(scene, camera, screen);
}

bool PointerRouter::isPointerOverUI(Scene& scene, const Camera* camera) const {
    return uiHit(scene, camera, position_) != nullptr;
}

void PointerRouter::handle(const InputEvent& e, Scene& scene, Camera* camera, double now) {
    switch (e.type) {
        case InputEvent::Type::PointerDown:
            down(e, scene, camera, now);
            break;
        case InputEvent::Type::PointerMove:
            move(e, scene, camera);
            break;
        case InputEvent::Type::PointerUp:
            up(e, scene, camera);
            break;
        case InputEvent::Type::Wheel:
            position_ = e.position;
            // Notches multiply: two zoom by the step squared, and a negative count zooms out by
            // the inverse.
            if (camera && !camera->locked && e.wheel != 0 && !uiHit(scene, camera, e.position))
                camera->zoomAt(std::pow(kWheelZoomStep, e.wheel), e.position);
            break;
        default:
            break;
    }
}

void PointerRouter::down(const InputEvent& e, Scene& scene, Camera* camera, double now) {
    // Recorded before counting, so the second finger is seen here; a repeated down of the same id
    // overwrites its entry and does not count twice.
    fingers_[e.pointerId] = e.position;
    if (fingers_.size() >= 2) {
        if (!pinching_) startPinch(scene, camera);
        return;
    }
    if (press_ || pinching_) return;
    position_ = e.position;
    bool overUi = false;
    Node* hit = hitTest(scene, camera, e.position, &overUi);
    Press p;
    p.pointerId = e.pointerId;
    p.start = p.last = e.position;
    p.time = now;
    if (camera) p.pixelsPerUnit = camera->pixelsPerUnit();
    p.world = !overUi;
    p.hit = hit;
    p.target = pointerTarget(hit);
    // Stored before makeEvent(), which copies the press details into the event only while press_
    // is set.
    press_ = p;
    PointerEvent ev = makeEvent(camera, e.position, e.position);
    // Hover goes first, so a finger landing on a new target raises enter before down.
    updateHover(scene, camera, ev);
    deliver(press_->target.get(), [&](Component& c) { c.onPointerDown(ev); });
}

void PointerRouter::move(const InputEvent& e, Scene& scene, Camera* camera) {
    if (auto it = fingers_.find(e.pointerId); it != fingers_.end()) it->second = e.position;
    if (pinching_) {
        // After one of two fingers lifts, the other neither zooms, pans nor hovers; the pinch
        // lasts until up() sees no finger left.
        if (fingers_.size() < 2) return;
        auto a = fingers_.begin()->second, b = std::next(fingers_.begin())->second;
        float d = distance(a, b);
        Vec2 mid{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
        // Zooms by the ratio to the previous distance: fingers going from 200 to 300 apart give
        // 1.5 around their midpoint.
        if (camera && !camera->locked && pinchDistance_ > 0 && d > 0 && !uiHit(scene, camera, mid))
            camera->zoomAt(d / pinchDistance_, mid);
        // Updated even when the zoom was barred, so leaving an interface element does not cause a
        // jump.
        pinchDistance_ = d;
        return;
    }
    if (press_ && e.pointerId != press_->pointerId) return;
    position_ = e.position;
    if (!press_) {
        updateHover(scene, camera, makeEvent(camera, e.position, e.position));
        return;
    }
    Vec2 previous = press_->last;
    // The farthest distance from the start, not the path length: 30 points out and back stays 30.
    press_->travel = std::max(press_->travel, distance(e.position, press_->start));
    if (!press_->dragged && distance(e.position, press_->start) > kDragThreshold) {
        press_->dragged = true;
        previous = press_->start; // the movement inside the threshold counts once dragging
    }
    press_->last = e.position;
    PointerEvent ev = makeEvent(camera, e.position, previous);
    updateHover(scene, camera, ev);
    // The hover handlers just ran and may have reset the router, so press_ is tested again.
    if (!press_ || !press_->dragged) return;
    // Asked at every drag event: a structure picked up by a long press takes the drags that follow.
    if (!press_->dragTaker) press_->dragTaker = dragTakerFrom(press_->hit.get());
    if (auto* taker = press_->dragTaker.get()) {
        taker->onPointerDrag(ev);
    } else if (press_->world && camera && !camera->locked) {
        float ppu = camera->pixelsPerUnit();
        // Negated so the world follows the pointer: 50 points to the right at 100 per unit moves
        // the camera 0.5 to the left.
        camera->pan({-ev.screenDelta.x / ppu, -ev.screenDelta.y / ppu});
    }
}

void PointerRouter::up(const InputEvent& e, Scene& scene, Camera* camera) {
    fingers_.erase(e.pointerId);
    if (pinching_) {
        if (fingers_.empty()) pinching_ = false;
        return;
    }
    if (!press_ || e.pointerId != press_->pointerId) return;
    position_ = e.position;
    press_->last = e.position;
    press_->travel = std::max(press_->travel, distance(e.position, press_->start));
    // A release that lands past the threshold without a move before it is a drag all the same.
    if (press_->travel > kDragThreshold) press_->dragged = true;
    endPress(scene, camera, true);
}

void PointerRouter::startPinch(Scene& scene, Camera* camera) {
    if (press_) {
        press_->dragged = true; // the first finger's press ends without a tap
        endPress(scene, camera, false);
    }
    pinching_ = true;
    auto a = fingers_.begin()->second, b = std::next(fingers_.begin())->second;
    pinchDistance_ = distance(a, b);
}

void PointerRouter::endPress(Scene& scene, const Camera* camera, bool allowClick) {
    Press p = *press_;
    // Cleared before any handler runs, so handlers already find no press in progress; the event is
    // stamped from the copy instead.
    press_.reset();
    PointerEvent ev;
    ev.screen = p.last;
    ev.world = toWorld(camera, p.last);
    stamp(ev, p);
    Node* target = p.target.get();
    deliver(target, [&](Component& c) { c.onPointerUp(ev); });
    // A taker on another node is not among the target's receivers and needs its own release; the
    // comparison keeps one on the target from hearing it twice.
    if (auto* taker = p.dragTaker.get(); taker && &taker->node() != target) taker->onPointerUp(ev);
    // Hit tested again after the up handlers, so a target they hid or covered gets no click.
    // Comparing targets rather than nodes hit lets a press and release on different children of
    // one button still count.
    if (allowClick && !p.dragged && target && pointerTarget(hitTest(scene, camera, p.last)) == target)
        deliver(target, [&](Component& c) { c.onPointerClick(ev); });
}

void PointerRouter::updateHover(Scene& scene, const Camera* camera, const PointerEvent& ev) {
    Node* now = pointerTarget(hitTest(scene, camera, ev.screen));
    Node* before = hover_.get();
    if (now == before) {
        deliver(now, [&](Component& c) { c.onPointerOver(ev); });
        return;
    }
    // Set before the handlers run, so the new target is already current when the old one hears its
    // exit.
    hover_ = now;
    deliver(before, [&](Component& c) { c.onPointerExit(ev); });
    deliver(now, [&](Component& c) { c.onPointerEnter(ev); });
}

} // namespace farm
