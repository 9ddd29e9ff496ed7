// What the SQLite store keeps on disk: values across reopening, removals, abandon, checkpoints, errors.
#include "platform/store/SqliteStore.h"
#include "platform/store/CheckpointWorker.h"
#include "platform/store/StoreError.h"

#include "platform/store/RawDatabase.h"
#include "platform/store/ScratchDir.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <grp.h>
#include <limits>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace farm {
namespace {

using testing_store::RawDatabase;
using testing_store::ScratchDir;
namespace fs = std::filesystem;

// Fails the test on any warning: a sound file must open silently.
std::unique_ptr<SqliteStore> openQuiet(const std::string& path) {
    return SqliteStore::open(
        path, [](const std::string& line) { ADD_FAILURE() << "unexpected warning: " << line; });
}

std::uint32_t bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

TEST(SqliteStore, ValuesSurviveReopenExactlyAndKeepTheirType) {
    using L = std::numeric_limits<float>;
    struct Case {
        std::string key;
        PrefType type;
        std::int32_t i = 0;
        float f = 0;
        std::string s;
    };
    const std::vector<Case> cases = {
        {"level", PrefType::Int, 12},
        {"int-min", PrefType::Int, std::numeric_limits<std::int32_t>::min()},
        {"int-max", PrefType::Int, std::numeric_limits<std::int32_t>::max()},
        {"int-zero", PrefType::Int, 0}, // present, unlike a missing key
        {"xodat1", PrefType::Float, 0, 0.1f},
        {"neg-zero", PrefType::Float, 0, -0.0f},
        {"denormal", PrefType::Float, 0, L::denorm_min()},
        {"float-max", PrefType::Float, 0, L::max()},
        {"minus-inf", PrefType::Float, 0, -L::infinity()},
        {"nan", PrefType::Float, 0, L::quiet_NaN()},
        {"viet", PrefType::String, 0, 0, "Cà rốt \xF0\x9F\xA5\x95"},
        {"empty", PrefType::String, 0, 0, ""},
        {"nul", PrefType::String, 0, 0, std::string("a\0b", 3)},
        {"", PrefType::String, 0, 0, "empty key"},
        {std::string("k\0ey", 4), PrefType::Int, 5},
    };
    ScratchDir dir;
    {
        auto store = openQuiet(dir.file("save.db"));
        for (const Case& c : cases) {
            if (c.type == PrefType::Int) store->setInt(c.key, c.i);
            if (c.type == PrefType::Float) store->setFloat(c.key, c.f);
            if (c.type == PrefType::String) store->setString(c.key, c.s);
        }
        store->commitFrame();
    }
    auto store = openQuiet(dir.file("save.db"));
    EXPECT_EQ(store->size(), cases.size());
    for (const Case& c : cases) {
        SCOPED_TRACE("key '" + c.key + "'");
        ASSERT_TRUE(store->has(c.key));
        // The value comes back bit for bit, and reads of the two other types see a missing key.
        EXPECT_EQ(store->getInt(c.key), c.type == PrefType::Int ? c.i : 0);
        EXPECT_EQ(bits(store->getFloat(c.key)), bits(c.type == PrefType::Float ? c.f : 0.0f));
        EXPECT_EQ(store->getString(c.key), c.type == PrefType::String ? c.s : "");
        if (c.key == "nan") { EXPECT_TRUE(std::isnan(store->getFloat(c.key))); }
    }
}

TEST(SqliteStore, RemovalsAreCommitted) {
    ScratchDir dir;
    const std::string path = dir.file("save.db");
    {
        auto store = openQuiet(path);
        for (const char* k : {"a", "b", "c"}) store->setInt(k, 1);
        store->commitFrame();
        store->remove("b");
        store->setInt("c", 2);
        store->commitFrame();
    }
    {
        auto store = openQuiet(path);
        EXPECT_EQ(store->entries().size(), 2u);
        EXPECT_FALSE(store->has("b"));
        EXPECT_EQ(store->getInt("c"), 2);
        store->removeAll();
        store->commitFrame();
    }
    EXPECT_EQ(openQuiet(path)->size(), 0u);
}

TEST(SqliteStore, RemoveAllThenWritesInTheSameFrameKeepOnlyTheNewWrites) {
    ScratchDir dir;
    const std::string path = dir.file("save.db");
    {
        auto store = openQuiet(path);
        for (const char* k : {"level", "coin", "old"}) store->setInt(k, 5);
        store->commitFrame();

        store->setInt("written-before", 1); // gone with the removeAll below, never committed
        store->removeAll();
        store->setInt("level", 1);
        store->setString("coin", "reset");
        store->setInt("fresh", 3);
        store->remove("fresh");
        store->commitFrame();
    }
    auto store = openQuiet(path);
    std::vector<std::string> keys;
    for (const PrefEntry& e : store->entries()) keys.push_back(e.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"coin", "level"}));
    EXPECT_EQ(store->getInt("level"), 1);
    EXPECT_EQ(store->getString("coin"), "reset");
}

