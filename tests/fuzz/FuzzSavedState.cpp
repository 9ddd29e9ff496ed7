// Fuzz target: a damaged or edited saved game. The input becomes a set of saved keys and values
// (every key the game reads, values from a table of extremes) over a new game's save or an empty
// store; the farm is restored from it on a memory store with virtual time, played for a few
// seconds with taps, and closed. It fails on a sanitizer report, an exception out of a frame, a
// restore that never lets the player act, and a save that breaks the rules of docs/saved-game.md:
// a balance or stock the run took below zero, a plot count that disagrees with the plots built,
// a structure of the farm saved at a position that is not a number.
//
// Input: byte 0 the setting (bit 0: over a new game's save, else an empty store; bit 1: the
// tutorial finished; bit 2: Vietnamese; bits 3-4: the device clock; bit 5: the game is opened again
// on what it saved, which must start and hold to the same rules), then records of three bytes,
// key (16 bits, an index into the key table) and value (bits 7-6: 0 int, 1 float, 2 string from
// their tables, 3 an int written in the next four bytes; 0xFF deletes the key), up to a record
// whose key is 0xFFFF; the bytes after it are the player's actions (FuzzActions).
#include "FuzzActions.h"
#include "FuzzFarm.h"

#include "core/Keys.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "world/ButtonMoDat.h"
#include "world/MoveObject.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace farm;

