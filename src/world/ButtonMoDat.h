// The function button: its side panel with the new-plot button and the rearrange-mode button.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <array>
#include <string>

namespace farm {

class Engine;
class Scene;

// On the HUD's "btnFunction" (the tutorial points at it at step 9). Its child 0 "dialog" is the
// side panel beside it, opened by stretching it across over 0.5 s: child 1 "btnMuaDat" makes a new crop
// plot already picked up for placing, child 2 "btnMoveAll" enters rearrange mode, where every
// tap on a structure picks it up, until the done button `tick` is pressed with nothing lifted;
// while that mode is on, a hint at the top of the screen says so.
class ButtonMoDat : public Component {
public:
    static ButtonMoDat* instance;
    static constexpr double kSlideTime = 0.5;
    // The side panel's size, and the children the game addresses below it (the tutorial points
    // at the new-plot button).
    static constexpr Vec2 kMenuSize = {360, 140};
    static constexpr const char* kBuyPlot = "1";
    static constexpr const char* kRearrange = "btnMoveAll";
    static constexpr std::array<const char*, 2> kChildren = {kBuyPlot, "2"};
    // Rearrange mode's hint, "hintSapXep" on the done button's canvas, shown while the mode is on.
    static constexpr const char* kHint = "hintSapXep";
    static constexpr const char* kHintVi = "Chạm vào một công trình để dời nó đi";
    static constexpr const char* kHintEn = "Tap a building to move it";

    explicit ButtonMoDat(Engine& engine) : engine_(engine) {}

    NodeRef dialog;
    bool click = false;
    std::string odat = "odat";
    NodeRef obj;
    std::string move = "svg:icon_arrange";
    NodeRef tick;
    NodeRef hint;

    void Click();
    void btnMoDat();
    void btnMoveALl();
    // The done button's part for rearrange mode: leaves it when no structure is being moved.
    void tatTrongCay();

    void awake() override { instance = this; }
    void start() override;
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    Engine& engine_;
};

// Whether a structure of that name stands on the farm (or is being placed). Object names join a
// catalogue index and a count with no separator, so type 1's eleventh factory and type 11's
// first are both "nhamay110"; a purchase whose name is taken is refused with notice kNameTaken.
bool structureNameTaken(Scene& scene, const std::string& name);
inline constexpr int kNameTaken = 14;

// Puts ButtonMoDat on `btnFunction` (whose child 0 "dialog" is the side panel with child 1
// "btnMuaDat"), adds the rearrange button as the panel's child 2 and wires the three buttons and
// the done button `tick`. The done button is moved out of "GUI2" onto its own screen canvas
// "GUITick" (same place on screen), since rearrange mode shrinks "GUI2" to nothing.
void setupButtonMoDat(Engine& engine, Node& btnFunction, Node& tick);

} // namespace farm
