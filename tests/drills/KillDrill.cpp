// farm_kill_drill: the real windowed game (on SDL's dummy video and audio drivers) on a saved farm
// in a folder of its own, ended with SIGKILL at random moments many times in a row: during
// start-up (the content check, the store's open with its integrity check and the checkpoint of the
// killed run's log, the window), and while it plays. After every kill the store must open sound,
// with every key from one whole frame, and hold at least what a reader saw committed before the
// kill: at most the frame in progress is lost.
//
//   farm_kill_drill --farm PATH [--kills N] [--seed S] [--summary FILE]
//
// The farm: six plots sown together with the same crop, so their timers tick in the same frames;
// a committed frame has all six seconds-left equal and all six clocks equal, a part of a frame
// would not. Nothing is asserted about how fast anything runs: the kill moments are random, and
// every check holds whatever the moment.
#include "core/GameClock.h"
#include "core/Keys.h"
#include "platform/store/SqliteStore.h"
#include "platform/time/DeviceClock.h"

#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;
using namespace farm;

namespace {

constexpr int kPlots = 6;
constexpr int kCrop = 2;
constexpr int kGrowth = 100000;

struct Saved {
    std::map<std::string, std::string> keys; // every key, as text
    bool sound = false;
    std::string problem; // when not sound
    int time = 0;        // the plots' seconds left (all six agree)
    std::string seen;    // thoigiancuoi
};

// Reads the store the way another program may, without writing to it: read-only, no checkpoint.
Saved readStore(const std::string& path) {
    Saved s;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        s.problem = std::string("cannot open: ") + (db ? sqlite3_errmsg(db) : "?");
        sqlite3_close(db);
        return s;
    }
    sqlite3_busy_timeout(db, 5000);
    auto each = [&](const char* sql, auto&& row) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        if (rc == SQLITE_OK)
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) row(st);
        sqlite3_finalize(st);
        return rc == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(db));
    };
    std::string verdict;
    std::string e = each("PRAGMA integrity_check", [&](sqlite3_stmt* st) {
        verdict += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    });
    if (!e.empty() || verdict != "ok") {
        s.problem = "integrity check: " + e + verdict;
        sqlite3_close(db);
        return s;
    }
    e = each("SELECT key, value FROM prefs", [&](sqlite3_stmt* st) {
        const char* v = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        s.keys[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = v ? v : "";
    });
    sqlite3_close(db);
    if (!e.empty()) {
        s.problem = "reading the keys: " + e;
        return s;
    }
    // One whole frame: the six plots agree.
    std::optional<std::string> time, clock;
    for (int k = 0; k < kPlots; ++k) {
        const std::string n = keys::names::odat(k);
        auto t = s.keys.find(keys::time(n)), c = s.keys.find(keys::timethuc(n)),
             id = s.keys.find(keys::id(n));
        if (t == s.keys.end() || c == s.keys.end() || id == s.keys.end()) {
            s.problem = n + " lost its crop";
            return s;
        }
        if (id->second != std::to_string(kCrop)) s.problem = n + " holds crop " + id->second;
        if (time && *time != t->second)
            s.problem = "plots disagree: " + *time + " and " + t->second + " s left";
        if (clock && *clock != c->second)
            s.problem = "plots disagree on their clock: " + *clock + ", " + c->second;
        time = t->second;
        clock = c->second;
        if (!s.problem.empty()) return s;
    }
    s.time = std::atoi(time->c_str());
    s.seen = s.keys[keys::thoigiancuoi()];
    s.sound = true;
    return s;
}

pid_t launch(const std::string& farmPath, const std::string& store, const std::string& log,
             const std::vector<std::string>& extra) {
    std::vector<std::string> args{farmPath, "--store", store, "--lang", "en"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, farmPath.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) throw std::runtime_error("cannot start " + farmPath);
    return pid;
}

int waitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return status;
}

