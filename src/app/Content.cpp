#include "app/Content.h"

#include "platform/backend/sdl/SdlDevice.h"

#include <cstdlib>
#include <filesystem>

namespace farm::content {

std::string directory() {
    namespace fs = std::filesystem;
    if (const char* env = std::getenv("FARM_CONTENT"); env && *env) return env;
    std::string base = SdlDevice::basePath();
    if (!base.empty() && fs::is_directory(fs::path(base) / "content" / "art"))
        return (fs::path(base) / "content").string();
    return FARM_CONTENT_DIR;
}

std::string artDirectory() {
    return (std::filesystem::path(directory()) / "art").string();
}

} // namespace farm::content