TEST(SqliteStore, AbandonDropsWhatWasNotCommittedAndCloseCommitsIt) {
    ScratchDir dir;
    const std::string path = dir.file("save.db");
    {
        auto store = openQuiet(path);
        store->setInt("coin", 100);
        store->commitFrame();
        store->setInt("coin", 250);
        store->setInt("diamond", 3);
        store->abandon();
        EXPECT_EQ(store->getInt("coin"), 250); // memory still answers after closing
    }
    {
        auto store = openQuiet(path);
        EXPECT_EQ(store->getInt("coin"), 100);
        EXPECT_FALSE(store->has("diamond"));
        store->setInt("diamond", 9); // no commitFrame: the destructor's close() commits it
    }
    EXPECT_EQ(openQuiet(path)->getInt("diamond"), 9);
}

TEST(SqliteStore, AFrameWithoutChangesWritesNothing) {
    ScratchDir dir;
    const std::string path = dir.file("save.db");
    auto store = openQuiet(path);
    store->setInt("coin", 1);
    store->setString("name", "farm");
    store->commitFrame();
    const auto commits = store->commitsDone();
    const auto walSize = fs::file_size(path + "-wal");

    for (int frame = 0; frame < 10; ++frame) {
        store->setInt("coin", 1); // the same value again
        store->setString("name", "farm");
        store->remove("never-written");
        store->commitFrame();
    }
    EXPECT_EQ(store->commitsDone(), commits);
    EXPECT_EQ(fs::file_size(path + "-wal"), walSize);

    store->setInt("coin", 2);
    store->commitFrame();
    EXPECT_EQ(store->commitsDone(), commits + 1);
}

// A frame of 300 long strings holding the frame number: some 60 log pages, much heavier than the
// game's, so that a few dozen frames take the log past the worker's threshold.
void writeHeavyFrame(PrefStore& store, int frame) {
    const std::string padding(2000, 'p');
    for (int k = 0; k < 300; ++k)
        store.setString(std::string("k").append(std::to_string(k)), std::to_string(frame) + padding);
}

// The frame every key of a heavy frame agrees on; fails the test when they disagree.
int heavyFrameIn(const PrefStore& store) {
    const std::string first = store.getString("k0");
    if (first.empty()) return -1;
    for (int k = 1; k < 300; ++k)
        EXPECT_EQ(store.getString(std::string("k").append(std::to_string(k))), first) << "key k" << k;
    return std::stoi(first);
}

