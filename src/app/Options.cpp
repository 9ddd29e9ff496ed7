// Command-line parsing.
#include "app/Options.h"

#include <charconv>
#include <cstring>

namespace farm {

namespace {
// Accepts only text that is a number from first to last character: "12" passes, while "12px" stops
// short of the end, "" and "+5" are no number to from_chars, and a value too large for T sets ec.
// `out` keeps its old value when from_chars fails, but "12px" has already written 12 by the time
// false is returned.
template <class T> bool toInt(const char* s, T& out) {
    auto end = s + std::strlen(s);
    auto [p, ec] = std::from_chars(s, end, out);
    return ec == std::errc{} && p == end;
}
} // namespace

std::string AppOptions::defaultAdUnitId() {
    return FARM_REWARDED_AD_UNIT;
}

std::string AppOptions::usage() {
    // The adjacent literals join at compile time, so FARM_REWARDED_AD_UNIT has to be a string
    // literal for the ad unit line to build.
    return "usage: farm [options]\n"
           "  --lang vi|en          language of the texts (default: the device language)\n"
           "  --store PATH          the saved game (default: the per-user folder of the game)\n"
           "  --fresh               start a new game: delete every saved key first\n"
           "  --window WxH          window size in pixels (default 1280x720)\n"
           "  --fullscreen          fill the screen\n"
           "  --screenshot FILE     write a PNG of the screen after the start and --frames frames, then "
           "exit\n"
           "  --frames N            frames to run before --screenshot (default 1)\n"
           "  --quit-after N        close the window by itself after N frames and print the frame times\n"
           "  --headless            no window (with --scenario or --screenshot)\n"
           "  --scenario FILE       play a scenario script and exit with its status (see docs/scenarios.md)\n"
           "  --disk-limit BYTES    with --scenario or --screenshot: the store's files may take at most\n"
           "                        BYTES together, as on a disk that small (commits fail past it)\n"
           "  --ad-unit-id ID       the rewarded video's ad unit id (default \"" FARM_REWARDED_AD_UNIT "\";\n"
           "                        empty: every video fails to load)\n"
           "  --video SETTING       how the offline video stand-in answers, repeatable: fill[:SECONDS],\n"
           "                        no-fill[:SECONDS], fail-first:N, never, offline,\n"
           "                        order:rewarded-closed|closed-rewarded|rewarded-twice, length:SECONDS,\n"
           "                        worker:on|off (reports from a worker thread)\n"
           "  --demo                the engine's demo scene instead of the farm\n"
           "  --check-content       load and check every content file, then exit (status 1 on a problem)\n"
           "  --help                this list\n";
}

// Reads the arguments from left to right and stops at the first error, keeping what was set before
// it, so callers look at `error` before using the rest. A repeated option overwrites its earlier
// value, except --video, which builds on it. --help does not end the loop: a bad argument after it
// still sets `error`.
AppOptions AppOptions::parse(int argc, char** argv) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the option's value and moves `i` past it, so the loop does
        // not read it again as an option. At the end of the line it sets `error` and returns null,
        // which each caller tests before using the value.
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                o.error = a + " needs " + what;
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fresh") {
            o.fresh = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--check-content") {
            o.checkContent = true;
        } else if (a == "--scenario") {
            if (auto v = value("a file")) o.scenario = v;
        } else if (a == "--store") {
            if (auto v = value("a path")) o.store = v;
        } else if (a == "--disk-limit") {
            // Testing `v` first keeps the "needs a number of bytes" error when the value is
            // missing. Zero is refused because a limit of 0 stands for no limit.
            if (auto v = value("a number of bytes"); v && (!toInt(v, o.diskLimit) || o.diskLimit < 1))
                o.error = "--disk-limit takes a whole number of bytes, not '" + std::string(v) + "'";
        } else if (a == "--ad-unit-id") {
            if (auto v = value("an id")) o.adUnitId = v;
        } else if (a == "--video") {
            // Each --video changes the policy left by the ones before it; the returned text is
            // empty when the setting was accepted.
            if (auto v = value("a setting"))
                if (std::string why = ads::applyPolicyText(o.video, v); !why.empty())
                    o.error = "--video '" + std::string(v) + "': " + why;
        } else if (a == "--screenshot") {
            if (auto v = value("a file")) o.screenshot = v;
        } else if (a == "--lang") {
            if (auto v = value("vi or en")) {
                o.lang = v;
                if (o.lang != "vi" && o.lang != "en") o.error = "--lang takes vi or en, not '" + o.lang + "'";
            }
        } else if (a == "--frames") {
            // Zero is allowed here: the picture is then taken right after the start.
            if (auto v = value("a number"); v && (!toInt(v, o.frames) || o.frames < 0))
                o.error = "--frames takes a whole number, not '" + std::string(v) + "'";
        } else if (a == "--quit-after") {
            // Starts at 1, since 0 in quitAfter means the window stays open until the player
            // closes it.
            if (auto v = value("a number"); v && (!toInt(v, o.quitAfter) || o.quitAfter < 1))
                o.error = "--quit-after takes a whole number of frames, not '" + std::string(v) + "'";
        } else if (a == "--window") {
            if (auto v = value("WxH")) {
                std::string s = v;
                auto x = s.find('x');
                // For "1280x720" the x is at 4, giving "1280" and "720". Only the first x splits,
                // so "10x20x30" leaves "20x30", which toInt refuses.
                if (x == std::string::npos || !toInt(s.substr(0, x).c_str(), o.windowW) ||
                    !toInt(s.substr(x + 1).c_str(), o.windowH) || o.windowW < 160 || o.windowH < 90)
                    o.error = "--window takes WxH of at least 160x90, not '" + s + "'";
            }
        } else {
            o.error = "unknown option '" + a + "'";
        }
        if (!o.error.empty()) break;
    }
    // Checked after the loop because the options may come in either order: --disk-limit can stand
    // before the --scenario it needs. An earlier error is kept.
    if (o.error.empty() && o.diskLimit > 0 && o.scenario.empty() && o.screenshot.empty())
        o.error = "--disk-limit works only with --scenario or --screenshot";
    return o;
}

} // namespace farm
