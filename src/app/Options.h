// The command line of the `farm` program.
#pragma once

#include "platform/ads/StandInPolicy.h"

#include <optional>
#include <string>

namespace farm {

// What `farm --help` lists. Parsing reports the first bad argument in `error`.
struct AppOptions {
    bool help = false;
    bool headless = false;
    std::string scenario;
    std::string store; // empty: the platform's per-user folder
    // Runner runs (--scenario, --screenshot): the store's files may take at most this many bytes,
    // as on a disk that small (0: no limit).
    long long diskLimit = 0;
    std::string lang; // "vi", "en" or empty for the device language
    bool fresh = false;
    int windowW = 1280, windowH = 720;
    bool fullscreen = false;
    bool demo = false;         // run the engine's demo scene instead of the farm
    bool checkContent = false; // load and check every content file, then exit
    std::string screenshot;    // write a PNG after the start and `frames` frames, then exit
    int frames = 1;
    int quitAfter = 0; // window runs: close after this many frames (0: when the player does)
    // The rewarded video's ad unit id, a setting of the publisher's account; empty fails every load.
    std::string adUnitId = defaultAdUnitId();
    // How the offline video stand-in answers (--video, repeatable).
    ads::StandInPolicy video;
    std::string error;

    static AppOptions parse(int argc, char** argv);
    static std::string usage();
    // The build's ad unit id (the CMake setting FARM_REWARDED_AD_UNIT).
    static std::string defaultAdUnitId();
};

} // namespace farm
