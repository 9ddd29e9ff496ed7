// farmgen: writes a saved farm of N structures that the game opens with `farm --store PATH`.
#include "FarmGenerator.h"

#include "platform/store/SqliteStore.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

// Turns the command line into one generate call and reports through the exit status: 0 when every
// structure stands on free land, 1 when the farm was written but did not fit, 2 for bad arguments.
// Arguments are checked before the old save is removed, so a usage error leaves it untouched.
const char* kUsage =
    "usage: farmgen --out PATH [--structures N | --most] [--at YYYY-MM-DDTHH:MM:SS] [--content DIR]\n"
    "  Writes a saved farm (a SQLite store) of N structures: 60% crop plots, 15% pens and beehives,\n"
    "  10% fruit trees, 10% factories with full queues, 5% decorations, on free land with every\n"
    "  expansion bought. --most: the most that fit (searched; takes a minute). --at: the moment the\n"
    "  timers were saved (default: now). Open it with: farm --store PATH\n";

} // namespace

int main(int argc, char** argv) {
    using namespace farm;
    std::string out, content = FARM_CONTENT_DIR, at;
    int n = 1000;
    bool most = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Advances the loop's own i, so an option's value is not read as the next option.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << a << " needs a value\n" << kUsage;
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--out")
            out = value();
        else if (a == "--structures")
            n = std::atoi(value().c_str());
        else if (a == "--most")
            most = true;
        else if (a == "--at")
            at = value();
        else if (a == "--content")
            content = value();
        else if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            std::cerr << "unknown argument " << a << "\n" << kUsage;
            return 2;
        }
    }
    // atoi gives 0 for text that is not a number, so that ends here too, even with --most.
    if (out.empty() || n < 6) {
        std::cerr << kUsage;
        return 2;
    }
    LocalDateTime moment = SystemDeviceClock().now();
    if (!at.empty() && !LocalDateTime::parse(at, moment)) {
        std::cerr << "--at: not a moment: " << at << "\n";
        return 2;
    }
    if (most) {
        // Replaces any --structures count, whichever option came first.
        n = farmgen::mostThatFit(content, moment);
        std::cout << "the most that fit: " << n << " structures\n";
    }
    std::error_code ec;
    // SQLite's write-ahead log and shared-memory files belong to the old database and must go with
    // it. With ec, a file that does not exist throws nothing.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(out + suffix, ec);
    auto store = SqliteStore::open(out);
    const farmgen::Result r = farmgen::generate(content, farmgen::Mix::ofStructures(n), moment, *store);
    store->close();
    const farmgen::Mix& m = r.mix;
    // The total can differ from N, as each kind is rounded: 6 gives 6 plots, 1 pen, 1 tree, 1
    // factory and 0 decorations, 9 in all.
    std::cout << out << ": " << m.total() << " structures (" << m.plots << " plots, " << m.pens << " pens, "
              << m.trees << " trees, " << m.factories << " factories, " << m.decorations << " decorations), "
              << r.keys << " keys, saved at " << moment.toString() << "\n";
    // The store is already written and stays on disk.
    if (!r.fits) {
        std::cerr << "farmgen: only " << r.structuresOnLand << " structures fit on free land\n";
        return 1;
    }
    return 0;
}
