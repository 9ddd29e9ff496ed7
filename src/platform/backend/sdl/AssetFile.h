// Reads a whole file through SDL_RWops, so the same call reads Android's packaged assets.
#pragma once

#include <optional>
#include <string>

namespace farm {

// Art and font files are read whole (SVGs are small; fonts are opened from memory at several
// sizes). On Android a relative path names a file inside the APK's assets, which only SDL_RWops
// can open, so every file the front end loads goes through here.
class AssetFile {
public:
    // The file's bytes, or nothing when it can't be opened or read.
    static std::optional<std::string> read(const std::string& path);
};

} // namespace farm