namespace {

struct Tables {
    std::vector<std::string> keys;
    std::vector<std::int32_t> ints;
    std::vector<float> floats;
    std::vector<std::string> strings;
    std::vector<PrefEntry> newGame; // a new game's save, as it stands after its first seconds
};

void addObjectKeys(std::vector<std::string>& out, const std::string& name) {
    for (auto key : {keys::x, keys::y, keys::quay, keys::id, keys::time, keys::timethuc, keys::slvatnuoi,
                     keys::slthucan, keys::slsp, keys::timethoat, keys::slmatong, keys::soosanxuat,
                     keys::dangsanxuat, keys::sanxuatxong})
        out.push_back(key(name));
    for (int k = 0; k < 7; ++k) {
        out.push_back(keys::iddangsanxuat(k, name));
        out.push_back(keys::idsanxuatxong(k, name));
    }
}

Tables makeTables() {
    const Catalogues& c = fuzz::shippedContent().report.catalogues;
    Tables t;
    auto& k = t.keys;
    for (const std::string& fixed : {keys::level(),        keys::kinhnghiem(),      keys::kinhnghiemmax(),
                                     keys::coin(),         keys::diamond(),         keys::dangbaykinhnghiem(),
                                     keys::dangbaycoin(),  keys::dangbaydiamond(),  keys::thuongvideo(),
                                     keys::thoigiancuoi(), keys::music(),           keys::sound(),
                                     keys::slphanbon1(),   keys::slphanbon2(),      keys::slnuoc1(),
                                     keys::slnuoc2(),      keys::slmorong(),        keys::slodat(),
                                     keys::move(),         keys::chonhatgiong(),    keys::chonnhamay(),
                                     keys::hiendialog(),   keys::choncay(),         keys::choncaynongsan(),
                                     keys::huongdan(),     keys::daydailymission(), keys::bonus(),
                                     keys::day(),          keys::received(),        keys::ActiveMissions(),
                                     keys::Accomplished()})
        k.push_back(fixed);
    // The scene's structures (and a plot past any count), then the per-record counters, then
    // bought structures (and kinds past the catalogues). Seeds of the corpus name keys by their
    // place here, so the keys that do not depend on the catalogues' sizes come first.
    std::vector<std::string> names;
    for (int n = 0; n < 14; ++n) names.push_back(keys::names::odat(n));
    names.push_back(keys::names::odat(99999));
    names.push_back("CayTao");
    names.push_back("NhaMayBot");
    for (const std::string& n : names) addObjectKeys(k, n);
    names.clear();
    // Per record, one past the end and two past it too: indices the catalogue does not hold.
    auto each = [&](std::size_t n, auto key) {
        for (std::size_t i = 0; i < n + 2; ++i) k.push_back(key(static_cast<int>(i)));
    };
    each(c.ns.data.size(), keys::slnongsan);
    each(c.cln.data.size(), keys::slquacaylaunam);
    each(c.cln.data.size(), keys::slcaylaunam);
    each(c.vpnm.data.size(), keys::slvpnhamay);
    each(c.vn.data.size(), keys::slspvatnuoi);
    each(c.vn.data.size(), keys::slchuong);
    each(c.nm.data.size(), keys::slnhamay);
    each(c.tt.data.size(), keys::sltrangtri);
    each(c.ms.data.size(), keys::missioncomplete);
    for (std::size_t i = 0; i < c.ms.data.size() + 1; ++i)
        for (int g = 0; g < 4; ++g) k.push_back(keys::slhoanthanh(static_cast<int>(i), g));
    each(c.dailyQuests.size(), keys::slnv);
    each(c.dailyQuests.size(), keys::hoanthanhnv);
    auto bought = [&](std::size_t kinds, auto nameOf, int instances) {
        for (std::size_t i = 0; i < kinds + 1; ++i)
            for (int j = 0; j < instances; ++j) names.push_back(nameOf(static_cast<int>(i), j));
    };
    bought(c.nm.data.size(), keys::names::nhamay, 3);
    bought(c.vn.data.size(), keys::names::chuong, 3);
    bought(c.cln.data.size(), keys::names::caylaunam, 3);
    bought(c.tt.data.size(), keys::names::trangtri, 2);
    for (const std::string& n : names) addObjectKeys(k, n);

    const std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    t.ints = {0, 1, -1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 20, 21, 27, 28, 30, 40, 100, 365, 366, 367,
              1000, 2000, 100000, 1 << 30, kMax, kMax - 1, kMin, kMin + 1, -100000,
              // catalogue sizes: the first index past each table
              static_cast<std::int32_t>(c.ns.data.size()), static_cast<std::int32_t>(c.vpnm.data.size()),
              static_cast<std::int32_t>(c.ms.data.size()), static_cast<std::int32_t>(c.nm.data.size()),
              // game clocks: seconds of the year (the run's device clock is near 152 days in)
              13'161'600, 13'161'540, 13'165'200, 31'535'999, 31'536'000, 31'622'400};
    const float kInf = std::numeric_limits<float>::infinity();
    t.floats = {0.f,  -0.f,  1.f,   -1.f,   0.5f,    std::numeric_limits<float>::quiet_NaN(),
                kInf, -kInf, 1e30f, -1e30f, 3.4e38f, 1e-40f,
                20.f, -20.f, 25.5f, 12.25f, 1000.f,  -1000.f};
    t.strings = {"",
                 "a",
                 std::string(100'000, 'x'),
                 "odat0",
                 "odat6",
                 "CayTao",
                 "NhaMayBot",
                 "nhamay10",
                 "chuong00",
                 "chuong10",
                 "caylaunam00",
                 "2026-06-01T07:59:00",
                 "2025-06-01T08:00:00",
                 "2027-06-01T08:00:00",
                 "2026-13-45T25:61:61",
                 "9999-12-31T23:59:59",
                 "0000-00-00T00:00:00",
                 "-2147483648-01-01T00:00:00",
                 ",,,",
                 "MissionCanvas,,x,x",
                 std::string("\xff\xfe\0z", 4),
                 "NaN",
                 "1e30"};
    return t;
}

Tables& tables() {
    static Tables t = makeTables();
    return t;
}

const LocalDateTime& clockAt(int which) {
    static const std::vector<LocalDateTime> moments = [] {
        std::vector<LocalDateTime> m;
        for (const char* s :
             {"2026-06-01T08:00:00", "2026-12-31T23:59:58", "2027-01-01T00:00:03", "2026-06-08T08:00:00"}) {
            LocalDateTime t;
            LocalDateTime::parse(s, t);
            m.push_back(t);
        }
        return m;
    }();
    return moments[static_cast<std::size_t>(which) % moments.size()];
}

void loadEntries(PrefStore& store, const std::vector<PrefEntry>& entries) {
    store.setEntries(entries);
    store.flush();
}

// The save of a new game that ran a few seconds: the base most inputs edit.
std::vector<PrefEntry> newGameSave() {
    MemoryStore store;
    fuzz::FarmRun run(store, fuzz::shippedContent(), clockAt(0), "en");
    if (!run.start()) fuzz::fault("a new game did not become interactive", run.log());
    run.frames(60);
    run.quit();
    return store.entries();
}

bool isStock(const std::string& key) {
    for (const char* p : {"coin", "diamond", "slnongsan", "slquacaylaunam", "slspvatnuoi", "slvpnhamay",
                          "slphanbon", "slnuoc"})
        if (key.rfind(p, 0) == 0) return true;
    return false;
}

const PrefEntry* find(const std::vector<PrefEntry>& all, const std::string& key) {
    for (const PrefEntry& e : all)
        if (e.key == key) return &e;
    return nullptr;
}

// The structures on the map when the run ends: their object names, and the plots' numbers.
struct Built {
    std::vector<std::string> structures;
    std::vector<int> plots;
    bool placingNewPlot = false; // the new-plot button's plot is picked up, not yet bought
};

Built built(Engine& engine) {
    Built b;
    if (ButtonMoDat* button = ButtonMoDat::instance)
        if (Node* plot = button->obj.get())
            if (auto* move = plot->get<MoveObject>(); move && move->checkMove) b.placingNewPlot = true;
    for (const char* group : {"MangOdat", "MangNhaMay", "MangVatNuoi", "MangCayLauNam", "MangTrangTri"}) {
        Node* g = engine.scene().find(group);
        if (!g) continue;
        for (std::size_t i = 0; i < g->childCount(); ++i) {
            Node* n = g->child(i);
            if (!n || n->destroyed()) continue;
            b.structures.push_back(n->name());
            if (std::string_view(group) == "MangOdat") {
                if (n->name().rfind("odat", 0) != 0) fuzz::fault("a plot named " + n->name());
                b.plots.push_back(std::atoi(n->name().c_str() + 4));
            }
        }
    }
    return b;
}

void checkSave(const std::vector<PrefEntry>& before, const std::vector<PrefEntry>& after, const Built& b,
               const fuzz::FarmRun& run) {
    const auto& log = run.log();
    for (const PrefEntry& e : after) {
        if (e.type != PrefType::Int || !isStock(e.key) || e.i >= 0) continue;
        // A damaged save may hold a debt; the run must not make one, or make it deeper.
        const PrefEntry* was = find(before, e.key);
        if (!was || was->type != PrefType::Int || e.i < was->i)
            fuzz::fault(
                "the run left " + e.key + " at " + std::to_string(e.i) + " (was " +
                    (was && was->type == PrefType::Int ? std::to_string(was->i) : std::string("not an int")) +
                    ")",
                log);
    }
    // The plots: odat0 .. odat(n-1), each once; n is the saved count (at least the scene's six),
    // unless the land ran out, which the game logs.
    std::set<int> plots(b.plots.begin(), b.plots.end());
    if (plots.size() != b.plots.size()) fuzz::fault("two plots share a number", log);
    const PrefEntry* count = find(after, keys::slodat());
    const long long saved = count && count->type == PrefType::Int ? count->i : 0;
    const long long want = std::max<long long>(saved, 6);
    // A plot bought and still being placed is not counted until its place is confirmed.
    if (b.placingNewPlot) plots.erase(static_cast<int>(saved));
    const long long have = static_cast<long long>(plots.size());
    if (!plots.empty() && (*plots.begin() != 0 || *plots.rbegin() != have - 1))
        fuzz::fault("the plots are not numbered 0 to n-1", log);
    const bool landFull = run.logged("more structures than the land holds");
    if (have != want && !(landFull && have < want))
        fuzz::fault(
            "the save counts " + std::to_string(saved) + " plots, the farm has " + std::to_string(have), log);
    // Every structure on the map is saved at a place that is a number.
    for (const std::string& name : b.structures)
        for (const std::string& key : {keys::x(name), keys::y(name)}) {
            const PrefEntry* p = find(after, key);
            if (p && p->type == PrefType::Float && !std::isfinite(p->f))
                fuzz::fault(name + " is saved at " + key + " = " + std::to_string(p->f), log);
        }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The corpus's seeds address keys by their place in the table: these places stay fixed.
    const Tables& t = tables();
    if (t.keys[17] != keys::slodat() || t.keys[30] != keys::Accomplished() ||
        t.keys[31] != keys::x("odat0") || t.keys[31 + 17 * 28] != keys::slnongsan(0))
        fuzz::fault("the key table's fixed places moved: the corpus's seeds would address other keys");
    tables().newGame = newGameSave();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Tables& t = tables();
    fuzz::Bytes in(data, size);
    const std::uint8_t setting = in.byte();
    MemoryStore store;
    if (setting & 1) loadEntries(store, t.newGame);
    if (setting & 2) store.remove(keys::huongdan());
    while (in.left() >= 2) {
        const std::uint16_t k = in.u16();
        if (k == 0xFFFF) break;
        const std::string& key = t.keys[k % t.keys.size()];
        const std::uint8_t v = in.byte();
        if (v == 0xFF)
            store.remove(key);
        else if (v >> 6 == 0)
            store.setInt(key, t.ints[v % t.ints.size()]);
        else if (v >> 6 == 1)
            store.setFloat(key, t.floats[(v & 63) % t.floats.size()]);
        else if (v >> 6 == 2)
            store.setString(key, t.strings[(v & 63) % t.strings.size()]);
        else
            store.setInt(key, static_cast<std::int32_t>(in.u32()));
    }
    store.flush();
    const std::vector<PrefEntry> before = store.entries();

    fuzz::FarmRun run(store, fuzz::shippedContent(), clockAt(setting >> 3 & 3), setting & 4 ? "vi" : "en");
    if (!run.start())
        fuzz::fault("the restore did not become interactive within " +
                        std::to_string(fuzz::FarmRun::kMostStartFrames) + " frames",
                    run.log());
    fuzz::playActions(run, in, 4);
    run.frames(120);
    const Built b = built(run.engine());
    const LocalDateTime closed = run.now();
    run.quit();
    const std::vector<PrefEntry> after = store.entries();
    checkSave(before, after, b, run);
    // Bit 5: the game opens again on what it saved, a few seconds later, and holds to the same rules.
    if (setting & 0x20) {
        fuzz::FarmRun again(store, fuzz::shippedContent(),
                            LocalDateTime::fromCivilSeconds(closed.civilSeconds() + 5),
                            setting & 4 ? "vi" : "en");
        if (!again.start())
            fuzz::fault("the game did not become interactive again on what it saved", again.log());
        again.frames(60);
        const Built b2 = built(again.engine());
        again.quit();
        checkSave(after, store.entries(), b2, again);
    }
    return 0;
}
