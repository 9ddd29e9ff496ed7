// Reads the content files under content/catalogues/ into Catalogues, checking every field.
#pragma once

#include "core/Catalogues.h"

#include <map>
#include <string>
#include <vector>

namespace farm {

// The text of each content file, by its name relative to the content folder
// ("catalogues/DataNongSan.json"). The game reads the texts through the platform's asset access
// (packaged assets on Android); tools and tests read them from a folder.
using CatalogueSources = std::map<std::string, std::string>;

// The names of every file the loader reads, relative to the content folder.
const std::vector<std::string>& catalogueFiles();

// Reads every file of catalogueFiles() from `contentDir`; a missing or unreadable file is a
// ContentError naming it.
CatalogueSources readCatalogueSources(const std::string& contentDir);

// Parses and validates the sources: types, ranges, unknown fields, empty tables and every index
// that one table holds into another. Throws ContentError on the first problem, naming the file,
// the JSON path and the reason. The expectations that the game places on the data as a whole are
// checkContent's.
Catalogues parseCatalogues(const CatalogueSources& sources);

// readCatalogueSources + parseCatalogues.
Catalogues loadCatalogues(const std::string& contentDir);

} // namespace farm
