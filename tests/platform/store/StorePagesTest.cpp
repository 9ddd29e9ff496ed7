// The store's page size: a new file takes it, and a file saved with SQLite's default pages (every
// store before the small pages) is rebuilt with them once at open, every key kept.
#include "platform/store/QuotaVfs.h"
#include "platform/store/SqliteStore.h"

#include "platform/store/RawDatabase.h"
#include "platform/store/ScratchDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace farm {
namespace {

using testing_store::RawDatabase;
using testing_store::ScratchDir;

constexpr int kOldPageSize = 4096;
constexpr int kRows = 3000; // some 30 pages of 4 KB

// A save as the game wrote it with 4 KB pages: the prefs table in WAL mode, with rows of every type,
// and the last frame still only in the log, as a killed run leaves it.
void writeOldStore(const std::string& path) {
    RawDatabase raw(path);
    raw.exec("PRAGMA page_size = 4096");
    raw.exec("PRAGMA journal_mode = WAL");
    raw.exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID");
    raw.exec("BEGIN");
    for (int k = 0; k < kRows; ++k) {
        const std::string n = std::to_string(k);
        raw.exec("INSERT INTO prefs VALUES ('timeodat" + n + "', 'int', " + std::to_string(k * 7 - 5000) +
                 ")");
        raw.exec("INSERT INTO prefs VALUES ('xodat" + n + "', 'float', " + std::to_string(k) + ".25)");
    }
    raw.exec("INSERT INTO prefs VALUES ('thoigiancuoi', 'string', '2026-06-01T08:00:00')");
    raw.exec("INSERT INTO prefs VALUES ('nan', 'float', NULL)");
    raw.exec("INSERT INTO prefs VALUES ('negzero', 'float', -0.0)");
    raw.exec("COMMIT");
    raw.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    raw.exec("UPDATE prefs SET value = 42 WHERE key = 'timeodat0'"); // only in the log
}

void expectOldKeys(const PrefStore& store) {
    ASSERT_EQ(store.size(), std::size_t(2 * kRows + 3));
    EXPECT_EQ(store.getInt("timeodat0"), 42);
    for (int k = 1; k < kRows; ++k) {
        const std::string n = std::to_string(k);
        ASSERT_EQ(store.getInt("timeodat" + n), k * 7 - 5000) << k;
        ASSERT_EQ(store.getFloat("xodat" + n), float(k) + 0.25f) << k;
    }
    EXPECT_EQ(store.getString("thoigiancuoi"), "2026-06-01T08:00:00");
    EXPECT_TRUE(std::isnan(store.getFloat("nan")));
    EXPECT_TRUE(std::signbit(store.getFloat("negzero")));
}

std::string pragma(const std::string& path, const std::string& name) {
    RawDatabase raw(path);
    return raw.rows("PRAGMA " + name)[0][0];
}

TEST(StorePages, ANewStoreAndAnOldOneBothEndWithSmallPagesAndEveryKey) {
    ScratchDir dir;
    {
        const std::string path = dir.file("new.db");
        auto store = SqliteStore::open(path, [](const std::string& w) { ADD_FAILURE() << w; });
        store->setInt("level", 3);
        store->close();
        EXPECT_EQ(pragma(path, "page_size"), std::to_string(SqliteStore::kPageSize));
    }
    const std::string path = dir.file("old.db");
    writeOldStore(path);
    ASSERT_EQ(pragma(path, "page_size"), std::to_string(kOldPageSize));
    {
        auto store = SqliteStore::open(path, [](const std::string& w) { ADD_FAILURE() << w; });
        expectOldKeys(*store);
        // It saves as before, in WAL mode, on the new pages.
        store->setInt("timeodat1", 1);
        store->commitFrame();
        EXPECT_EQ(pragma(path, "journal_mode"), "wal");
        store->close();
    }
    EXPECT_EQ(pragma(path, "page_size"), std::to_string(SqliteStore::kPageSize));
    EXPECT_EQ(pragma(path, "integrity_check"), "ok");
    auto reopened = SqliteStore::open(path, [](const std::string& w) { ADD_FAILURE() << w; });
    EXPECT_EQ(reopened->getInt("timeodat1"), 1);
    reopened->setInt("timeodat1", 1 * 7 - 5000);
    expectOldKeys(*reopened);
}

TEST(StorePages, AnOldStoreOnADiskWithNoRoomToRebuildKeepsItsPagesAndEveryKey) {
    ScratchDir dir;
    const std::string path = dir.file("old.db");
    writeOldStore(path);
    // Hardly more room than the files take now: the rebuild (a rollback journal of the old pages,
    // the log copied in) cannot be written.
    std::uint64_t used = 0;
    for (const char* suffix : {"", "-wal"}) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(path + suffix, ec);
        if (!ec) used += size;
    }
    QuotaVfs disk(used + 2 * kOldPageSize);
    std::vector<std::string> warnings;
    auto store = SqliteStore::open(
        path, [&](const std::string& w) { warnings.push_back(w); }, disk.name());
    expectOldKeys(*store);
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.front().find("keeps pages of 4096"), std::string::npos) << warnings.front();
    // Room again: it still saves, and the next open makes the change.
    disk.setLimit(~0ull);
    store->setInt("timeodat1", 1);
    store->commitFrame();
    store->close();
    store.reset();
    auto reopened = SqliteStore::open(
        path, [](const std::string& w) { ADD_FAILURE() << w; }, disk.name());
    EXPECT_EQ(reopened->getInt("timeodat1"), 1);
    reopened->close();
    EXPECT_EQ(pragma(path, "page_size"), std::to_string(SqliteStore::kPageSize));
}

} // namespace
} // namespace farm
