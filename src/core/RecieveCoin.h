// The flying reward icon: experience, coins or diamonds travel to their HUD counter and are
// credited when they land.
#pragma once

#include "platform/render/Label.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace farm {

class Camera;
class Engine;

// Fills `out` with the `count` points B(k / count), k = 1..count, of the quadratic Bezier curve
// from p0 through the control point p1 to p2; the last point is exactly p2. `out` keeps its
// storage, so sampling every frame allocates nothing once it has the right size. Throws
// std::invalid_argument for a count below 1.
void sampleQuadratic(Vec3 p0, Vec3 p1, Vec3 p2, int count, std::vector<Vec3>& out);

// One frame of following sampled points: moves `mover` (world position) straight towards point
// `index` by at most `maxStep`, then, when it is closer than `reach` to that point and the point
// is not the last, advances `index`.
void followCurve(Node& mover, const std::vector<Vec3>& points, int& index, float maxStep, float reach);

// Where a flying effect aims for a node: the world point under the centre of its rectangle when
// the node is an element of a screen canvas (the HUD is drawn over the world, so its own
// position is in reference units), and the node's world position otherwise. Without a camera the
// view is taken as centred on the origin at 100 reference units per world unit.
Vec3 worldPositionOf(const Node& node, const Camera* camera);

// The component of the "iconFly" template. A reward is not in the balance while it flies: the
// manager's IconFlyExp / IconFlyCoin / IconFlyDiamond create the template where it was earned and
// set `id` and `numberCoin`; half a second later `Coin` starts along a quadratic curve from the
// template's origin through a control point to the HUD counter of its kind, speeding up as it
// goes, and on landing it punches the counter's icon, credits the amount through the manager and
// the whole effect goes. The curve is sampled again every frame, so it follows the HUD when the
// camera moves. While it flies its amount is held in the saved ledger of rewards in flight
// ("dangbay..." keys, added by the manager at launch, taken off here at landing), so an icon that
// never lands (the game closed or killed) is credited at the next start instead of being lost.
//
// Children of the template, in order:
//   0 `Coin`          the moving icon: child 0 its picture (a Sprite), child 1 a world canvas
//                     holding the amount label `NumberCoinText`
//   1 `pointerRight`  control point of the diamond flight
//   2 `pointerLeft`   control point of the experience and coin flights
class RecieveCoin : public Component {
public:
    explicit RecieveCoin(Engine& engine);

    // Names of the HUD elements each kind flies to (kinds 0, 1, 2).
    static constexpr const char* kTargets[3] = {"imgExp", "imgCoin", "imgDiamond"};
    // The state played on the target's Animator when a reward lands.
    static constexpr const char* kLandState = "imgExp";
    static constexpr double kLaunchDelay = 0.5;
    static constexpr double kSpeedUpEvery = 0.3;
    static constexpr float kSpeedUpBy = 2;
    // Distance at which a curve point counts as reached.
    static constexpr float kReach = 0.1f;

    bool isRun = false;
    bool PointedCoin = false;
    int indexArrayCoin = 0;
    int numberPointsCoin = 15;
    float speed = 2;
    std::vector<Vec3> positionCoin;
    NodeRef pointerCoin;
    int numberCoin = 0;
    // 0 experience, 1 coins, 2 diamonds.
    int id = 0;
    NodeRef Coin;
    Ref<Label> NumberCoinText;
    NodeRef pointerRight, pointerLeft;
    std::string exp, coin, money, vp;

    // Throws std::logic_error for a kind other than 0, 1, 2 or a farm screen without the HUD
    // element of the kind: both are faults of the game, not of play.
    void start() override;
    void update(float dt) override;

private:
    void sample();
    Routine launch();
    Routine speedUp();
    void land();

    Engine& engine_;
};

} // namespace farm
