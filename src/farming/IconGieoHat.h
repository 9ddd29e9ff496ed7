// The seed icon "GieoHat": the crop seed the player drags across the plots while sowing.
#pragma once

#include "platform/scene/Component.h"

#include <optional>

namespace farm {

class Engine;
class Node;
class Scene;

// On the world canvas "GieoHat", shown in sowing mode ("move" 2) over the plot that opened the
// seed picker. A press on it picks it up: it follows the pointer (keeping where it was gripped)
// until the press ends. While it is carried it lets the pointer through, so the plot under the
// finger gets the hover of the press and sows: the finger decides, never the icon's size, so a
// sweep plants exactly the plots it touches.
//   GieoHat
//     0 "bg"      Image, the bubble behind the seed
//     1 "icon"    Image, the chosen crop, at its native size
//     2 "txtDem"  Label, the sowing counter
class IconGieoHat : public Component {
public:
    static constexpr const char* kName = "GieoHat";

    explicit IconGieoHat(Engine& engine) : engine_(engine) {}

    bool carried() const { return carried_; }
    // While carried: the plot the finger passed last, where the icon settles when it is put down.
    void restOver(Vec3 anchor) { rest_ = anchor; }
    // Puts the icon down, over the last plot the finger passed if it passed one.
    void drop();

    bool wantsPointer() const override { return !carried_; }
    bool wantsDrag() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void update(float dt) override;

private:
    Engine& engine_;
    bool carried_ = false;
    Vec3 grab_{};
    std::optional<Vec3> rest_;
};

// Builds the hidden seed icon at the scene root, drawn on the "canvas" layer above the farm.
Node& buildIconGieoHat(Engine& engine, Scene& scene);

} // namespace farm
