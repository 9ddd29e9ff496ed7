// Every key of the saved state, built in this one place.
//
// The whole saved game lives in the PrefStore as ints, floats and strings under text keys. A key is
// a fixed prefix followed, with no separator, by catalogue indices, instance numbers, position
// numbers or a structure's object name. Numbers are plain decimal with no sign and no leading zeros
// ("slnongsan"+1 is "slnongsan1", "xnhamay"+2+0 is "xnhamay20"). The joins are not unique in
// principle ("xnhamay"+1+11 and "xnhamay"+11+1 are both "xnhamay111"); the format is kept as it is.
//
// A negative number or an empty object name is a programming error and throws
// std::invalid_argument naming the key being built. Each comment below gives the value type, what a
// new game writes ("-" when it writes nothing) and the meaning. "Presence" means that whether the
// key exists carries meaning of its own.
#pragma once

#include "platform/store/PrefStore.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace farm::keys {

// --- Progress and economy ------------------------------------------------------------------------

// int, 1: player level. Presence: a saved game exists (start-up restores instead of writing defaults).
inline std::string level() {
    return "level";
}
// int, 0: experience collected toward the next level.
inline std::string kinhnghiem() {
    return "kinhnghiem";
}
// int, 10: experience needed for the next level, raised at each level-up.
inline std::string kinhnghiemmax() {
    return "kinhnghiemmax";
}
// int, 2000: coin balance; only the economy changes it.
inline std::string coin() {
    return "coin";
}
// int, 20: diamond balance; only the economy changes it.
inline std::string diamond() {
    return "diamond";
}

// Rewards in flight: what the flying icons carry until they land. Launching an icon adds its
// amount, landing credits it and takes it off in the same frame (one commit, so both or neither
// are saved), and start-up credits what is left, so a reward is never lost to a quit or a kill.
// int, - (absent = 0): experience in flight.
inline std::string dangbaykinhnghiem() {
    return "dangbaykinhnghiem";
}
// int, - (absent = 0): coins in flight.
inline std::string dangbaycoin() {
    return "dangbaycoin";
}
// int, - (absent = 0): diamonds in flight.
inline std::string dangbaydiamond() {
    return "dangbaydiamond";
}
// int, - (absent: none): the reward of a watched video (0..3, DialogXemVideo's `idVP`) whose
// reward report arrived while no video panel existed (a scene being built); it is credited, and
// the key removed in the same frame, as soon as the panel and the manager are there again.
inline std::string thuongvideo() {
    return "thuongvideo";
}
// The key of a flying reward's kind: 0 experience, 1 coins, 2 diamonds. Throws
// std::invalid_argument for any other kind.
std::string dangbay(int kind);

// string, - (written every second of play): the device's local date and time at the last frame
// the game ran, "YYYY-MM-DDTHH:MM:SS". The game clock that timers save holds no year; with this
// the time away is told exactly (a year away, the turn of the year, a clock set back).
inline std::string thoigiancuoi() {
    return "thoigiancuoi";
}

// --- Settings ------------------------------------------------------------------------------------

// int, 1: background music, 1 on, 0 off.
inline std::string music() {
    return "music";
}
// int, 1: sound effects, 1 on, 0 off.
inline std::string sound() {
    return "sound";
}

// --- Supplies ------------------------------------------------------------------------------------

// int, 50: fertiliser of grade 1 in stock (ripens a growing crop at once).
inline std::string slphanbon1() {
    return "slphanbon1";
}
// int, 20: fertiliser of grade 2 in stock (cuts a quarter of a crop's growth time).
inline std::string slphanbon2() {
    return "slphanbon2";
}
// int, 10: water of grade 1 in stock (for fruit trees).
inline std::string slnuoc1() {
    return "slnuoc1";
}
// int, 5: water of grade 2 in stock (for fruit trees).
inline std::string slnuoc2() {
    return "slnuoc2";
}
// "slphanbon"+grade, the same two keys as above for a grade held in a variable; grade is 1 or 2.
std::string slphanbon(int grade);
// "slnuoc"+grade, the same two keys as above for a grade held in a variable; grade is 1 or 2.
std::string slnuoc(int grade);

// --- Land and bought structures (i = catalogue index) --------------------------------------------

// int, 0: land expansions bought; each moves the low edges of the unlocked land out by two cells.
// Presence is tested at start-up.
inline std::string slmorong() {
    return "slmorong";
}
// int, 6: crop plots owned, the six of the scene included; the next plot is "odat"+slodat.
inline std::string slodat() {
    return "slodat";
}
// int, 0 for every i: factories of kind i placed; the next one is instance j = this count.
std::string slnhamay(int i);
// int, 0 for every i: animal pens of animal kind i placed; for i = 0 these are beehives.
std::string slchuong(int i);
// int, 0 for every i: fruit trees of kind i placed.
std::string slcaylaunam(int i);
// int, 0 for every i: decorations of kind i placed.
std::string sltrangtri(int i);

