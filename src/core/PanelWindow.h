// The window every large panel of the farm is built in: a dimmed screen, the wooden frame and its
// ribbon with the title.
#pragma once

#include "platform/scene/Types.h"

#include <string>

namespace farm {

class Label;
class Node;

// What buildPanelWindow made, for the panel's builder to fill.
struct PanelWindow {
    Node& root;     // the panel's own screen canvas, stretched over the screen
    Node& backdrop; // the dimmed screen behind the frame
    Node& frame;    // the wooden frame, centred
    Label& title;
};

// Makes, under `gui`:
//   `name`          a screen canvas stretched over the screen (the panel's component goes here)
//     0 "Backdrop"  the dimmed screen, which keeps presses off the farm behind
//     1 "Frame"     the wooden frame of `frameSize`, centred
//       0 "Header"  the ribbon of `headerWidth` across its top, 0 "Text" the bold title
// The title shrinks to fit its ribbon in either language.
PanelWindow buildPanelWindow(Node& gui, const std::string& name, Vec2 frameSize, float headerWidth,
                             const std::string& title, int backdropAlpha = 140);

} // namespace farm
