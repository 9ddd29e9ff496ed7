// What the device tells about its user and storage: preferred language and the app's data folder.
#pragma once

#include <string>

namespace farm {

// The game picks its language and the place of its store at start-up, before a window exists;
// these are SDL's answers on every platform (Android's settings, the desktop's locale and XDG
// data folder). Called by the app's start-up code.
class SdlDevice {
public:
    // The first preferred language as a lower-case ISO 639 code ("vi", "en"), or `fallback`.
    static std::string preferredLanguage(const std::string& fallback = "en");
    // The folder the game may write its files to, ending with a separator (created when
    // missing); throws std::runtime_error when the system has none.
    static std::string prefPath(const std::string& organisation = "farm", const std::string& app = "farm");
    // The folder holding the executable (desktop builds find content/ from it); empty if unknown.
    static std::string basePath();
};

} // namespace farm
