// What every saved-state store does while the game runs: typed reads, writes, removal, listing.
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"

#include "platform/store/ScratchDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace farm {
namespace {

using testing_store::ScratchDir;

// Both stores must behave the same to the game; the SQLite one is tested here through its memory
// side, and for what survives a reopen in SqliteStoreTest.
struct StoreKind {
    const char* name;
    // Builds a fresh store for each test; the directory is there for a kind that needs a file, and
    // the memory kind ignores it.
    std::function<std::unique_ptr<PrefStore>(const ScratchDir&)> make;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StoreKind; failures then show the name instead of the struct's raw bytes.
void PrintTo(const StoreKind& kind, std::ostream* os) {
    *os << kind.name;
}

class PrefStoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    ScratchDir dir;
    // Declared after `dir` because members are built in order and destroyed in reverse: the
    // directory exists before the store opens its file, and the store is gone before the directory
    // is deleted.
    std::unique_ptr<PrefStore> store = GetParam().make(dir);
};

TEST_P(PrefStoreTest, ReadsOfAnotherTypeOrAMissingKeyGiveTheDefault) {
    store->setInt("coin", 7);
    store->setFloat("xodat1", 2.5f);
    store->setString("name", "farm");

    struct Case {
        const char* key;
        std::int32_t i;
        float f;
        const char* s;
        bool present;
    };
    // Each row gives the result of all three typed reads, so "coin" must yield 7 as an int but
    // 0.0f and "" as the other types, while has() is true whatever the type.
    const Case cases[] = {
        {"coin", 7, 0.0f, "", true},     {"xodat1", 0, 2.5f, "", true}, {"name", 0, 0.0f, "farm", true},
        {"missing", 0, 0.0f, "", false}, {"coi", 0, 0.0f, "", false}, // a prefix of a key is not the key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store->getInt(c.key), c.i);
        EXPECT_EQ(store->getFloat(c.key), c.f);
        EXPECT_EQ(store->getString(c.key), c.s);
        EXPECT_EQ(store->has(c.key), c.present);
    }
}

TEST_P(PrefStoreTest, AWriteReplacesValueAndType) {
    store->setInt("k", 1);
    store->setString("k", "one");
    EXPECT_EQ(store->getInt("k"), 0);
    EXPECT_EQ(store->getString("k"), "one");
    store->setFloat("k", 1.5f);
    EXPECT_EQ(store->getString("k"), "");
    EXPECT_EQ(store->getFloat("k"), 1.5f);
    // Three writes of three types leave one entry; the ASSERT also stops the test before `[0]`
    // could index an empty list.
    ASSERT_EQ(store->entries().size(), 1u);
    EXPECT_EQ(store->entries()[0].type, PrefType::Float);
}

TEST_P(PrefStoreTest, EntriesAreSortedAndFilteredByPrefix) {
    for (const char* key : {"slnongsan2", "level", "slnongsan10", "slnongsan1", "slnuoc1", "slnongsan"})
        store->setInt(key, 1);
    store->setString("slnongsanx", "s");

    std::vector<std::string> keys;
    for (const PrefEntry& e : store->entries("slnongsan")) keys.push_back(e.key);
    // Keys compare as text, not by number, so "slnongsan10" comes before "slnongsan2"; "slnuoc1"
    // shares only "sln" and is left out.
    EXPECT_EQ(keys, (std::vector<std::string>{"slnongsan", "slnongsan1", "slnongsan10", "slnongsan2",
                                              "slnongsanx"}));
    EXPECT_EQ(store->entries("slnongsanx")[0].s, "s");
    EXPECT_TRUE(store->entries("zz").empty());
    // Six ints and one string make seven entries.
    ASSERT_EQ(store->entries().size(), 7u);
    EXPECT_EQ(store->entries().front().key, "level");
}

TEST_P(PrefStoreTest, RemoveAndRemoveAll) {
    store->setInt("a", 1);
    store->setInt("b", 2);
    store->remove("a");
    store->remove("never-written");
    EXPECT_FALSE(store->has("a"));
    EXPECT_EQ(store->getInt("b"), 2);

    store->removeAll();
    EXPECT_EQ(store->size(), 0u);
    // Reuses a key that removeAll has just dropped, before any commit: the pending clear must not
    // swallow the newer write when commitFrame runs.
    store->setInt("b", 3);
    EXPECT_EQ(store->getInt("b"), 3);
    store->commitFrame();
    EXPECT_EQ(store->getInt("b"), 3);
}

// The last argument turns each name into a test-name suffix, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Stores, PrefStoreTest,
    ::testing::Values(StoreKind{"Memory", [](const ScratchDir&) { return std::make_unique<MemoryStore>(); }},
                      StoreKind{"Sqlite",
                                [](const ScratchDir& d) { return SqliteStore::open(d.file("s.db")); }}),
    [](const ::testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

} // namespace
} // namespace farm
