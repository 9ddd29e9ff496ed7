// Fuzz target: the command line of `farm`. The input is the arguments, separated by NUL bytes.
// Parsing never faults; options it accepts are in their ranges (a window of at least 160 x 90, no
// negative frame counts or disk limits, the stand-in's times finite and within an hour), and an
// error names what was wrong.
#include "FuzzFarm.h"

#include "app/Options.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace farm;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words = {"farm"};
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (!word.empty()) words.push_back(word);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const AppOptions o = AppOptions::parse(static_cast<int>(words.size()), argv.data());
    if (!o.error.empty()) return 0;
    if (o.windowW < 160 || o.windowH < 90)
        fuzz::fault("a window of " + std::to_string(o.windowW) + "x" + std::to_string(o.windowH));
    if (o.frames < 0 || o.quitAfter < 0 || o.diskLimit < 0) fuzz::fault("a negative count");
    if (o.diskLimit > 0 && o.scenario.empty() && o.screenshot.empty())
        fuzz::fault("a disk limit without a runner run");
    if (o.lang != "" && o.lang != "vi" && o.lang != "en") fuzz::fault("the language '" + o.lang + "'");
    const ads::StandInPolicy& v = o.video;
    if (!std::isfinite(v.fillDelay) || v.fillDelay < 0 || v.fillDelay > 3600 ||
        !std::isfinite(v.videoSeconds) || v.videoSeconds <= 0 || v.videoSeconds > 3600 || v.failFirst < 0)
        fuzz::fault("a video setting out of range");
    return 0;
}