bool brokenFileIn(const fs::path& dir) {
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".broken-") != std::string::npos) return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    std::string farmPath, summary;
    int kills = 20;
    std::uint32_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--farm")
            farmPath = value();
        else if (a == "--kills")
            kills = std::atoi(value().c_str());
        else if (a == "--seed")
            seed = static_cast<std::uint32_t>(std::strtoul(value().c_str(), nullptr, 10));
        else if (a == "--summary")
            summary = value();
        else {
            std::cerr << "usage: farm_kill_drill --farm PATH [--kills N] [--seed S] [--summary FILE]\n";
            return 2;
        }
    }
    if (farmPath.empty()) {
        std::cerr << "farm_kill_drill: --farm PATH is needed\n";
        return 2;
    }
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string pattern = (fs::temp_directory_path() / "farm-kill-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 2;
    const fs::path dir = pattern;
    const std::string store = (dir / "farm.db").string(), log = (dir / "farm.log").string();
    int done = 0; // kills so far
    auto fail = [&](const std::string& why) {
        std::cout << "kill drill: " << why << "\n  (the store and the game's log are kept in " << dir.string()
                  << ")\n";
        const std::string line =
            "kill seed=" + std::to_string(seed) + " kills=" + std::to_string(done) + " lost=1 result=FAIL";
        std::cout << line << "\n";
        if (!summary.empty()) std::ofstream(summary, std::ios::app) << line << "\n";
        return 1;
    };

    // A new game, made by the game itself (it runs until the farm is built: the loading screen
    // takes a couple of seconds), then the six plots sown at this moment.
    for (int tries = 0; readStore(store).keys.count(keys::level()) == 0; ++tries) {
        if (tries == 20) return fail("the game made no new farm (see farm.log)");
        if (int st = waitFor(launch(farmPath, store, log, {"--quit-after", "2000"}));
            !WIFEXITED(st) || WEXITSTATUS(st) != 0)
            return fail("the game did not run (see farm.log)");
    }
    const auto began = std::chrono::steady_clock::now();
    {
        auto s = SqliteStore::open(store);
        s->remove(keys::huongdan());
        SystemDeviceClock device("en");
        const LocalDateTime now = device.now();
        for (int k = 0; k < kPlots; ++k) {
            const std::string n = keys::names::odat(k);
            s->setInt(keys::id(n), kCrop);
            s->setInt(keys::time(n), kGrowth);
            s->setInt(keys::timethuc(n), gameclock::timeThuc(now));
        }
        s->setString(keys::thoigiancuoi(), now.toString());
        s->close();
    }
    Saved last = readStore(store);
    if (!last.sound) return fail("the prepared farm reads wrong: " + last.problem);
    const std::string coins = last.keys[keys::coin()];

    std::mt19937 rng(seed);
    int duringStart = 0, whilePlaying = 0, liveReads = 0;
    for (int i = 0; i < kills; ++i) {
        // A third of the kills within the first 0.6 s (content check, store open, window), the
        // rest while it plays, up to 3 s in.
        const bool early = std::uniform_int_distribution<int>(0, 2)(rng) == 0;
        const int killAt = early ? std::uniform_int_distribution<int>(0, 600)(rng)
                                 : std::uniform_int_distribution<int>(700, 3000)(rng);
        const pid_t pid = launch(farmPath, store, log, {});
        std::optional<Saved> live;
        if (!early) {
            // What a reader sees committed at a random moment before the kill.
            const int readAt = std::uniform_int_distribution<int>(600, killAt)(rng);
            std::this_thread::sleep_for(std::chrono::milliseconds(readAt));
            Saved seen = readStore(store);
            if (seen.sound) live = seen;
            std::this_thread::sleep_for(std::chrono::milliseconds(killAt - readAt));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(killAt));
        }
        ::kill(pid, SIGKILL);
        const int st = waitFor(pid);
        if (WIFEXITED(st))
            return fail("run " + std::to_string(i + 1) + " ended by itself with status " +
                        std::to_string(WEXITSTATUS(st)) + " before its kill (see farm.log)");
        (early ? duringStart : whilePlaying)++;
        ++done;
        if (brokenFileIn(dir))
            return fail("after kill " + std::to_string(i + 1) + " the store was moved aside as broken");
        Saved now = readStore(store);
        const std::string when =
            "after kill " + std::to_string(i + 1) + " at " + std::to_string(killAt) + " ms: ";
        if (!now.sound) return fail(when + now.problem);
        // Nothing committed is lost: no older than the last state read, live or after a kill.
        for (const Saved* before : {&last, live ? &*live : nullptr}) {
            if (!before) continue;
            if (now.seen < before->seen)
                return fail(when + "the last moment saved went back from " + before->seen + " to " +
                            now.seen);
            if (now.time > before->time)
                return fail(when + "the plots went back from " + std::to_string(before->time) + " to " +
                            std::to_string(now.time) + " s left");
        }
        if (live) ++liveReads;
        // Nor did they restart or run ahead: they lost no more than the time that passed.
        const auto passed =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - began)
                .count();
        if (now.time < kGrowth - passed - 5)
            return fail(when + std::to_string(now.time) + " s left after " + std::to_string(passed) + " s");
        if (now.keys[keys::coin()] != coins) return fail(when + "coins changed to " + now.keys[keys::coin()]);
        last = now;
    }
    // And the farm still starts and closes normally on what the kills left.
    if (int st = waitFor(launch(farmPath, store, log, {"--quit-after", "2000"}));
        !WIFEXITED(st) || WEXITSTATUS(st) != 0)
        return fail("the game did not start on the store the kills left");
    if (Saved end = readStore(store); !end.sound) return fail("after the last start: " + end.problem);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    if (text.str().find("moved") != std::string::npos || text.str().find("ERROR") != std::string::npos)
        return fail("the game's log has a warning: " + text.str());
    char line[200];
    std::snprintf(
        line, sizeof line,
        "kill seed=%u kills=%d during_start=%d while_playing=%d checked_against_live=%d lost=0 result=pass",
        seed, kills, duringStart, whilePlaying, liveReads);
    std::cout << line << std::endl;
    if (!summary.empty()) std::ofstream(summary, std::ios::app) << line << "\n";
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
