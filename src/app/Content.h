// Where the game's content is found at run time, and that content loaded and checked.
#pragma once

#include "core/ContentCheck.h"
#include "world/FarmLayout.h"

#include <string>

namespace farm::content {

// The content folder: $FARM_CONTENT when set, else `content/` beside the executable (an installed
// or packaged game), else the source tree's content folder the build was made from.
std::string directory();
std::string artDirectory();

// The content the farm is built on, loaded and checked as `farm --check-content` checks it: the
// catalogues and notice texts (checkContentFolder), then the farm layout (loadLayout, checkLayout).
struct Checked {
    // Every problem one line each, the layout's too ("layout: ..." or the loader's error naming
    // layout/farm.json), and the summary lines of sound content.
    ContentReport report;
    FarmLayout layout;
};
Checked check(const std::string& contentDir);

// check(directory()), made once per process: every start of the game, and every restart of a
// scenario, builds its farm on these tables, so nothing is read again or left unchecked.
const Checked& checked();

} // namespace farm::content
