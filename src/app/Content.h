// Where the game's content (art, later catalogues and texts) is found at run time.
#pragma once

#include <string>

namespace farm::content {

// The content folder: $FARM_CONTENT when set, else `content/` beside the executable (an installed
// or packaged game), else the source tree's content folder the build was made from.
std::string directory();
std::string artDirectory();

} // namespace farm::content
