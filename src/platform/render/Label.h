// A line or paragraph of interface text inside its element's rectangle.
#pragma once

#include "platform/render/Renderable.h"

namespace farm {

// Text of panels and the HUD. Needs a UiRect on the same node for its box; alignment and wrapping
// work inside that box. Font size is in the canvas's units (reference pixels on a screen canvas).
class Label : public Renderable {
public:
    using KindOwner = Label;
    static constexpr std::uint32_t kKind = kind::Label;
    Label() { addKind(kKind); }
    explicit Label(std::string t, float size = 28) : text(std::move(t)), fontSize(size) { addKind(kKind); }

    std::string text;
    float fontSize = 28;
    Color color = Color::rgb(60, 40, 20);
    HAlign halign = HAlign::Center;
    VAlign valign = VAlign::Middle;
    bool wrap = false;
    bool bold = false;
    // Above 0, a text wider than its box is drawn smaller, down to this size, so that it fits;
    // what does not fit even then wraps when `wrap` is on (names of goods on small cards).
    float minFontSize = 0;
    // A rim of this colour around the letters (none while transparent), `outlineWidth` canvas
    // units wide: captions over the farm stay readable on grass, signs and crops alike.
    Color outline = Color::rgb(0, 0, 0, 0);
    float outlineWidth = 2;

    void collect(DrawCollector& out) override;
};

} // namespace farm
