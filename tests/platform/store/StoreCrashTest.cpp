// A store killed at random moments keeps a sound file holding whole frames only.
#include "platform/store/SqliteStore.h"

#include "platform/store/RawDatabase.h"
#include "platform/store/ScratchDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <random>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace farm {
namespace {

using testing_store::RawDatabase;
using testing_store::ScratchDir;

constexpr int kIntKeys = 200;
constexpr int kStringKeys = 5;

// (Built with append: g++ 12 gives a false -Wrestrict for "literal" + std::to_string() at -O2.)
std::string intKey(int k) {
    return std::string("k").append(std::to_string(k));
}
std::string stringKey(int k) {
    return std::string("s").append(std::to_string(k));
}
// Long enough that a frame spans several log pages, so a kill can land between them.
std::string stringFor(int frame, int k) {
    return "frame " + std::to_string(frame) + std::string(600 + k, 'x');
}

// The child: carries on from the saved frame and commits one frame after another, reporting each
// committed frame number to the parent, until it is killed. However slowly a loaded machine runs
// it, it never stops by itself; should the parent die first, the kernel kills it too.
[[noreturn]] void runFrames(const std::string& path, int reportFd, pid_t parent) {
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent) ::_exit(4);
    try {
        auto store = SqliteStore::open(path);
        std::vector<std::string> keys;
        for (int k = 0; k < kIntKeys; ++k) keys.push_back(intKey(k));
        for (std::int32_t frame = store->getInt("k0") + 1;; ++frame) {
            for (const std::string& key : keys) store->setInt(key, frame);
            for (int k = 0; k < kStringKeys; ++k) store->setString(stringKey(k), stringFor(frame, k));
            const auto commits = store->commitsDone();
            store->commitFrame();
            // A frame held back while a long log waits for its checkpoint is not committed yet.
            if (store->commitsDone() == commits) continue;
            if (::write(reportFd, &frame, sizeof frame) != sizeof frame) ::_exit(3);
        }
    } catch (...) { ::_exit(2); }
    ::_exit(0);
}

// The frame number every key of the file agrees on (0 for no file or no table yet); fails the test
// when the file is unsound or holds a mix of frames.
int savedFrame(const std::string& path) {
    if (!std::filesystem::exists(path)) return 0;
    RawDatabase db(path);
    const std::string integrity = db.integrity();
    EXPECT_EQ(integrity, "ok");
    if (integrity != "ok") return -1;
    if (db.rows("SELECT name FROM sqlite_schema WHERE name = 'prefs'").empty()) return 0;

    const auto rows = db.rows("SELECT key, value FROM prefs");
    if (rows.empty()) return 0;
    std::map<std::string, std::string> values;
    for (const auto& row : rows) values[row[0]] = row[1];
    EXPECT_EQ(values.size(), std::size_t(kIntKeys + kStringKeys));
    const int frame = std::stoi(values[intKey(0)]);
    std::vector<std::string> others; // keys holding another frame's value
    for (int k = 0; k < kIntKeys; ++k)
        if (values[intKey(k)] != std::to_string(frame)) others.push_back(intKey(k) + "=" + values[intKey(k)]);
    for (int k = 0; k < kStringKeys; ++k)
        if (values[stringKey(k)] != stringFor(frame, k)) others.push_back(stringKey(k));
    EXPECT_TRUE(others.empty()) << others.size() << " keys are not at frame " << frame << ", first "
                                << others.front();
    return frame;
}

TEST(StoreCrash, AKilledProcessLeavesASoundFileWithWholeFramesOnly) {
    ScratchDir dir;
    const std::string path = dir.file("save.db");
    std::mt19937 rng(20240611);
    // Half of the kills count from the fork, so that some land while the child opens and recovers
    // the file; the others count from the child's first commit, so that they land among frames
    // however slowly a loaded machine starts the child.
    std::uniform_int_distribution<int> delayMicros(300, 8000);

    int saved = 0;
    int roundsWithCommits = 0;
    constexpr int kKills = 30;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round + 1));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t parent = ::getpid();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            runFrames(path, fds[1], parent);
        }
        ::close(fds[1]);
        std::int32_t reported = 0, frame = 0;
        if (round % 2 == 1 && ::read(fds[0], &frame, sizeof frame) == sizeof frame) reported = frame;
        ::usleep(static_cast<useconds_t>(delayMicros(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended on its own: " << status;
        while (::read(fds[0], &frame, sizeof frame) == sizeof frame) reported = frame;
        ::close(fds[0]);

        const int found = savedFrame(path);
        ASSERT_FALSE(::testing::Test::HasFailure()) << "file after the kill holds frame " << found;
        EXPECT_GE(found, reported) << "a reported commit was lost";
        EXPECT_GE(found, saved) << "the child did not carry on from the saved state";
        if (reported > 0) ++roundsWithCommits;
        saved = found;
    }
    // The store never judged the file broken, and the children made progress.
    EXPECT_TRUE(dir.namesStartingWith("save.db.broken").empty());
    EXPECT_GE(roundsWithCommits, kKills / 2);
    EXPECT_GE(saved, roundsWithCommits);
}

} // namespace
} // namespace farm
