// The store on a full disk: commits that make room and go out, a flag while they cannot, a close that
// saves the last frame. The disk is QuotaVfs, a SQLite file system of a given size.
#include "platform/store/QuotaVfs.h"
#include "platform/store/SqliteStore.h"

#include "platform/store/RawDatabase.h"
#include "platform/store/ScratchDir.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace farm {
namespace {

using testing_store::RawDatabase;
using testing_store::ScratchDir;
namespace fs = std::filesystem;

constexpr std::uint64_t kOneMegabyte = 1 << 20;

// (Built with append: g++ 12 gives a false -Wrestrict for "literal" + std::to_string() at -O2.)
std::string key(const char* stem, int k) {
    return std::string(stem).append(std::to_string(k));
}

// A frame of the game's kind: a few timers and the clock they were saved at.
void writeFrame(PrefStore& store, int frame) {
    for (int k = 0; k < 4; ++k) store.setInt(key("time", k), frame * 10 + k);
    store.setFloat("x", static_cast<float>(frame) / 4);
    store.setString("clock", "frame " + std::to_string(frame));
}

void expectFrame(const PrefStore& store, int frame) {
    for (int k = 0; k < 4; ++k) EXPECT_EQ(store.getInt(key("time", k)), frame * 10 + k) << k;
    EXPECT_EQ(store.getFloat("x"), static_cast<float>(frame) / 4);
    EXPECT_EQ(store.getString("clock"), "frame " + std::to_string(frame));
}

std::uintmax_t sizeOr0(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

struct Warnings {
    std::vector<std::string> lines;
    SqliteStore::WarnFn fn() {
        return [this](const std::string& line) { lines.push_back(line); };
    }
};

TEST(QuotaVfs, RefusesGrowthPastItsLimitAndCountsWhatTheFilesHold) {
    ScratchDir dir;
    const std::string path = dir.file("plain.db");
    QuotaVfs disk(64 * 1024);
    sqlite3* db = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, disk.name().c_str()),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t (b)", nullptr, nullptr, nullptr), SQLITE_OK);
    int rc = SQLITE_OK;
    int rows = 0;
    while (rc == SQLITE_OK && rows < 100) {
        rc = sqlite3_exec(db, "INSERT INTO t VALUES (zeroblob(8000))", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) ++rows;
    }
    EXPECT_EQ(rc, SQLITE_FULL);
    EXPECT_GE(rows, 4);
    EXPECT_GE(disk.refusals(), 1u);
    // What it counts is what is on the disk (the rollback journal is deleted after each commit).
    EXPECT_LE(disk.used(), disk.limit());
    EXPECT_EQ(disk.used(), sizeOr0(path) + sizeOr0(path + "-journal"));

    // More room, and the same connection carries on.
    disk.setLimit(kOneMegabyte);
    EXPECT_EQ(sqlite3_exec(db, "INSERT INTO t VALUES (zeroblob(8000))", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    EXPECT_EQ(disk.used(), sizeOr0(path));
}

// How a disk says it is full: SQLite's own code (what it makes of ENOSPC and of a short write), or an
// I/O error whose system call ran out of space (a sync, a truncation).
struct NoRoom {
    const char* name;
    int code;
    int systemErrno;
};
const NoRoom kNoRoom[] = {
    {"SQLITE_FULL", SQLITE_FULL, 0},
    {"SQLITE_IOERR_WRITE with ENOSPC", SQLITE_IOERR_WRITE, ENOSPC},
};

TEST(FullDisk, ALongRunOnAOneMegabyteDiskKeepsEveryFrame) {
    // Each frame appends a page to the log, so the log fills the disk every thousand frames or so;
    // each time the commit that finds no room checkpoints the log away and goes out in the same call.
    for (const NoRoom& c : kNoRoom) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string path = dir.file("save.db");
        QuotaVfs disk(kOneMegabyte);
        disk.refuseWith(c.code, c.systemErrno);
        Warnings warnings;
        auto store = SqliteStore::open(path, warnings.fn(), disk.name());
        // Enough frames for the disk to fill at least four times, pages of any size.
        constexpr int kFrames = 2000 * 4096 / SqliteStore::kPageSize;
        for (int frame = 1; frame <= kFrames; ++frame) {
            writeFrame(*store, frame);
            const auto commits = store->commitsDone();
            store->commitFrame();
            ASSERT_EQ(store->commitsDone(), commits + 1) << "frame " << frame << " did not go out";
            ASSERT_FALSE(store->savingFails()) << "frame " << frame;
        }
        EXPECT_GE(disk.refusals(), 4u) << "the disk never filled";
        EXPECT_LE(disk.used(), disk.limit());
        store->close();
        EXPECT_TRUE(warnings.lines.empty()) << warnings.lines.front();

        auto reopened = SqliteStore::open(path, warnings.fn(), disk.name());
        expectFrame(*reopened, kFrames);
    }
}

TEST(FullDisk, SavingFailsWhileNotEvenACheckpointMakesRoomAndStopsWhenCommitsWork) {
    std::vector<NoRoom> cases(std::begin(kNoRoom), std::end(kNoRoom));
    cases.push_back({"SQLITE_IOERR_WRITE with EIO, a failing disk", SQLITE_IOERR_WRITE, EIO});
    const std::string longText(2000, 'w');
    for (const NoRoom& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string path = dir.file("save.db");
        QuotaVfs disk(kOneMegabyte);
        disk.refuseWith(c.code, c.systemErrno);
        Warnings warnings;
        auto store = SqliteStore::open(path, warnings.fn(), disk.name());
        writeFrame(*store, 1);
        store->commitFrame();
        EXPECT_FALSE(store->savingFails());

        // 16 KB left: less than a frame of 100 long texts needs even in an empty log.
        disk.setLimit(disk.used() + 16 * 1024);
        for (int k = 0; k < 100; ++k) store->setString(key("long", k), longText);
        store->commitFrame();
        EXPECT_TRUE(store->savingFails());
        for (int frame = 2; frame <= 5; ++frame) {
            writeFrame(*store, frame);
            store->commitFrame();
            EXPECT_TRUE(store->savingFails()) << "frame " << frame;
        }
        // One warning for the whole run of failures, on one line; memory still answers.
        ASSERT_EQ(warnings.lines.size(), 1u);
        EXPECT_NE(warnings.lines[0].find("commit failed"), std::string::npos) << warnings.lines[0];
        expectFrame(*store, 5);

        // Room again: the next frame's commit takes everything pending, and says so once.
        disk.setLimit(kOneMegabyte);
        store->commitFrame();
        EXPECT_FALSE(store->savingFails());
        ASSERT_EQ(warnings.lines.size(), 2u);
        EXPECT_NE(warnings.lines[1].find("commits work again"), std::string::npos) << warnings.lines[1];
        store->close();

        auto reopened = SqliteStore::open(path, warnings.fn(), disk.name());
        expectFrame(*reopened, 5);
        EXPECT_EQ(reopened->getString("long99"), longText);
        EXPECT_EQ(warnings.lines.size(), 2u);
    }
}

TEST(FullDisk, CloseEmptiesTheLogBeforeItCommitsTheLastChanges) {
    // Another program reading the file keeps the log from being emptied, so once the log has filled
    // the disk the frames stay pending. When it has gone, closing must make the room first: a
    // commit tried before the checkpoint fails and would lose every frame since the disk filled.
    ScratchDir dir;
    const std::string path = dir.file("save.db");
    QuotaVfs disk(kOneMegabyte);
    Warnings warnings;
    auto store = SqliteStore::open(path, warnings.fn(), disk.name());
    int frame = 1;
    writeFrame(*store, frame);
    store->commitFrame();
    {
        RawDatabase reader(path);
        reader.exec("BEGIN");
        ASSERT_EQ(reader.rows("SELECT count(*) FROM prefs").size(), 1u); // holds its view of the file
        while (!store->savingFails()) {
            writeFrame(*store, ++frame);
            store->commitFrame();
            ASSERT_LT(frame, 1000) << "the disk never filled";
        }
        writeFrame(*store, ++frame);
        store->commitFrame();
        EXPECT_TRUE(store->savingFails());
        reader.exec("COMMIT");
    }
    store->close();
    // The failed commit, then the one at close that worked; no changes were closed unsaved.
    ASSERT_EQ(warnings.lines.size(), 2u);
    EXPECT_NE(warnings.lines[0].find("commit failed"), std::string::npos) << warnings.lines[0];
    EXPECT_NE(warnings.lines[1].find("commits work again"), std::string::npos) << warnings.lines[1];

    auto reopened = SqliteStore::open(path, warnings.fn(), disk.name());
    expectFrame(*reopened, frame);
}

TEST(FullDisk, ChangesThatCannotBeSavedAtCloseAreNamedInAWarning) {
    ScratchDir dir;
    const std::string path = dir.file("save.db");
    QuotaVfs disk(kOneMegabyte);
    Warnings warnings;
    auto store = SqliteStore::open(path, warnings.fn(), disk.name());
    writeFrame(*store, 1);
    store->commitFrame();
    disk.setLimit(disk.used());
    for (int k = 0; k < 100; ++k) store->setString(key("long", k), std::string(2000, 'w'));
    store->close();
    ASSERT_EQ(warnings.lines.size(), 2u);
    EXPECT_NE(warnings.lines[1].find("closed with 100 changed keys that could not be saved"),
              std::string::npos)
        << warnings.lines[1];
    auto reopened = SqliteStore::open(path, warnings.fn(), disk.name());
    expectFrame(*reopened, 1);
    EXPECT_FALSE(reopened->has("long0"));
}

} // namespace
} // namespace farm