// --- Warehouse stock (i = catalogue index) -------------------------------------------------------

// int, 0 for every i, then "slnongsan1" = 1: units of crop i; set to 3 for crop 1 on reaching level 2.
std::string slnongsan(int i);
// int, 0 for every i: units of the fruit of tree kind i.
std::string slquacaylaunam(int i);
// int, 0 for every i: units of the product of animal kind i; "slspvatnuoi0" is the beehive's honey.
std::string slspvatnuoi(int i);
// int, 0 for every i: units of factory product i.
std::string slvpnhamay(int i);

// The four stock families, the only inventory there is.
enum class Stock { NongSan, QuaCayLauNam, SpVatNuoi, VpNhaMay };
// The stock key of item i of a family: "slnongsan", "slquacaylaunam", "slspvatnuoi" or "slvpnhamay"+i.
std::string stock(Stock family, int i);
// The family of a warehouse category (`DialogNhaKho::Loai`): nongsan 0, cayanqua 1, vatnuoi 2,
// spnhamay 3. Throws std::invalid_argument for any other code.
Stock warehouseStock(int loai);
// The family of a recipe ingredient kind (`DataNhaMay::Loai`): nongsan 0, spnhamay 1, spcaylaunam 2,
// spvatnuoi 3 (not the warehouse order). Throws std::invalid_argument for any other code.
Stock ingredientStock(int loai);

// --- Object names of bought structures (parts of the per-structure keys below) -------------------

namespace names {
// Crop plot n, from 0; plots 0 to 5 belong to the scene.
std::string odat(int n);
// Factory of kind i, instance j.
std::string nhamay(int i, int j);
// Animal pen (a beehive for i = 0) of animal kind i, instance j.
std::string chuong(int i, int j);
// Fruit tree of kind i, instance j.
std::string caylaunam(int i, int j);
// Decoration of kind i, instance j.
std::string trangtri(int i, int j);
} // namespace names

// --- Per-structure keys (objectName = the structure's object name on the map) --------------------

// Placement, every placeable structure:
// float, -: world x of the saved position. Presence: the structure has a saved position.
std::string x(std::string_view objectName);
// float, -: world y of the saved position, written together with x.
std::string y(std::string_view objectName);
// int, - (1 at first start): orientation, 1 as drawn, 2 mirrored left to right.
std::string quay(std::string_view objectName);

// Crop plot (all three deleted at harvest):
// int, -: index of the crop planted.
std::string id(std::string_view objectName);
// int, -: seconds left of the timer of a plot, tree, pen, beehive or factory. For a plot and a
// beehive, Presence: it is planted / a jar is in production; for a tree: it has started growing.
std::string time(std::string_view objectName);
// int, -: game clock (TimeThuc) at the last tick of a plot, fruit tree or factory.
std::string timethuc(std::string_view objectName);

// Animal pen and beehive:
// int, - (1 at first start): animals in the pen. Presence: the pen has started before.
std::string slvatnuoi(std::string_view objectName);
// int, -: feedings queued, at most 3; each yields one product when its time has run out.
std::string slthucan(std::string_view objectName);
// int, -: products ready to collect.
std::string slsp(std::string_view objectName);
// int, -: game clock (TimeThuc) at the last tick of a pen or beehive.
std::string timethoat(std::string_view objectName);
// int, - (0 at first start): honey jars ready to collect in a beehive, at most 3.
std::string slmatong(std::string_view objectName);

// Factory:
// int, - (2 at first start): production queue slots unlocked, at most 5. Presence: started before.
std::string soosanxuat(std::string_view objectName);
// int, - (0 at first start): products in the production queue, the one in production included.
std::string dangsanxuat(std::string_view objectName);
// int, -: product index at queue position k (0 = in production): "iddangsanxuat"+k+objectName.
std::string iddangsanxuat(int k, std::string_view objectName);
// int, - (0 at first start): finished products waiting to be collected.
std::string sanxuatxong(std::string_view objectName);
// int, -: product index of finished product k: "idsanxuatxong"+k+objectName.
std::string idsanxuatxong(int k, std::string_view objectName);

// --- Interaction state ---------------------------------------------------------------------------

// The value of the string keys below when no panel is open.
inline constexpr std::string_view kNoneOpen = "a";

