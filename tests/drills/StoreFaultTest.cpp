// The farm on a store whose disk fails: full, I/O errors at chosen writes, a file turned read-only,
// a damaged file. The game plays on, tells the player once per run of failures, loses nothing it
// had committed and saves again when the disk takes writes again.
#include "drills/FaultVfs.h"
#include "drills/Soak.h"

#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "core/NoticeTexts.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace farm::drills {
namespace {

namespace fs = std::filesystem;

struct TempDir {
    fs::path path;
    TempDir() {
        std::string p = (fs::temp_directory_path() / "farm-faults-XXXXXX").string();
        if (!mkdtemp(p.data())) throw std::runtime_error("no temporary folder");
        path = p;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// The keys committed to the file, as another program reads them (read-only, SQLite's own VFS).
std::map<std::string, std::string> committed(const std::string& path) {
    std::map<std::string, std::string> keys;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) {
                const char* v = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
                keys[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = v ? v : "";
            }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return keys;
}

// The farm under the scenario runner on a store file of the test's.
struct Farm {
    std::ostringstream out, err;
    ScenarioRunner runner;
    Farm(const std::string& store, const std::string& vfs) : runner(options(store, vfs), out, err) {}
    static ScenarioRunner::Options options(const std::string& store, const std::string& vfs) {
        ScenarioRunner::Options o = farmOptions();
        o.storePath = store;
        o.vfs = vfs;
        return o;
    }
    // Each line must run (an expectation in it must hold).
    void play(const std::string& lines) {
        ScenarioScript s = ScenarioScript::parse(lines);
        ASSERT_FALSE(s.error) << s.error->message;
        for (auto& c : s.commands) ASSERT_EQ(runner.step(c), 0) << c.source << "\n" << err.str();
    }
    int cannotSaveNotices() {
        const auto& all = runner.game()->shownNotices();
        return static_cast<int>(std::count(all.begin(), all.end(), notice::CannotSave));
    }
    bool savingFails() { return runner.store()->savingFails(); }
};

// One summary line per case that passed, for tools/reliability-table.sh.
void summarise(const std::string& kind, const std::string& name, int told) {
#ifdef FARM_DRILL_SUMMARY
    if (::testing::Test::HasFailure()) return;
    std::ofstream(FARM_DRILL_SUMMARY, std::ios::app)
        << "fault kind=" << kind << " case=" << name << " told=" << told << " lost=0 result=pass\n";
#endif
}

// Past the tutorial, with the day's login gift taken, so nothing covers the plots.
constexpr const char* kPastTheTutorial = R"(lang en
start
)"
                                         R"(delete huongdan
set level int 2
set bonus int 1
set day int 161
set received int 1
restart
clock 2026-06-10T09:00:00
)";

std::string sow(int plot) {
    const std::string p = "odat" + std::to_string(plot);
    return "tap " + p + "\ntap DialogHatGiong/dialog/list/Viewport/Content/item2/btnMua\ndrag GieoHat " + p +
           "\nwait 1\n";
}

struct DiskFault {
    const char* name;
    FaultVfs::Fault fault;
    int after;       // writes let through before the first that fails
    bool playerTold; // whether commits fail (a failing sync alone does not stop them)
};

void PrintTo(const DiskFault& f, std::ostream* os) {
    *os << f.name;
}

class StoreFaults : public ::testing::TestWithParam<DiskFault> {};

TEST_P(StoreFaults, TheGamePlaysOnTellsOnceLosesNothingAndSavesAgain) {
    const DiskFault& f = GetParam();
    TempDir dir;
    const std::string store = (dir.path / "farm.db").string();
    FaultVfs disk;
    Farm farm(store, disk.name());
    farm.play(kPastTheTutorial + sow(1));
    const auto before = committed(store);
    ASSERT_EQ(before.count("idodat1"), 1u);

    disk.inject(f.fault, f.after);
    farm.play(sow(2) + "wait 3\ntap btnShop\nback\nwait 2\n");
    if (f.playerTold) {
        EXPECT_GT(disk.refused(), 0);
        EXPECT_TRUE(farm.savingFails());
        EXPECT_EQ(farm.cannotSaveNotices(), 1) << "told once, however many frames fail";
        // What was committed before is all there; the frames since wait in memory.
        const auto during = committed(store);
        EXPECT_EQ(during.at("idodat1"), before.at("idodat1"));
        EXPECT_EQ(during.at("coin"), before.at("coin"));
        EXPECT_EQ(during.count("idodat2"), 0u);
    } else {
        EXPECT_FALSE(farm.savingFails());
        EXPECT_EQ(farm.cannotSaveNotices(), 0);
    }
    // The game played on all along: the second crop grows.
    farm.play("expect idodat2 == 2\n");

    disk.heal();
    farm.play("wait 1\n");
    EXPECT_FALSE(farm.savingFails());
    const auto after = committed(store);
    EXPECT_EQ(after.count("idodat2"), 1u) << "the waiting frames went out when room came back";
    EXPECT_EQ(farm.cannotSaveNotices(), f.playerTold ? 1 : 0);

    if (f.playerTold) {
        // A new run of failures is told again.
        disk.inject(f.fault);
        farm.play("wait 1\ntap odat3\nback\nwait 1\n");
        EXPECT_EQ(farm.cannotSaveNotices(), 2);
        disk.heal();
        farm.play("wait 1\n");
    }
    const auto last = committed(store);
    const int told = farm.cannotSaveNotices();
    farm.play("quit\nstart\nexpect idodat1 == 2\nexpect idodat2 == 2\nexpect coin == " + last.at("coin") +
              "\n");
    summarise("disk", f.name, told);
}

INSTANTIATE_TEST_SUITE_P(
    Disk, StoreFaults,
    ::testing::Values(DiskFault{"full", FaultVfs::Fault::Full, 0, true},
                      DiskFault{"write_error", FaultVfs::Fault::WriteError, 0, true},
                      DiskFault{"write_error_at_the_third_write", FaultVfs::Fault::WriteError, 2, true},
                      DiskFault{"read_only", FaultVfs::Fault::ReadOnly, 0, true},
                      DiskFault{"sync_error", FaultVfs::Fault::SyncError, 0, false}),
    [](const ::testing::TestParamInfo<DiskFault>& i) { return std::string(i.param.name); });

struct Damage {
    const char* name;
    void (*apply)(const std::string& file);
};

void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

class DamagedSave : public ::testing::TestWithParam<Damage> {};

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_P(DamagedSave, IsKeptAsideAndANewFarmStartsAndSaves) {
    TempDir dir;
    const std::string store = (dir.path / "farm.db").string();
    {
        Farm farm(store, {});
        farm.play(kPastTheTutorial + sow(1) + "quit\n");
    }
    GetParam().apply(store);
    const std::string damaged = bytesOf(store);
    Farm farm(store, {});
    farm.play("start\nexpect coin == 2000\nexpect-missing idodat1\n");
    // The damaged file is kept, byte for byte, for a person to look at; one warning names it.
    std::vector<fs::path> aside;
    for (auto& e : fs::directory_iterator(dir.path))
        if (const std::string n = e.path().filename().string();
            n.rfind("farm.db.broken-", 0) == 0 && !n.ends_with("-wal") && !n.ends_with("-shm") &&
            !n.ends_with("-journal"))
            aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(bytesOf(aside[0]), damaged);
    EXPECT_NE(farm.err.str().find(aside[0].filename().string()), std::string::npos) << farm.err.str();
    // The new farm plays and saves.
    farm.play(std::string(kPastTheTutorial).substr(std::string("lang en\nstart\n").size()) + sow(1) +
              "kill\nstart\nexpect idodat1 == 2\n");
    summarise("file", GetParam().name, 0);
}

INSTANTIATE_TEST_SUITE_P(
    File, DamagedSave,
    ::testing::Values(Damage{"garbage",
                             [](const std::string& f) {
                                 std::string junk(8192, '\0');
                                 for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = char(i * 131 + 7);
                                 std::ofstream(f, std::ios::binary | std::ios::trunc) << junk;
                             }},
                      Damage{"cut_in_half",
                             [](const std::string& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
                      Damage{"pages_overwritten",
                             [](const std::string& f) {
                                 std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
                                 // The first page after the file's header: the table of tables.
                                 io.seekp(100);
                                 io << std::string(3000, 'x');
                             }}),
    [](const ::testing::TestParamInfo<Damage>& i) { return std::string(i.param.name); });

} // namespace
} // namespace farm::drills
