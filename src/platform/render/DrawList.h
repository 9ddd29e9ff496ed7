// The frame's drawing, as a flat list in draw order: what the window and a screenshot both draw.
#pragma once

#include "platform/scene/Types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace farm {

// The reference screen is 1280 x 720 units, origin bottom left, y up; the backend scales it into
// the 16:9 letterbox of the real window. Everything below is in reference units.
constexpr float kReferenceWidth = 1280.f;
constexpr float kReferenceHeight = 720.f;

struct RectF {
    float x = 0, y = 0, w = 0, h = 0; // (x, y) is the bottom-left corner
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr bool operator==(const RectF&) const = default;
};

enum class FillKind { None, Horizontal, Vertical, Radial };
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// One thing to draw. Kinds:
// - Picture: `picture` ("svg:name" or "emoji:🌽") stretched over `rect`, tinted, mirrored when
//   flipX/flipY, cut by a fill (Horizontal/Vertical keep the first `fillAmount` of the width or
//   height from the left or bottom, or from the right or top when `fillFromEnd`; Radial keeps a
//   clockwise sweep from 12 o'clock).
// - Text: `text` (UTF-8) laid out inside `rect` with font size, weight, alignment and wrapping,
//   coloured by `tint`. With `minFontSize` set, text wider than `rect` is drawn smaller, as far
//   as that size, to fit; only what still does not fit then wraps (when `wrap`).
// - Solid: a rectangle of `tint`.
// - Layer: the pictures of `layer` (still ground), drawn in their order; see DrawLayer.
// `clip`, when set, limits drawing to `clipRect` (scroll lists).
struct DrawLayer;
struct DrawItem {
    enum class Kind { Picture, Text, Solid, Layer };
    Kind kind = Kind::Picture;
    RectF rect;
    Color tint = Color::white();

    std::string picture;
    bool flipX = false;
    bool flipY = false;
    FillKind fill = FillKind::None;
    float fillAmount = 1;
    bool fillFromEnd = false;

    std::string text;
    float fontSize = 24;
    bool bold = false;
    HAlign halign = HAlign::Center;
    VAlign valign = VAlign::Middle;
    bool wrap = false;
    float minFontSize = 0; // 0: always drawn at fontSize
    // Drawn all in `tint`, emoji included (a label's outline); otherwise a text's emoji keep
    // their own colours.
    bool silhouette = false;

    bool clip = false;
    RectF clipRect;

    std::shared_ptr<const DrawLayer> layer;
};

// Pictures that stay put while the camera does (the ground and the bought land): the component
// that owns them makes them again only when the view or its contents change, and each time it
// does the layer gets a new `version`, unique in the run. The layers at the bottom of a frame are
// drawn by the backend into one image it keeps, and that image is drawn again while the versions
// stay the same (see SdlDrawer), so a still farm pays one copy for its whole ground.
struct DrawLayer {
    std::uint64_t version = 0;
    std::vector<DrawItem> items;
    // A version no layer had before.
    static std::uint64_t nextVersion();
};

struct DrawList {
    Color clearColor = Color::rgb(120, 190, 90);
    // What the bars beside the 16:9 view show on a screen of another shape: `barsPicture`
    // covering each bar (cropped to it, never stretched) and tinted by `barsTint`; black without
    // one. Nothing of the view is ever drawn there.
    std::string barsPicture;
    Color barsTint = Color::white();
    std::vector<DrawItem> items;
    // Pictures to make ready at these sizes without drawing them, so that the frame that first
    // shows them does not pay for rasterising them (a crop's next stage, say).
    std::vector<DrawItem> warm;
    // Pictures just outside the view at the size they would be drawn (the ground a pan is about
    // to show): the backend keeps them ready, so bringing them into view costs no rasterising.
    std::vector<DrawItem> nearby;
    void clear() {
        items.clear();
        warm.clear();
        nearby.clear();
    }
};

} // namespace farm
