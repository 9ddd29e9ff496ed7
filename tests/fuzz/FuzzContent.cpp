// Fuzz target: the content files. The input is one file of the content folder, mutated: byte 0
// picks the file (a catalogue, the notice texts or the farm layout), the rest is its text. The
// folder's check (what `farm --check-content` and every start run) must either refuse it with
// lines that each name the file, the table or the part of the layout they are about, or accept
// it; content it accepts must start a new game and play a few seconds without a fault.
#include "FuzzFarm.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace farm;
namespace fs = std::filesystem;

namespace {

// The files, by the number byte 0 picks (modulo their count); the corpus's seeds are named after them.
constexpr std::array<const char*, 14> kFiles = {
    "catalogues/DataNongSan.json",  "catalogues/DataCayLauNam.json",
    "catalogues/DataVatNuoi.json",  "catalogues/DataNhaMay.json",
    "catalogues/DataVpNhaMay.json", "catalogues/DataTrangTri.json",
    "catalogues/DataMission.json",  "catalogues/LenCap.json",
    "catalogues/DailyQuest.json",   "catalogues/DailyBonus.json",
    "catalogues/SupplyCards.json",  "catalogues/FactorySlots.json",
    "texts/notices.json",           "layout/farm.json"};

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) fuzz::fault("cannot write " + p.string());
}

// A copy of the content folder (the art linked, not copied) that each input edits one file of.
struct Folder {
    fs::path dir;
    std::vector<std::string> originals;
};

Folder& folder() {
    static Folder f = [] {
        Folder made;
        std::string pattern = (fs::temp_directory_path() / "farm-fuzz-content-XXXXXX").string();
        if (!mkdtemp(pattern.data())) fuzz::fault("cannot make a temporary folder");
        made.dir = pattern;
        const fs::path shipped = fuzz::contentDirectory();
        for (const char* sub : {"catalogues", "texts", "layout"}) fs::create_directories(made.dir / sub);
        fs::create_directory_symlink(fs::absolute(shipped / "art"), made.dir / "art");
        for (const char* file : kFiles) {
            made.originals.push_back(readFile(shipped / file));
            writeFile(made.dir / file, made.originals.back());
        }
        std::atexit([] { fs::remove_all(folder().dir); });
        return made;
    }();
    return f;
}

std::string stem(const std::string& file) {
    return fs::path(file).stem().string();
}

// A problem line names where it is: the file ("catalogues/DataNongSan.json: /data/3/time: ..."),
// a table and its record ("DataVatNuoi 1: ..."), the notices or the layout.
bool namesAPlace(const std::string& line) {
    if (line.rfind("layout: ", 0) == 0 || line.rfind("notices: ", 0) == 0) return true;
    for (const char* file : kFiles) {
        const std::string f = file, s = stem(f);
        // The loaders name the file by its place in the content folder, or by its whole path.
        const std::size_t at = line.find(f + ": ");
        if (at == 0 ||
            (at != std::string::npos && line[at - 1] == '/' && line.rfind(':', at) == std::string::npos))
            return true;
        if (line.rfind(s + " ", 0) == 0 || line.rfind(s + ": ", 0) == 0) return true;
    }
    return false;
}

// The table of a catalogue file is its "data" array (or the one array its object holds).
bool holdsAnEmptyTable(const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || j.size() != 1) return false;
    const nlohmann::json& only = j.begin().value();
    return only.is_array() && only.empty();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::shippedContent();
    folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Folder& f = folder();
    const std::size_t which = data[0] % kFiles.size();
    const std::string file = kFiles[which];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    writeFile(f.dir / file, text);
    const content::Checked checked = content::check(f.dir.string());
    writeFile(f.dir / file, f.originals[which]);

    const auto& problems = checked.report.problems;
    if (!problems.empty()) {
        for (const std::string& p : problems)
            if (p.empty() || !namesAPlace(p))
                fuzz::fault("editing " + file + " gave the unclear problem: " + p);
        // A file that does not load stops the load with its one line.
        if (!checked.report.loaded && problems.size() != 1 && file.rfind("catalogues/", 0) == 0)
            fuzz::fault("editing " + file + " stopped the load with " + std::to_string(problems.size()) +
                        " lines");
        // An emptied table is reported against its own file, not where an index into it fails.
        if (file.rfind("catalogues/", 0) == 0 && holdsAnEmptyTable(text) &&
            problems[0].find(stem(file)) == std::string::npos)
            fuzz::fault("emptying " + file + " was reported as: " + problems[0]);
        return 0;
    }
    // Accepted: a new game on it starts and plays.
    MemoryStore store;
    LocalDateTime now;
    LocalDateTime::parse("2026-06-01T08:00:00", now);
    fuzz::FarmRun run(store, checked, now, data[0] & 0x80 ? "vi" : "en");
    if (!run.start())
        fuzz::fault("a new game on the edited " + file + " did not become interactive", run.log());
    for (const char* target :
         {"odat0", "btnShop", "DialogShop/1/btnClose", "btnKho", "NhaMayBot", "CayTao"}) {
        run.tap(target);
        run.frames(20);
    }
    run.back();
    run.frames(120);
    run.quit();
    return 0;
}
