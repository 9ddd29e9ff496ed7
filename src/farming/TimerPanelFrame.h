// The frame the crop and tree timer panels share: a world canvas with the name, the fill bar, the
// time and a close button, and the supply icons the tools are dragged from.
#pragma once

#include "platform/scene/Types.h"

#include <functional>
#include <string>

namespace farm {

class Image;
class Label;
class Node;
class Scene;
struct PointerEvent;

// The children of the frame the game addresses, as paths below the panel's root.
namespace timerpanel {
inline constexpr const char* kFrame = "panel";
inline constexpr const char* kName = "panel/txtName";
inline constexpr const char* kFill = "panel/bar/imgFill";
inline constexpr const char* kTime = "panel/txtTime";
inline constexpr const char* kClose = "panel/btnClose";
} // namespace timerpanel

// The frame and a supply's tile, and the whole panel: the frame and two supplies in a row.
inline constexpr Vec2 kFrameSize = {320, 150};
inline constexpr float kSupplySize = 100;
inline constexpr Vec2 kTimerPanelSize = {kFrameSize.x + 2 * (10 + kSupplySize), kFrameSize.y};

// What buildTimerPanelFrame made, for the panel's builder to wire to its component.
struct TimerPanelFrame {
    Node& root; // a world canvas named `name`, scaled to nothing until the panel opens
    Label& name;
    Label& time;
    Image& fill;
};

// Makes, at the top of `root` (a world canvas of `name`, kTimerPanelSize reference units, one
// reference unit on the screen per unit at every zoom while it is open: PanelAtPoint):
//   "panel"           the frame, a column: "txtName", "bar" (child "imgFill", the horizontal fill),
//                     "txtTime"; and "btnClose" (an 84-unit touch area in its corner, running `close`)
// The supplies follow it in the row (addSupplyIcon), then arrangeTimerPanel lines them up.
TimerPanelFrame buildTimerPanelFrame(Scene& scene, const std::string& name, std::function<void()> close);

// A supply's tile after the frame: "bg" (the glow), "icon" showing `picture`, the count
// `countName` on its corner (returned), and the grip the tool is dragged from, whose begin, drag
// and end run the given actions.
Label& addSupplyIcon(Node& root, const char* nodeName, const char* countName, const std::string& picture,
                     std::function<void(const PointerEvent&)> begin,
                     std::function<void(const PointerEvent&)> drag, std::function<void()> end);

// Lines the frame and the supplies up in their row.
void arrangeTimerPanel(Node& root);

} // namespace farm
