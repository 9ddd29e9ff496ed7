// A line or paragraph of interface text inside its element's rectangle.
#pragma once

#include "platform/render/Renderable.h"

namespace farm {

// Text of panels and the HUD. Needs a UiRect on the same node for its box; alignment and wrapping
// work inside that box. Font size is in the canvas's units (reference pixels on a screen canvas).
class Label : public Renderable {
public:
    Label() = default;
    explicit Label(std::string t, float size = 28) : text(std::move(t)), fontSize(size) {}

    std::string text;
    float fontSize = 28;
    Color color = Color::rgb(60, 40, 20);
    HAlign halign = HAlign::Center;
    VAlign valign = VAlign::Middle;
    bool wrap = false;
    bool bold = false;

    void collect(DrawCollector& out) override;
};

} // namespace farm
