// Font search: folders in order, preferred file names first, one error listing what is missing.
#include "platform/backend/sdl/FontLocator.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace farm {

namespace {

const char* roleName(FontRole role) {
    switch (role) {
        case FontRole::Regular:
            return "Noto Sans Regular";
        case FontRole::Bold:
            return "Noto Sans Bold";
        case FontRole::Emoji:
            return "Noto Color Emoji";
    }
    return "?";
}

const char* debianPackage(FontRole role) {
    return role == FontRole::Emoji ? "fonts-noto-color-emoji" : "fonts-noto-core";
}

// The error_code overload reports a missing or unreadable folder as false instead of throwing, so
// the search moves on to the next candidate.
bool isFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::string join(const std::vector<std::string>& parts, const char* sep) {
    std::string out;
    for (const auto& p : parts) {
        if (!out.empty()) out += sep;
        out += p;
    }
    return out;
}

} // namespace

FontLocator::FontLocator(std::string overrideDir)
    : FontLocator(std::move(overrideDir), platformDirectories()) {}

// The order of dirs_ is the search priority. An empty override and an unset or empty variable are
// left out, because an empty entry would make tryFind look in the root folder, as in
// "/NotoSans-Bold.ttf".
FontLocator::FontLocator(std::string overrideDir, std::vector<std::string> platformDirs) {
    if (!overrideDir.empty()) dirs_.push_back(std::move(overrideDir));
    if (const char* env = std::getenv("FARM_FONT_DIR"); env && *env) dirs_.emplace_back(env);
    for (auto& d : platformDirs) dirs_.push_back(std::move(d));
}

std::vector<std::string> FontLocator::platformDirectories() {
#if defined(__ANDROID__)
    return {"/system/fonts"};
#else
    std::vector<std::string> dirs = {
        "/usr/share/fonts/truetype/noto", // Debian, Ubuntu
        "/usr/share/fonts/opentype/noto",
        "/usr/share/fonts/noto",        // Arch
        "/usr/share/fonts/google-noto", // Fedora
        "/usr/share/fonts/google-noto-color-emoji-fonts",
        "/usr/share/fonts/truetype",
        "/usr/local/share/fonts",
    };
    // Without a home folder the entry is skipped, as it would otherwise become
    // "/.local/share/fonts".
    if (const char* home = std::getenv("HOME"); home && *home)
        dirs.push_back(std::string(home) + "/.local/share/fonts");
    return dirs;
#endif
}

std::vector<std::string> FontLocator::fileNames(FontRole role) {
    switch (role) {
        case FontRole::Regular:
            return {"NotoSans-Regular.ttf", "Roboto-Regular.ttf"};
        // Recent Android has only a variable Roboto-Regular.ttf; the drawer emboldens it itself.
        case FontRole::Bold:
            return {"NotoSans-Bold.ttf", "Roboto-Bold.ttf", "Roboto-Regular.ttf"};
        case FontRole::Emoji:
            return {"NotoColorEmoji.ttf", "NotoColorEmojiLegacy.ttf"};
    }
    return {};
}

// Folders are the outer loop, so an earlier folder wins even with a less preferred name:
// Roboto-Bold.ttf in the override folder is taken before NotoSans-Bold.ttf in a platform folder.
// Only files directly inside a folder count, not those in its subfolders. An empty result means
// not found, which find and locate turn into an exception.
std::string FontLocator::tryFind(FontRole role) const {
    for (const auto& dir : dirs_)
        for (const auto& name : fileNames(role)) {
            std::string path = dir + "/" + name;
            if (isFile(path)) return path;
        }
    return {};
}

// Expects at least one role. Each gets its own clause, while packages are listed once: with all
// three missing, Regular and Bold share fonts-noto-core, so the install command names two
// packages.
std::string FontLocator::missingMessage(const std::vector<FontRole>& missing) const {
    std::string msg;
    std::vector<std::string> packages;
    for (FontRole role : missing) {
        if (!msg.empty()) msg += "; ";
        msg += std::string("Font ") + roleName(role) + " not found (looked for " +
               join(fileNames(role), " or ") + ")";
        std::string pkg = debianPackage(role);
        bool seen = false;
        for (const auto& p : packages) seen = seen || p == pkg;
        if (!seen) packages.push_back(pkg);
    }
    msg += ". Folders searched: " + (dirs_.empty() ? std::string("(none)") : join(dirs_, ", ")) + ".";
    msg += " On Debian or Ubuntu install it with: apt-get install " + join(packages, " ") +
           "; or set FARM_FONT_DIR to a folder holding the file.";
    return msg;
}

std::string FontLocator::find(FontRole role) const {
    std::string path = tryFind(role);
    if (path.empty()) throw FontNotFoundError(missingMessage({role}));
    return path;
}

FontFiles FontLocator::locate() const {
    FontFiles files;
    files.regular = tryFind(FontRole::Regular);
    files.bold = tryFind(FontRole::Bold);
    files.emoji = tryFind(FontRole::Emoji);
    // All three lookups are done before anything is thrown, so the user can install everything in
    // one go.
    std::vector<FontRole> missing;
    if (files.regular.empty()) missing.push_back(FontRole::Regular);
    if (files.bold.empty()) missing.push_back(FontRole::Bold);
    if (files.emoji.empty()) missing.push_back(FontRole::Emoji);
    if (!missing.empty()) throw FontNotFoundError(missingMessage(missing));
    // Roboto-Regular.ttf is the last name accepted for Bold, so finding it there means no true
    // bold file turned up in the search. Only the file name is compared, whatever the folder:
    // "/system/fonts/Roboto-Regular.ttf" sets the flag and "/system/fonts/Roboto-Bold.ttf" does
    // not.
    files.syntheticBold = std::filesystem::path(files.bold).filename() == "Roboto-Regular.ttf";
    return files;
}

} // namespace farm
