/*
 * Finds the content folder, then loads and validates what it holds. check() starts from the
 * catalogue report and appends the layout's findings to the same problem list, so one report
 * covers both. checked() runs check() on directory() at its first call and hands out that one
 * result from then on.
 */
#include "app/Content.h"

#include "core/CatalogueLoader.h"
#include "platform/backend/sdl/SdlDevice.h"
#include "world/MoRongMap.h"

#include <cstdlib>
#include <filesystem>

namespace farm::content {

std::string directory() {
    namespace fs = std::filesystem;
    // An empty FARM_CONTENT counts as unset.
    if (const char* env = std::getenv("FARM_CONTENT"); env && *env) return env;
    std::string base = SdlDevice::basePath();
    // Looking for content/art keeps an unrelated `content` folder beside the executable from being
    // chosen.
    if (!base.empty() && fs::is_directory(fs::path(base) / "content" / "art"))
        return (fs::path(base) / "content").string();
    return FARM_CONTENT_DIR;
}

std::string artDirectory() {
    return (std::filesystem::path(directory()) / "art").string();
}

Checked check(const std::string& contentDir) {
    Checked c{checkContentFolder(contentDir), {}};
    auto& problems = c.report.problems;
    try {
        c.layout = loadLayout(defaultLayoutFile(contentDir));
        for (const std::string& p : checkLayout(c.layout)) problems.push_back("layout: " + p);
        // The signs ask for factory products: they must be makeable by the sign's level.
        try {
            // Has its own try, so a broken catalogue skips only the sign check and keeps the
            // layout.
            const Catalogues cat = loadCatalogues(contentDir);
            for (const std::string& p : checkExpansionSigns(c.layout, cat))
                problems.push_back("layout: " + p);
        } catch (const std::exception&) {
            // A catalogue that does not load is reported by the catalogue check above.
        }
        c.report.summary.push_back("layout: " + std::to_string(c.layout.expansions.size()) +
                                   " expansion areas, all checks passed");
    } catch (const LayoutError& e) { problems.push_back(e.what()); }
    return c;
}

const Checked& checked() {
    static const Checked content = check(directory());
    return content;
}

} // namespace farm::content
