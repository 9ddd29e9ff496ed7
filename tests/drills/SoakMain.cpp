// farm_soak: plays random seeds of the soak (tools/soak.sh), or replays a script it wrote.
//   farm_soak --seed N [--seeds COUNT] [--actions N] [--longest-wait SECONDS] [--summary FILE]
//             [--no-shorten] [--print]
//   farm_soak --script FILE
// A failing seed prints the rule that broke and the shortest script that still breaks it, and
// writes that script to soak-seed-N.scn (a scenario: `farm --headless --scenario` plays it too).
#include "drills/Soak.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

using namespace farm::drills;

namespace {

void printScript(const std::vector<std::string>& script) {
    for (const std::string& line : script) std::cout << "  " << line << "\n";
}

// Exit status 2 means nothing was played (a bad option or an unreadable script), which keeps it
// apart from 1, a broken rule, and 0, a pass.
int usage() {
    std::cerr << "usage: farm_soak --seed N [--seeds COUNT] [--actions N] [--longest-wait SECONDS]\n"
                 "                 [--summary FILE] [--no-shorten] [--print]\n"
                 "       farm_soak --script FILE\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::uint32_t seed = 1;
    int seeds = 1;
    long long actions = 2000;
    int longestWait = 300;
    std::string summary, scriptFile;
    bool shorten = true, print = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and moves i onto it, so the loop's own ++i then steps to the
        // next option. After the last argument it gives an empty string, which the number options
        // read as 0.
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--seed")
            seed = static_cast<std::uint32_t>(std::strtoul(value().c_str(), nullptr, 10));
        else if (a == "--seeds")
            seeds = std::atoi(value().c_str());
        else if (a == "--actions")
            actions = std::atoll(value().c_str());
        else if (a == "--longest-wait")
            longestWait = std::atoi(value().c_str());
        else if (a == "--summary")
            summary = value();
        else if (a == "--script")
            scriptFile = value();
        else if (a == "--no-shorten")
            shorten = false;
        else if (a == "--print")
            print = true;
        else
            return usage();
    }
    // A script takes over the whole run: seeds, actions, waits and the summary file are parsed but
    // not used here.
    if (!scriptFile.empty()) {
        std::ifstream in(scriptFile);
        if (!in) {
            std::cerr << "cannot read " << scriptFile << "\n";
            return 2;
        }
        std::vector<std::string> script;
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#') script.push_back(line);
        SoakRun run = replaySoak(script);
        std::cout << summaryLine(run.summary, !run.failure) << "\n";
        if (run.failure)
            std::cout << "broke after line " << run.failure->command + 1 << " ("
                      << script[run.failure->command] << "): " << run.failure->what << "\n";
        return run.failure ? 1 : 0;
    }
    int status = 0;
    // Seeds run upwards from the first: --seed 5 --seeds 3 plays 5, 6 and 7. A count of 0 or less
    // plays nothing and returns 0.
    for (int k = 0; k < seeds; ++k, ++seed) {
        SoakRun run = playSoak(seed, actions, longestWait);
        const std::string line = summaryLine(run.summary, !run.failure);
        std::cout << line << std::endl;
        if (print) printScript(run.script);
        // Opened for appending and closed within the statement, so the seed's line is written
        // before any shortening starts, and several runs can add to one file.
        if (!summary.empty()) std::ofstream(summary, std::ios::app) << line << "\n";
        if (!run.failure) continue;
        // Stays 1 even if later seeds pass.
        status = 1;
        std::cout << "seed " << seed << " broke after command " << run.failure->command + 1 << " ("
                  << run.script[run.failure->command] << "): " << run.failure->what << "\n";
        if (!shorten) continue;
        std::vector<std::string> shortest = shortestFailing(run.script, *run.failure);
        const std::string file = "soak-seed-" + std::to_string(seed) + ".scn";
        std::ofstream out(file);
        out << "# farm_soak --seed " << seed << ": " << run.failure->what << "\n";
        for (const std::string& l : shortest) out << l << "\n";
        // The total is the commands up to the failure, not the whole script: a break at index 41
        // cut to 5 commands prints "5 of 42".
        std::cout << "the shortest script that still breaks it (" << shortest.size() << " of "
                  << run.failure->command + 1 << " commands, in " << file << "):\n";
        printScript(shortest);
    }
    return status;
}