// int, 1 at every start-up: interaction mode, 1 play, 2 placing or sowing, 3 putting an animal into
// a pen, 4 edit mode.
inline std::string move() {
    return "move";
}
// int, -: index of the crop whose seed is being sown.
inline std::string chonhatgiong() {
    return "chonhatgiong";
}
// string, "a" at every start-up: object name of the factory whose production panel is open.
inline std::string chonnhamay() {
    return "chonnhamay";
}
// string, "a" at every start-up: object name of the pen or beehive whose timer panel is open.
inline std::string hiendialog() {
    return "hiendialog";
}
// string, - (not reset at start-up): object name of the fruit tree whose timer panel is open.
inline std::string choncay() {
    return "choncay";
}
// string, - (not reset at start-up): object name of the crop plot whose timer panel is open.
inline std::string choncaynongsan() {
    return "choncaynongsan";
}

// --- Tutorial ------------------------------------------------------------------------------------

// int, 1: current tutorial step, 1 to 9. Presence: the tutorial is running; deleted when it ends.
inline std::string huongdan() {
    return "huongdan";
}

// --- Orders and daily rewards (i = order index, k = position in a list) --------------------------

// int, -: progress of goal k of order i: "slhoanthanh"+i+k.
std::string slhoanthanh(int i, int k);
// int, -: 1 when the reward of order i is taken. Presence: the order is done for good.
std::string missioncomplete(int i);
// int, -: day of the year (1 to 366) on which the daily quests were last handed out.
inline std::string daydailymission() {
    return "daydailymission";
}
// int, -: today's progress of daily quest k; reset to 0 at each hand-out.
std::string slnv(int k);
// int, -: 1 when today's reward of quest k is taken. Presence: taken; deleted at each hand-out.
std::string hoanthanhnv(int k);
// int, -: login-bonus days collected in the current run of five.
inline std::string bonus() {
    return "bonus";
}
// int, -: day of the year of the last bonus claim, or of the start of the run.
inline std::string day() {
    return "day";
}
// int, -: 1 when today's bonus is taken. Presence: taken today.
inline std::string received() {
    return "received";
}
// string, -: object names of the active missions of the rotation, separated by ",".
inline std::string ActiveMissions() {
    return "ActiveMissions";
}
// string, -: object names of the accomplished missions that do not recur, separated by ",".
inline std::string Accomplished() {
    return "Accomplished";
}

// --- What a new game writes ----------------------------------------------------------------------

// One fixed key and the value start-up writes to it (only the field of `type` is meaningful).
struct KeyDefault {
    std::string_view key;
    PrefType type = PrefType::Int;
    std::int32_t intValue = 0;
    std::string_view textValue = {};
};

// The fixed defaults of a new game, in the order start-up writes them.
inline constexpr std::array<KeyDefault, 14> kNewGameDefaults = {{
    {"huongdan", PrefType::Int, 1},
    {"level", PrefType::Int, 1},
    {"coin", PrefType::Int, 2000},
    {"diamond", PrefType::Int, 20},
    {"kinhnghiem", PrefType::Int, 0},
    {"kinhnghiemmax", PrefType::Int, 10},
    {"slmorong", PrefType::Int, 0},
    {"slphanbon1", PrefType::Int, 50},
    {"slphanbon2", PrefType::Int, 20},
    {"slnuoc1", PrefType::Int, 10},
    {"slnuoc2", PrefType::Int, 5},
    {"slodat", PrefType::Int, 6},
    {"music", PrefType::Int, 1},
    {"sound", PrefType::Int, 1},
}};

// How many records each catalogue holds; the per-record counters of a new game follow from it.
struct CatalogueSizes {
    std::size_t crops = 0;           // DataNongSan
    std::size_t fruitTrees = 0;      // DataCayLauNam
    std::size_t factoryProducts = 0; // DataVpNhaMay
    std::size_t animals = 0;         // DataVatNuoi
    std::size_t factories = 0;       // DataNhaMay
    std::size_t decorations = 0;     // DataTrangTri
};

struct CounterDefault {
    std::string key;
    std::int32_t value = 0;
    bool operator==(const CounterDefault&) const = default;
};

// The per-record counters a new game sets to 0, in the order start-up writes them: "slnongsan"+i for
// every crop; "slquacaylaunam"+i and "slcaylaunam"+i for every fruit tree; "slvpnhamay"+i for every
// factory product; "slspvatnuoi"+i and "slchuong"+i for every animal; "slnhamay"+i for every
// factory; "sltrangtri"+i for every decoration.
std::vector<CounterDefault> newGameCounters(const CatalogueSizes& sizes);

// Written last by a new game: one unit of crop 1 in the warehouse.
inline constexpr KeyDefault kStarterStock = {"slnongsan1", PrefType::Int, 1};

// Written at every start-up, new game or restore: normal play, no factory or animal panel open.
inline constexpr std::array<KeyDefault, 3> kStartupResets = {{
    {"move", PrefType::Int, 1},
    {"chonnhamay", PrefType::String, 0, kNoneOpen},
    {"hiendialog", PrefType::String, 0, kNoneOpen},
}};

} // namespace farm::keys
