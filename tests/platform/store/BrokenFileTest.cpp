// Broken saved-state files: moved aside untouched under a dated name, with one warning, never overwritten.
#include "platform/store/BrokenFile.h"
#include "platform/store/SqliteStore.h"

#include "platform/store/RawDatabase.h"
#include "platform/store/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <random>
#include <regex>

namespace farm {
namespace {

using testing_store::RawDatabase;
using testing_store::readBytes;
using testing_store::ScratchDir;
using testing_store::writeBytes;

// The bytes of a real store with enough keys to fill a few dozen pages.
std::string realStoreBytes(const ScratchDir& dir) {
    const std::string path = dir.file("real.db");
    {
        auto store = SqliteStore::open(path);
        for (int k = 0; k < 400; ++k)
            store->setString("key" + std::to_string(k), std::string(100, 'a' + k % 26));
    }
    return readBytes(path);
}

std::string garbage(std::size_t size) {
    std::mt19937 rng(7);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    return bytes;
}

// A database made with plain SQLite statements instead of the store.
std::string databaseBytes(const ScratchDir& dir, const std::string& sql) {
    const std::string path = dir.file("made.db");
    {
        RawDatabase db(path);
        db.exec(sql);
    }
    return readBytes(path);
}

struct BrokenCase {
    const char* name;
    std::function<std::string(const ScratchDir&)> bytes;
    const char* walBytes = nullptr; // a -wal file beside it, which must move along
};

const BrokenCase kBrokenCases[] = {
    {"garbage", [](const ScratchDir&) { return garbage(10000); }, "old log bytes"},
    {"short garbage", [](const ScratchDir&) { return std::string("not a database"); }},
    {"truncated", [](const ScratchDir& d) { return realStoreBytes(d).substr(0, 5 * 4096 + 1000); }, "log"},
    {"corrupted page",
     [](const ScratchDir& d) {
         std::string bytes = realStoreBytes(d);
         // Point the cells of a B-tree page outside the page: the header stays valid, the tree does not.
         for (std::size_t at = 3 * 4096 + 12; at < 3 * 4096 + 40; ++at) bytes[at] = '\xF0';
         return bytes;
     }},
    {"another program's database",
     [](const ScratchDir& d) {
         return databaseBytes(d, "CREATE TABLE notes (x); INSERT INTO notes VALUES (1)");
     }},
    {"table of another shape",
     [](const ScratchDir& d) {
         return databaseBytes(d, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value)");
     }},
    {"value of the wrong type",
     [](const ScratchDir& d) {
         return databaseBytes(d,
                              "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
                              "WITHOUT ROWID; INSERT INTO prefs VALUES ('level', 'int', 'twelve')");
     }},
};

TEST(BrokenFile, IsMovedAsideWithItsLogAndOneWarningAndAFreshStoreStarts) {
    const std::regex movedName(R"(save\.db\.broken-\d{8}-\d{6})");
    for (const BrokenCase& c : kBrokenCases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string path = dir.file("save.db");
        const std::string bytes = c.bytes(dir);
        writeBytes(path, bytes);
        if (c.walBytes) writeBytes(path + "-wal", c.walBytes);
        if (std::string(c.name) == "corrupted page") {
            // On a copy: opening the file itself would give it a log of its own.
            writeBytes(dir.file("probe.db"), bytes);
            ASSERT_NE(RawDatabase(dir.file("probe.db")).integrity(), "ok");
        }

        std::vector<std::string> warnings;
        {
            auto store = SqliteStore::open(path, [&](const std::string& w) { warnings.push_back(w); });
            EXPECT_EQ(store->size(), 0u);
            store->setInt("level", 1);
        }

        // The file goes with its log and index, the ones it had or those SQLite made while reading it.
        const auto moved = dir.namesStartingWith("save.db.broken-");
        ASSERT_GE(moved.size(), 1u);
        EXPECT_TRUE(std::regex_match(moved[0], movedName)) << moved[0];
        EXPECT_EQ(readBytes(dir.file(moved[0])), bytes);
        for (std::size_t i = 1; i < moved.size(); ++i)
            EXPECT_TRUE(moved[i] == moved[0] + "-shm" || moved[i] == moved[0] + "-wal") << moved[i];
        if (c.walBytes) { EXPECT_EQ(readBytes(dir.file(moved[0] + "-wal")), c.walBytes); }
        ASSERT_EQ(warnings.size(), 1u);
        // One line, whatever SQLite's verdict holds (the integrity check's has a line per finding).
        EXPECT_FALSE(std::any_of(warnings[0].begin(), warnings[0].end(), [](char ch) {
            return static_cast<unsigned char>(ch) < 0x20;
        })) << warnings[0];
        EXPECT_NE(warnings[0].find(path), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(dir.file(moved[0])), std::string::npos) << warnings[0];

        // The fresh store is a sound one: it reopens without a warning and kept its write.
        warnings.clear();
        auto again = SqliteStore::open(path, [&](const std::string& w) { warnings.push_back(w); });
        EXPECT_TRUE(warnings.empty());
        EXPECT_EQ(again->getInt("level"), 1);
    }
}

TEST(BrokenFile, TheNameCarriesTheLocalTime) {
    // A zone seven hours east of UTC, written out so it needs no time zone files.
    const char* oldTz = std::getenv("TZ");
    const std::string savedTz = oldTz ? oldTz : "";
    ::setenv("TZ", "FARM-7", 1);
    ::tzset();
    ScratchDir dir;
    const std::string path = dir.file("save.db");
    writeBytes(path, "not a database");
    const std::time_t before = std::time(nullptr);
    SqliteStore::open(path, [](const std::string&) {});
    const std::time_t after = std::time(nullptr);

    const auto moved = dir.namesStartingWith("save.db.broken-");
    ASSERT_EQ(moved.size(), 1u);
    std::vector<std::string> expected;
    for (std::time_t t = before; t <= after; ++t) {
        std::tm local{};
        localtime_r(&t, &local);
        expected.push_back(brokenFileName("save.db", local));
    }
    if (oldTz)
        ::setenv("TZ", savedTz.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    EXPECT_NE(std::find(expected.begin(), expected.end(), moved[0]), expected.end()) << moved[0];
}

TEST(BrokenFile, NeverReplacesAnEarlierMovedFile) {
    ScratchDir dir;
    const std::string path = dir.file("save.db");
    std::tm when{};
    when.tm_year = 2024 - 1900;
    when.tm_mon = 0;
    when.tm_mday = 2;
    when.tm_hour = 3;
    when.tm_min = 4;
    when.tm_sec = 5;
    const std::string first = dir.file("save.db.broken-20240102-030405");
    ASSERT_EQ(brokenFileName(path, when), first);

    // The plain name is taken, and so is the log name of -2: the next free set of names is -3.
    writeBytes(first, "earlier");
    writeBytes(first + "-2-wal", "earlier log");
    writeBytes(path, "now");
    writeBytes(path + "-wal", "now log");
    writeBytes(path + "-shm", "now index");

    EXPECT_EQ(moveBrokenFileAside(path, when), first + "-3");
    EXPECT_EQ(readBytes(first), "earlier");
    EXPECT_EQ(readBytes(first + "-2-wal"), "earlier log");
    EXPECT_EQ(readBytes(first + "-3"), "now");
    EXPECT_EQ(readBytes(first + "-3-wal"), "now log");
    EXPECT_EQ(readBytes(first + "-3-shm"), "now index");
    EXPECT_TRUE(dir.namesStartingWith("save.db-").empty());
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
} // namespace farm
