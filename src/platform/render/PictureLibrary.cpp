// Native sizes of pictures, read from the SVG files' root elements.
#include "platform/render/PictureLibrary.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace farm {

PictureLibrary::Parsed PictureLibrary::parse(std::string_view id) {
    // The length test turns a bare prefix into Kind::None. The returned name is a view into `id`,
    // so it must not outlive the caller's string.
    if (id.starts_with("svg:") && id.size() > 4) return {Kind::Svg, id.substr(4)};
    if (id.starts_with("emoji:") && id.size() > 6) return {Kind::Emoji, id.substr(6)};
    return {};
}

PictureLibrary& PictureLibrary::instance() {
    static PictureLibrary lib;
    return lib;
}

void PictureLibrary::setArtDirectory(std::string dir) {
    artDir_ = std::move(dir);
    // Remembered sizes, failed lookups included, belong to the old directory and would otherwise
    // hide the new files.
    sizes_.clear();
}

std::string PictureLibrary::svgPath(std::string_view name) const {
    return artDir_ + "/" + std::string(name) + ".svg";
}

namespace {

bool attribute(const std::string& tag, const char* name, float& out) {
    // The leading space keeps "width=" from matching the tail of a longer name such as
    // "stroke-width=".
    std::string key = std::string(" ") + name + "=";
    auto pos = tag.find(key);
    if (pos == std::string::npos) return false;
    pos += key.size();
    if (pos >= tag.size() || (tag[pos] != '"' && tag[pos] != '\'')) return false;
    char* end = nullptr;
    out = std::strtof(tag.c_str() + pos + 1, &end);
    // strtof stops at the first character that is not part of a number, so "200px" reads as 200;
    // with no number at all `end` stays at the start and the attribute is refused.
    return end != tag.c_str() + pos + 1 && out > 0;
}

} // namespace

bool PictureLibrary::svgSize(const std::string& text, Vec2& out) {
    auto start = text.find("<svg");
    if (start == std::string::npos) return false;
    auto end = text.find('>', start);
    if (end == std::string::npos) return false;
    std::string tag = text.substr(start, end - start);
    // Attributes may stand on lines of their own, while attribute() looks for a plain space before
    // the name.
    for (char& c : tag)
        if (c == '\n' || c == '\t' || c == '\r') c = ' ';
    return attribute(tag, "width", out.x) && attribute(tag, "height", out.y);
}

Vec2 PictureLibrary::nativeSize(std::string_view id) {
    Parsed p = parse(id);
    if (p.kind == Kind::Emoji) return {kEmojiSize, kEmojiSize};
    if (p.kind != Kind::Svg) return {};
    auto it = sizes_.find(id);
    if (it != sizes_.end()) return it->second;
    Vec2 size{};
    std::ifstream in(svgPath(p.name), std::ios::binary);
    if (in) {
        std::ostringstream ss;
        ss << in.rdbuf();
        // A tag with a width but no height has already written out.x, so both are reset to keep
        // "unknown" at {0, 0}.
        if (!svgSize(ss.str(), size)) size = {};
    }
    // Failures are stored too: a missing file is tried once, then answered from the map until
    // setArtDirectory clears it.
    sizes_.emplace(std::string(id), size);
    return size;
}

} // namespace farm
