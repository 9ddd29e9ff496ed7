// The frame the crop and tree timer panels share: a world canvas with the name, the fill bar, the
// time and a close button, and the supply icons the tools are dragged from.
#pragma once

#include <functional>
#include <string>

namespace farm {

class Image;
class Label;
class Node;
class Scene;
struct PointerEvent;

// What buildTimerPanelFrame made, for the panel's builder to wire to its component.
struct TimerPanelFrame {
    Node& root; // a world canvas named `name`, scaled to nothing until the panel opens
    Label& name;
    Label& time;
    Image& fill;
};

// Makes, at the top of `root` (a world canvas of `name`, 440 x 300 reference units):
//   "panel"           the frame: "txtName", "bar" (child "imgFill", the horizontal fill), "txtTime",
//                     "btnClose" (84 units, running `close`)
// The supplies hang below it (addSupplyIcon).
TimerPanelFrame buildTimerPanelFrame(Scene& scene, const std::string& name, std::function<void()> close);

// A supply icon under the frame, `x` from the middle: "bg" (the glow), "icon" showing `picture`,
// the count `countName` on its corner (returned), and the grip the tool is dragged from, whose
// begin, drag and end run the given actions.
Label& addSupplyIcon(Node& root, const char* nodeName, const char* countName, const std::string& picture,
                     float x, std::function<void(const PointerEvent&)> begin,
                     std::function<void(const PointerEvent&)> drag, std::function<void()> end);

} // namespace farm
