// Finds the Noto Sans and Noto Color Emoji font files the SDL front end draws text and emoji with.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace farm {

enum class FontRole { Regular, Bold, Emoji };

// The three font files the drawer opens. `syntheticBold` is set when no bold face was found and
// the regular file stands in for it (Android builds whose only UI face is a variable Roboto).
struct FontFiles {
    std::string regular;
    std::string bold;
    std::string emoji;
    bool syntheticBold = false;
};

// Thrown when a font file is nowhere in the search list; the message names the files looked for,
// every folder searched and the Debian package that ships them.
class FontNotFoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The game ships no fonts of its own: it uses the system's Noto faces (Debian's fonts-noto-core
// and fonts-noto-color-emoji, Android's /system/fonts). The window and the screenshot renderer ask
// this class for the files at start-up, so a missing font is one clear error at launch instead of
// blank labels later. Folders are searched in order: the constructor's override folder, then
// $FARM_FONT_DIR, then the platform's font folders; in each folder the preferred file name first.
class FontLocator {
public:
    // `overrideDir` (may be empty) is searched before $FARM_FONT_DIR and the platform folders.
    explicit FontLocator(std::string overrideDir = {});
    // Searches `overrideDir`, $FARM_FONT_DIR and then exactly `platformDirs` (tests, packaged builds).
    FontLocator(std::string overrideDir, std::vector<std::string> platformDirs);

    // The platform's own font folders, in search order.
    static std::vector<std::string> platformDirectories();
    // File names accepted for a role, preferred first.
    static std::vector<std::string> fileNames(FontRole role);

    // Every folder searched, in order (override, $FARM_FONT_DIR, platform).
    const std::vector<std::string>& directories() const { return dirs_; }

    // The path of the font for `role`; throws FontNotFoundError when there is none.
    std::string find(FontRole role) const;
    // All three fonts; one FontNotFoundError naming every missing file when any is absent.
    FontFiles locate() const;

private:
    std::string tryFind(FontRole role) const;
    std::string missingMessage(const std::vector<FontRole>& missing) const;

    std::vector<std::string> dirs_;
};

} // namespace farm
