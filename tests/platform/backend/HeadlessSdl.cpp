// Headless SDL for the whole test binary, and the shared scratch art folder.
#include "HeadlessSdl.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace farm::test {

namespace {

// Before any test touches SDL: no display and no sound card needed, whatever the machine has.
const bool kHeadless = [] {
    // Runs during static initialisation, before main(). The last argument overwrites a driver
    // already set in the environment.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}();

void write(const std::filesystem::path& path, const char* text) {
    std::ofstream out(path);
    out << text;
}

} // namespace

const std::string& artDirectory() {
    // A function-local static, so the folder is built on the first call and later calls return the
    // same string.
    static const std::string dir = [] {
        namespace fs = std::filesystem;
        const fs::path root = fs::temp_directory_path() / ("farm-backend-art-" + std::to_string(::getpid()));
        // A leftover folder from an earlier process with the same id must go first: copy_file
        // throws when its target already exists.
        fs::remove_all(root);
        fs::create_directories(root);
        for (const auto& e : fs::directory_iterator(fs::path(FARM_CONTENT_DIR) / "art"))
            if (e.path().extension() == ".svg") fs::copy_file(e.path(), root / e.path().filename());
        // Written after the copies, so a fixture replaces an art file of the same name.
        write(root / "square.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <rect width="100" height="100" fill="#ffffff"/>
</svg>
)");
        write(root / "quarters.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <rect x="0" y="0" width="50" height="50" fill="#ff0000"/>
  <rect x="50" y="0" width="50" height="50" fill="#0000ff"/>
  <rect x="0" y="50" width="50" height="50" fill="#00ff00"/>
  <rect x="50" y="50" width="50" height="50" fill="#ffffff"/>
</svg>
)");
        return root.string();
    }();
    return dir;
}

// The limit is inclusive and alpha counts too: with tolerance 8, channels 148 and 156 match while
// 148 and 157 do not.
bool nearWithin(Pixel a, Pixel b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

std::string describe(Pixel p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ", " +
           std::to_string(p.a) + ")";
}

} // namespace farm::test
