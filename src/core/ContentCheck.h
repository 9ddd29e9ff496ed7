// The expectations the game places on its content as a whole, and the `farm --check-content` run.
#pragma once

#include "core/Catalogues.h"
#include "core/NoticeTexts.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace farm {

// Levels whose unlocks the level-up panel shows (mangLenCap[1..27]); above it the list stays empty.
inline constexpr int kLastLevelWithPictures = 27;
// The product index ranges of the order board's factory hint: type t makes products
// kFactoryProductStart[t] to kFactoryProductStart[t + 1] - 1.
inline constexpr int kFactoryProductStart[15] = {0, 5, 10, 16, 24, 28, 33, 39, 44, 51, 57, 61, 64, 68, 71};

// Every problem found, one line each ("DataVatNuoi 1: feeds on crop 3; the tutorial feeds it crop 1"),
// or none. The loader has already checked types, ranges and indexes; this checks what the game
// relies on: the tutorial's records, the factory hint ranges, the level-up pictures, the daily
// tables, the balance rules of docs/content.md. With `artDir` set, every svg picture must exist there.
std::vector<std::string> checkContent(const Catalogues& c, const std::string& artDir = "");

// A content folder's catalogues and notice texts, loaded and checked.
struct ContentReport {
    Catalogues catalogues;
    NoticeTexts notices;
    // One line each: the loader's error (then nothing further is checked), else the problems of
    // checkContent and of the notices. Empty when the game may be built on this content.
    std::vector<std::string> problems;
    bool loaded = false; // the catalogues loaded, so `problems` holds everything found
    // What a sound folder holds: "content OK: 20 crops, ..." and any lines a caller adds.
    std::vector<std::string> summary;
};

// Loads content from `contentDir` (catalogues/, texts/notices.json) and checks it (checkContent
// with art/, and every shown notice number having both texts).
ContentReport checkContentFolder(const std::string& contentDir);

// Reports as `farm --check-content` does: the problems and their count to `err`, else the summary
// to `out`. Returns 0 when there is no problem, else 1.
int printContentReport(const ContentReport& report, const std::string& contentDir, std::ostream& out,
                       std::ostream& err);

// checkContentFolder, then printContentReport.
int runContentCheck(const std::string& contentDir, std::ostream& out, std::ostream& err);

} // namespace farm
