// The flying reward icon.
#include "core/RecieveCoin.h"

#include "core/Counters.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Sprite.h"
#include "platform/render/UiRect.h"

#include <stdexcept>

namespace farm {

// Flies a reward icon along a quadratic curve to its HUD counter and credits it on arrival.
// start() picks the target and picture and starts launch(), which after a delay lets update() move
// and starts speedUp(). Each frame update() resamples the curve into positionCoin, steps the icon
// towards the point at indexArrayCoin, and near the end calls land() and destroys the node. land()
// credits the manager and lowers the saved ledger together.
void sampleQuadratic(Vec3 p0, Vec3 p1, Vec3 p2, int count, std::vector<Vec3>& out) {
    if (count < 1)
        throw std::invalid_argument("a curve needs at least one point, got " + std::to_string(count));
    out.resize(static_cast<std::size_t>(count));
    // Starting at 1 leaves p0 out of the list. With count 4 the second point has t 0.5, so x
    // values 0, 10 and 0 for p0, p1 and p2 give 5 there.
    for (int k = 1; k <= count; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(count);
        const float u = 1 - t;
        out[static_cast<std::size_t>(k - 1)] = p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
    }
    // t = 1 gives p2 up to rounding of the zero terms; the landing tests compare with it.
    out.back() = p2;
}

// Takes one step towards the current point and moves the index on by at most one, once the mover
// is within `reach`. Step length left over at a point is not spent on the next one, so the spacing
// of the points caps the speed. The index stays on the last point.
void followCurve(Node& mover, const std::vector<Vec3>& points, int& index, float maxStep, float reach) {
    if (points.empty()) return;
    const int last = static_cast<int>(points.size()) - 1;
    if (index > last) index = last;
    if (index < 0) index = 0;
    const Vec3 to = points[static_cast<std::size_t>(index)];
    const Vec3 from = mover.position();
    const Vec3 d = to - from;
    const float dist = d.length();
    if (dist <= maxStep || dist == 0)
        mover.setPosition(to);
    else
        mover.setPosition(from + d * (maxStep / dist));
    if (index < last && (to - mover.position()).length() < reach) ++index;
}

// A node on a screen canvas is placed through the centre of its screen rectangle, so world objects
// can fly to it; other nodes give their own position.
Vec3 worldPositionOf(const Node& node, const Camera* camera) {
    const UiRect* rect = node.get<UiRect>();
    const Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas || canvas->mode != Canvas::Mode::Screen) return node.position();
    const RectF r = rect->screenRect(camera);
    const Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    if (camera) return camera->screenToWorld(centre);
    // With no camera, 100 reference units count as one world unit from the screen's middle: a
    // centre 200 to the right gives x 2.
    return {(centre.x - kReferenceWidth * 0.5f) / 100.f, (centre.y - kReferenceHeight * 0.5f) / 100.f, 0};
}

RecieveCoin::RecieveCoin(Engine& engine) : engine_(engine) {}

void RecieveCoin::start() {
    // Must come first, since id indexes both kTargets and the pictures below.
    if (id < 0 || id > 2)
        throw std::logic_error("a flying reward of kind " + std::to_string(id) +
                               " (0 experience, 1 coins, 2 diamonds)");
    const std::string* pictures[3] = {&exp, &coin, &money};
    Node* target = engine_.scene().find(kTargets[id]);
    if (!target)
        throw std::logic_error(std::string("the HUD has no \"") + kTargets[id] + "\" for a flying reward");
    pointerCoin.reset(target);

    Node* icon = Coin.get();
    if (Node* pic = icon ? icon->child(std::size_t{0}) : nullptr)
        if (auto* s = pic->get<Sprite>()) {
            s->picture = *pictures[id];
            s->sizeOverride = {0, 0};
        }
    positionCoin.reserve(static_cast<std::size_t>(numberPointsCoin));
    if (Label* l = NumberCoinText.get()) l->text = "x" + std::to_string(numberCoin);
    sample();
    startRoutine(launch());
    if (icon) icon->setActive(true);
}

// The curve starts at this node, not at the moving icon, and its end is recomputed because the
// target's world position changes with the camera. A missing control or target falls back to the
// start point.
void RecieveCoin::sample() {
    Node* target = pointerCoin.get();
    Node* control = (id == 2 ? pointerRight : pointerLeft).get();
    const Vec3 p0 = node().position();
    const Vec3 p2 = target ? worldPositionOf(*target, engine_.camera()) : p0;
    const Vec3 p1 = control ? control->position() : p0;
    sampleQuadratic(p0, p1, p2, numberPointsCoin, positionCoin);
}

Routine RecieveCoin::launch() {
    co_await wait(kLaunchDelay);
    isRun = true;
    // Started only after the delay, so waiting adds no speed.
    startRoutine(speedUp());
}

Routine RecieveCoin::speedUp() {
    // Ends with the node.
    for (;;) {
        co_await wait(kSpeedUpEvery);
        speed += kSpeedUpBy;
    }
}

void RecieveCoin::update(float dt) {
    if (!isRun) return;
    Node* icon = Coin.get();
    if (!icon) return;
    sample();
    followCurve(*icon, positionCoin, indexArrayCoin, speed * dt, kReach);
    // Tests the distance to the curve's end rather than the index. PointedCoin, set by land(),
    // keeps a further update from crediting the reward twice.
    if ((positionCoin.back() - icon->position()).length() < kReach && !PointedCoin) {
        land();
        engine_.scene().destroy(node());
    }
}

void RecieveCoin::land() {
    if (Node* target = pointerCoin.get())
        if (auto* anim = target->get<Animator>(); anim && anim->hasClip(kLandState)) anim->play(kLandState);
    // Without a manager nothing is credited, and the ledger keeps the amount.
    if (Manager* m = Manager::instance) {
        m->creditFromLedger(id, numberCoin);
        // Off the ledger in the same frame as the credit: one commit holds both or neither.
        if (numberCoin > 0) {
            PrefStore& store = engine_.store();
            const std::string key = keys::dangbay(id);
            // A ledger of 30 with 10 landing keeps its key at 20; when the last 20 land it reaches
            // 0 and the key is removed.
            if (addToCounter(store, key, -numberCoin) <= 0) store.remove(key);
        }
    }
    if (Node* icon = Coin.get()) icon->setActive(false);
    PointedCoin = true;
}

} // namespace farm
