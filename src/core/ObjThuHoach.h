// The harvest flight: a harvested crop hops three times and flies to the warehouse button.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace farm {

class Engine;

// The component of the "hieuUngThuHoach" template, created by Manager::sinhHieuUngThuHoach where a
// crop was harvested (the stock is already counted; this only shows it going). `obj` follows a
// quadratic curve per hop: hop 0 to `pos1` at speed 8, hop 1 to `pos2` at 4 with the
// "thuHoachVp" wobble, hop 2 to `pos3` at 6 after a 0.1 s pause, then, with the wobble stopped
// and after another pause, hop 3 at 8 to the warehouse button "btnKho", where the effect
// removes itself and a "+1" ("thuHoachCong" on the HUD) rises from the button for a moment. Every hop's curve
// starts at the effect's own origin; each waypoint is destroyed once passed.
//
// Children of the template, in order:
//   0 `obj`            the picture (a Sprite) with an Animator holding "thuHoachVp"
//   1 `pos1`, 2 `pos2`, 3 `pos3`                       the waypoints
//   4 `pointerRight1`, 5 `pointerRight2`, 6 `pointerRight3`  the control points of hops 0 to 2
//                                                      (hop 3 keeps the third)
class ObjThuHoach : public Component {
public:
    explicit ObjThuHoach(Engine& engine);

    static constexpr const char* kWobble = "thuHoachVp";
    static constexpr const char* kWarehouse = "btnKho";
    static constexpr double kPause = 0.1;
    // The "+1" where the harvest lands: its name, text, rise (reference units) and life.
    static constexpr const char* kLandedLabel = "thuHoachCong";
    static constexpr const char* kLandedText = "+1";
    static constexpr float kLandedRise = 60;
    static constexpr double kLandedSeconds = 0.9;
    static constexpr float kReach = 0.1f;
    // Distance at which `obj` counts as standing on a waypoint: the last curve point is the
    // waypoint itself, so only the rounding of the node's local-world round trip is left.
    static constexpr float kOnPoint = 1e-4f;

    NodeRef obj;
    NodeRef pos1, pos2, pos3;
    Vec2 target;
    bool checkMove = false;
    int numberPointsCoin = 15;
    std::vector<Vec3> positionCoin;
    int indexArrayCoin = 0;
    NodeRef pointerRight1, pointerRight2, pointerRight3;
    NodeRef pointerRight;
    float speed = 8;
    int move = 0;
    float size = 1;

    // Throws std::logic_error when the screen has no warehouse button to fly to.
    void start() override;
    void update(float dt) override;

private:
    void sample();
    void showLanded();
    bool standsOnTarget() const;
    void aimAt(const NodeRef& waypoint);
    void playWobble();
    Routine pause();
    Routine grow();

    Engine& engine_;
};

} // namespace farm
