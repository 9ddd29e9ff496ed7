// Locale and folders from SDL.
#include "platform/backend/sdl/SdlDevice.h"

#include <SDL.h>

#include <cctype>
#include <stdexcept>

namespace farm {

std::string SdlDevice::preferredLanguage(const std::string& fallback) {
    std::string lang;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL lists locales in order of preference and ends the array with a null language, so the
        // first usable entry wins.
        for (SDL_Locale* l = locales; l->language; ++l) {
            lang = l->language;
            // "C" and "POSIX" say no language was chosen.
            if (!lang.empty() && lang != "C" && lang != "POSIX") break;
            // Without this, a list holding only "C" would give "c" instead of the fallback.
            lang.clear();
        }
        SDL_free(locales);
    }
    // The cast matters because tolower is undefined for negative chars; the fallback is returned
    // with its case unchanged.
    for (char& c : lang) c = char(std::tolower(static_cast<unsigned char>(c)));
    return lang.empty() ? fallback : lang;
}

std::string SdlDevice::prefPath(const std::string& organisation, const std::string& app) {
    char* p = SDL_GetPrefPath(organisation.c_str(), app.c_str());
    if (!p) throw std::runtime_error(std::string("no folder to keep the game's data in: ") + SDL_GetError());
    std::string path(p);
    // SDL allocated this buffer, so it is freed once copied.
    SDL_free(p);
    return path;
}

std::string SdlDevice::basePath() {
    char* p = SDL_GetBasePath();
    // Checked first, since building a std::string from null is undefined.
    if (!p) return {};
    std::string path(p);
    SDL_free(p);
    return path;
}

} // namespace farm
