// Interface canvases: over the screen (reference units) or inside the world (scaled under a node).
#pragma once

#include "platform/scene/Component.h"

#include <string>

namespace farm {

class Scene;
class Node;

// Marks the root of an interface tree. A screen canvas sits at the centre of the 1280 x 720
// reference screen and everything under it is positioned in reference units; canvases draw above
// the world in `order`. A world canvas is an ordinary node of the world (typically scaled 0.01 so
// 100 interface units make one world unit) whose elements draw among the sprites with the
// canvas's `layer` and `order`.
class Canvas : public Component {
public:
    using KindOwner = Canvas;
    static constexpr std::uint32_t kKind = kind::Canvas;
    Canvas() { addKind(kKind); }
    enum class Mode { Screen, World };
    Mode mode = Mode::Screen;
    int order = 0;
    std::string layer = "Default";
    // A nested canvas that draws whole: the clip rectangles of the nodes above it (a scroll
    // list's viewport) do not cut what is under it. For pointers and markers that sit on an
    // element of a list but must show beyond it; it changes drawing only, not which presses the
    // elements under it take.
    bool escapesClip = false;

    // A screen canvas node at the scene root, with its full-screen rectangle.
    static Node& createScreen(Scene& scene, std::string name, int order);
    // A world canvas under `parent`, scaled so `unitsPerWorldUnit` interface units are one world unit.
    static Node& createWorld(Scene& scene, std::string name, Node* parent, float unitsPerWorldUnit = 100.f,
                             std::string layer = "Default", int order = 0);
};

} // namespace farm
