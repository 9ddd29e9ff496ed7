// The harvest flight.
#include "core/ObjThuHoach.h"

#include "core/RecieveCoin.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Tweens.h"
#include "platform/engine/Engine.h"
#include "platform/render/Label.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <stdexcept>
#include <string>

namespace farm {

ObjThuHoach::ObjThuHoach(Engine& engine) : engine_(engine) {}

// Refuses to begin without the warehouse, the end of the last leg. The first leg is then set up in
// the order each later leg also uses: target, control point, sample.
void ObjThuHoach::start() {
    if (!engine_.scene().find(kWarehouse))
        throw std::logic_error(std::string("the HUD has no \"") + kWarehouse + "\" for the harvest flight");
    positionCoin.reserve(static_cast<std::size_t>(numberPointsCoin));
    aimAt(pos1);
    pointerRight = pointerRight1;
    sample();
}

void ObjThuHoach::aimAt(const NodeRef& waypoint) {
    // A template without the waypoint lands where it stands.
    const Node* w = waypoint.get();
    const Vec3 p = w ? w->position() : node().position();
    target = {p.x, p.y};
}

// Needs target and pointerRight set for the new leg. Without a control point the start stands in
// for it, which makes the quadratic curve a straight line. The index goes back to 0 so that the
// new curve is followed from its beginning.
void ObjThuHoach::sample() {
    const Vec3 p0 = node().position();
    const Node* control = pointerRight.get();
    const Vec3 p1 = control ? control->position() : p0;
    sampleQuadratic(p0, p1, {target.x, target.y, p0.z}, numberPointsCoin, positionCoin);
    indexArrayCoin = 0;
}

void ObjThuHoach::showLanded() {
    Scene& scene = engine_.scene();
    Node* kho = scene.find(kWarehouse);
    Node* hud = kho ? kho->parent() : nullptr;
    // The label is only decoration, so without a parent or a UiRect the landing goes on without
    // it.
    if (!hud || !kho->get<UiRect>()) return;
    // On the HUD over the warehouse button, so it reads above the farm and the button alike.
    Node& n = scene.create(kLandedLabel, hud);
    // Over the middle of the button's top edge (its pivot may be any corner).
    const RectF r = kho->get<UiRect>()->localRect();
    const Vec3 p = kho->localPosition();
    // For a button 120 wide, a pivot on the left edge (r.x 0) gives p.x + 60, and a centred pivot
    // (r.x -60) gives p.x: the middle both times.
    const Vec3 at{p.x + r.x + r.w * 0.5f, p.y + r.y + r.h, p.z};
    n.add<UiRect>().sizeDelta = {120, 56};
    n.setLocalPosition({at.x, at.y, at.z});
    auto& label = n.add<Label>(kLandedText, 40.f);
    label.bold = true;
    label.color = Color::rgb(255, 250, 235);
    label.outline = Color::rgb(60, 110, 30, 235);
    engine_.tweens().moveLocalY(n, at.y + kLandedRise, kLandedSeconds).ease(Ease::OutQuad);
    scene.destroy(n, kLandedSeconds);
}

// Needs both the last sample and a position close to the target, measured without z. The size is
// cast to int before the subtraction, so an empty curve gives -1 and never matches.
bool ObjThuHoach::standsOnTarget() const {
    const Node* o = obj.get();
    if (!o || indexArrayCoin != static_cast<int>(positionCoin.size()) - 1) return false;
    const Vec3 p = o->position();
    return (Vec2{p.x, p.y} - target).length() <= kOnPoint;
}

void ObjThuHoach::playWobble() {
    if (Node* o = obj.get())
        if (auto* anim = o->get<Animator>(); anim && anim->hasClip(kWobble)) anim->play(kWobble);
}

// While checkMove is set, update returns at once, so the flight halts and no leg can change.
Routine ObjThuHoach::pause() {
    checkMove = true;
    co_await wait(kPause);
    checkMove = false;
}

// Adds 0.01 every 0.05 seconds: growing from 0.5 to 1 takes about 50 steps, or 2.5 seconds. The
// object is looked up again after each wait, because it may have been destroyed meanwhile.
Routine ObjThuHoach::grow() {
    do {
        size += 0.01f;
        co_await wait(0.05);
        if (Node* o = obj.get()) o->setLocalScale({size, size, 1});
    } while (obj.get() && obj.get()->localScale().x < 1);
}

// move counts the finished legs: 0 to 2 end at pos1, pos2 and pos3, and 3 is the flight to the
// warehouse. Each change of leg happens once, on the frame the object stands on its target.
void ObjThuHoach::update(float dt) {
    Node* o = obj.get();
    if (checkMove || !o) return;
    followCurve(*o, positionCoin, indexArrayCoin, speed * dt, kReach);
    Scene& scene = engine_.scene();
    auto passed = [&](NodeRef& waypoint) {
        if (Node* w = waypoint.get()) scene.destroy(*w);
    };
    switch (move) {
        case 0:
            if (!standsOnTarget()) return;
            playWobble();
            speed = 4;
            aimAt(pos2);
            pointerRight = pointerRight2;
            sample();
            // The waypoint can go now: aimAt copied its coordinates, and the new leg heads for
            // pos2.
            passed(pos1);
            move = 1;
            return;
        case 1:
            if (!standsOnTarget()) return;
            playWobble();
            speed = 6;
            aimAt(pos3);
            pointerRight = pointerRight3;
            startRoutine(pause());
            sample();
            passed(pos2);
            move = 2;
            return;
        case 2: {
            if (!standsOnTarget()) return;
            if (auto* anim = o->get<Animator>()) anim->stop();
            startRoutine(pause());
            speed = 8;
            Node* kho = scene.find(kWarehouse);
            // The warehouse belongs to the HUD, so its place is converted through the camera. This
            // is done once, so the last leg does not follow later camera moves.
            const Vec3 k = kho ? worldPositionOf(*kho, engine_.camera()) : node().position();
            target = {k.x, k.y};
            startRoutine(grow());
            sample();
            passed(pos3);
            move = 3;
            return;
        }
        default:
            // The last leg ends within kReach of the curve's final point and does not use
            // standsOnTarget.
            if ((positionCoin.back() - o->position()).length() < kReach) {
                // The label hangs under the HUD and not under this node, so it outlives the flight
                // destroyed next.
                showLanded();
                scene.destroy(node());
            }
            return;
    }
}

} // namespace farm
