// Picture ids ("svg:name", "emoji:🌽") and their native sizes, known without a display.
#pragma once

#include "platform/scene/Types.h"

#include <map>
#include <string>
#include <string_view>

namespace farm {

// A picture is named by an id: "svg:plot_soil" is content/art/plot_soil.svg, "emoji:🌽" a glyph
// of the colour emoji font. Layout needs native sizes before anything is drawn (and in headless
// runs nothing is), so the library reads the width and height from the SVG's root element itself;
// emoji are 72 x 72 units. One library serves the process; the app points it at content/art.
class PictureLibrary {
public:
    static constexpr float kEmojiSize = 72.f;
    // 100 picture units make one world unit, as for the art's 200 x 100 ground diamond.
    static constexpr float kUnitsPerWorldUnit = 100.f;

    enum class Kind { None, Svg, Emoji };
    struct Parsed {
        Kind kind = Kind::None;
        std::string_view name; // file stem or UTF-8 glyph
    };
    static Parsed parse(std::string_view id);

    static PictureLibrary& instance();
    void setArtDirectory(std::string dir);
    const std::string& artDirectory() const { return artDir_; }
    std::string svgPath(std::string_view name) const;

    // Native size in picture units; {0, 0} for an id that names nothing.
    Vec2 nativeSize(std::string_view id);
    bool exists(std::string_view id) { return nativeSize(id).x > 0; }

    // Reads the width and height attributes of an SVG document's root element.
    static bool svgSize(const std::string& svgText, Vec2& out);

private:
    std::string artDir_;
    std::map<std::string, Vec2, std::less<>> sizes_;
};

} // namespace farm