// Waits, however long it takes, for the worker to finish a checkpoint: a test must not depend on
// how soon a thread runs, and a worker that never checkpoints is caught by the test's time limit.
void waitForCheckpoints(const SqliteStore& store, std::uint64_t count) {
    while (store.checkpointsDone() < count) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(SqliteStore, TheWorkerCheckpointsALongLogSoItStartsOverAndCloseLeavesEverythingInTheMainFile) {
    ScratchDir dir;
    const std::string path = dir.file("save.db");
    const std::string wal = path + "-wal";
    auto store = openQuiet(path);
    // Frames until the log is past the threshold (a log frame is a page and its 24-byte header,
    // after the log's own 32); the commit that takes it there wakes the worker.
    int frame = 0;
    const std::uintmax_t threshold =
        32 + std::uintmax_t(CheckpointWorker::kThresholdPages) * (SqliteStore::kPageSize + 24);
    while (fs::file_size(wal) < threshold) {
        writeHeavyFrame(*store, ++frame);
        store->commitFrame();
        ASSERT_LT(frame, 100) << "the log does not grow";
    }
    // With no commit during it, the checkpoint copies the whole log, so the next commit starts the
    // log over from its beginning instead of making it longer.
    waitForCheckpoints(*store, 1);
    const auto longLog = fs::file_size(wal);
    writeHeavyFrame(*store, ++frame);
    store->commitFrame();
    EXPECT_EQ(fs::file_size(wal), longLog);

    store->close();
    EXPECT_TRUE(!fs::exists(wal) || fs::file_size(wal) == 0);
    // The database file alone, without any log, holds the last frame.
    fs::create_directory(dir.file("copy"));
    fs::copy_file(path, dir.file("copy/save.db"));
    auto copy = openQuiet(dir.file("copy/save.db"));
    EXPECT_EQ(heavyFrameIn(*copy), frame);
}

TEST(SqliteStore, TheLogStaysBoundedWhenFramesComeFasterThanCheckpoints) {
    // Frames back to back, with no gap for a checkpoint to finish in: every PASSIVE checkpoint
    // leaves the commits made while it ran uncopied, so unless commits wait for one to finish the
    // log never starts over (it reached a gigabyte in the store benchmark's tight loop). How many
    // frames wait depends on how fast the worker is; what must hold whatever its speed is the bound
    // on the log and that what was reported committed is kept whole.
    ScratchDir dir;
    const std::string path = dir.file("save.db");
    auto store = openQuiet(path);
    constexpr int kFrames = 300; // some 200,000 log pages in all, twelve times the holding limit
    std::uintmax_t largestLog = 0;
    int lastCommitted = -1;
    for (int frame = 0; frame < kFrames; ++frame) {
        writeHeavyFrame(*store, frame);
        const auto commits = store->commitsDone();
        store->commitFrame();
        if (store->commitsDone() > commits) lastCommitted = frame; // else held back with the next
        largestLog = std::max(largestLog, fs::file_size(path + "-wal"));
    }
    EXPECT_LT(largestLog, 2u * CheckpointWorker::kHoldCommitsPages * unsigned(SqliteStore::kPageSize));
    ASSERT_GE(lastCommitted, 0);
    store->abandon(); // a frame held back is lost like a frame not yet committed, never half of one
    auto reopened = openQuiet(path);
    EXPECT_EQ(heavyFrameIn(*reopened), lastCommitted);
}

// A lock held for a few frames (as the store's own worker holds it while it checkpoints or starts
// the log over) costs nothing but the wait: the frames go out together once it is free, with no
// warning and no "cannot save". Held for longer than a second, it is a failure and is told once.
TEST(SqliteStore, ABriefLockWaitsQuietlyAndALongOneIsToldOnce) {
    ScratchDir dir;
    const std::string path = dir.file("save.db");
    std::vector<std::string> warnings;
    auto store = SqliteStore::open(path, [&](const std::string& line) { warnings.push_back(line); });
    store->setInt("coin", 1);
    store->commitFrame();
    RawDatabase other(path);
    for (const int frames : {3, 61}) {
        SCOPED_TRACE(frames);
        warnings.clear();
        other.exec("BEGIN IMMEDIATE");
        for (int f = 0; f < frames; ++f) {
            store->setInt("coin", store->getInt("coin") + 1);
            store->commitFrame();
        }
        const bool told = !warnings.empty();
        EXPECT_EQ(told, frames > 60);
        EXPECT_EQ(store->savingFails(), frames > 60);
        other.exec("COMMIT");
        store->commitFrame();
        EXPECT_FALSE(store->savingFails());
        EXPECT_EQ(RawDatabase(path).rows("SELECT value FROM prefs WHERE key = 'coin'").at(0).at(0),
                  std::to_string(store->getInt("coin")));
    }
}

TEST(SqliteStore, AWarningIsOneLine) {
    struct Case {
        std::string text, line;
    };
    const std::vector<Case> cases = {
        {"plain words", "plain words"},
        {"integrity check: *** in database main ***\nPage 4: btreeInitPage() returns error code 11",
         "integrity check: *** in database main ***; Page 4: btreeInitPage() returns error code 11"},
        {"a\r\nb\n\nc", "a; b; c"},
        {"a \n b", "a;  b"},
        {"\nleading and trailing\n", "leading and trailing"},
        {"tab\there, bell\x07, delete\x7f", "tab here, bell , delete "},
        {std::string("nul\0byte", 8), "nul byte"},
        {"Cà rốt \xF0\x9F\xA5\x95", "Cà rốt \xF0\x9F\xA5\x95"}, // UTF-8 stays as it is
    };
    for (const Case& c : cases) EXPECT_EQ(SqliteStore::warningLine(c.text), c.line) << c.text;
}

TEST(SqliteStore, AnUnusableLocationIsAnErrorNamingThePath) {
    ScratchDir dir;
    testing_store::writeBytes(dir.file("plain-file"), "x");
    fs::create_directory(dir.file("a-directory"));
    const std::vector<std::string> paths = {
        dir.file("missing/save.db"),    // directory does not exist
        dir.file("plain-file/save.db"), // parent is a file
        dir.file("a-directory"),        // the path is a directory
        "/proc/self/farm-save.db",      // a directory where nobody, not even root, creates files
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        try {
            openQuiet(path);
            ADD_FAILURE() << "opened";
        } catch (const StoreError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
}

// The message of the StoreError that opening `path` throws, or "" when it opened.
std::string openError(const std::string& path) {
    try {
        openQuiet(path);
        return "";
    } catch (const StoreError& e) { return e.what(); }
}

// openError(path) as the unprivileged user `uid`, in a child process: root may write into any
// directory, so a read-only one means something only to another user. The child's answer comes
// back through a pipe; a child that cannot become `uid` answers "cannot drop privileges".
std::string openErrorAs(uid_t uid, gid_t gid, const std::string& path) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        ::close(fds[0]);
        std::string answer = "cannot drop privileges";
        if (::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0)
            answer = openError(path);
        const char* at = answer.data();
        for (std::size_t left = answer.size(); left > 0;) {
            const ssize_t n = ::write(fds[1], at, left);
            if (n <= 0) ::_exit(2);
            at += n;
            left -= static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string answer;
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        answer.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the child failed: " + answer);
    return answer;
}

TEST(SqliteStore, AReadOnlyDirectoryIsAnErrorNamingThePath) {
    // The directory belongs to the user that opens the store and only its mode bits forbid writing.
    // As root (CI), that user is "nobody", in a child process.
    const bool asRoot = ::geteuid() == 0;
    const uid_t uid = asRoot ? 65534 : ::geteuid();
    const gid_t gid = asRoot ? 65534 : ::getegid();
    ScratchDir dir;
    const std::string locked = dir.file("locked");
    fs::create_directory(locked);
    if (asRoot) {
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0); // so that nobody can reach `locked`
        ASSERT_EQ(::chown(locked.c_str(), uid, gid), 0);
    }
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);

    const std::string path = locked + "/save.db";
    const std::string error = asRoot ? openErrorAs(uid, gid, path) : openError(path);
    ASSERT_NE(error, "cannot drop privileges");
    ASSERT_NE(error, "") << "opened";
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find("not writable"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(path));
}

} // namespace
} // namespace farm
