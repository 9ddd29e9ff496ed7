// Composition of the saved-state keys: prefix, then numbers in plain decimal and object names.
#include "core/Keys.h"

#include <charconv>
#include <stdexcept>

namespace farm::keys {

namespace {

// Appends n in plain decimal; a negative number cannot be written without a sign.
void appendNumber(std::string& key, std::string_view prefix, int n) {
    // Zero is allowed, since catalogue indices and instances start there. The prefix is passed
    // only to name the key in the message.
    if (n < 0)
        throw std::invalid_argument("saved key \"" + std::string(prefix) +
                                    "\" needs a number of 0 or more, got " + std::to_string(n));
    // Sixteen characters hold the ten digits of the largest 32-bit int, so the conversion cannot
    // run out of room and ec needs no check. to_chars writes no terminator, hence the append up to
    // end.
    char buf[16];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n);
    key.append(buf, end);
}

// An empty name would leave the bare prefix, one key shared by every structure that lacked a name.
void appendName(std::string& key, std::string_view prefix, std::string_view objectName) {
    if (objectName.empty())
        throw std::invalid_argument("saved key \"" + std::string(prefix) +
                                    "\" needs an object name, got an empty one");
    key.append(objectName);
}

std::string withNumber(std::string_view prefix, int n) {
    std::string key(prefix);
    appendNumber(key, prefix, n);
    return key;
}

// The numbers are checked in order, a first. The message gives the prefix and the negative value,
// not which of the two it was.
std::string withNumbers(std::string_view prefix, int a, int b) {
    std::string key(prefix);
    appendNumber(key, prefix, a);
    appendNumber(key, prefix, b);
    return key;
}

// Reserves the full length first, so the two appends need at most one allocation.
std::string withName(std::string_view prefix, std::string_view objectName) {
    std::string key;
    key.reserve(prefix.size() + objectName.size());
    key.append(prefix);
    appendName(key, prefix, objectName);
    return key;
}

// The number goes before the name, the reverse of how an object name carries its own numbers.
std::string withNumberAndName(std::string_view prefix, int k, std::string_view objectName) {
    std::string key(prefix);
    appendNumber(key, prefix, k);
    appendName(key, prefix, objectName);
    return key;
}

// Grade 0 or 3 would otherwise build a well-formed key such as "slphanbon3", for which a new game
// writes no default.
std::string grade(std::string_view prefix, int g) {
    if (g != 1 && g != 2)
        throw std::invalid_argument("saved key \"" + std::string(prefix) + "\" has grades 1 and 2, got " +
                                    std::to_string(g));
    return withNumber(prefix, g);
}

} // namespace

// Goes through the header's functions so that each of these keys is spelled in one place.
std::string dangbay(int kind) {
    switch (kind) {
        case 0:
            return dangbaykinhnghiem();
        case 1:
            return dangbaycoin();
        case 2:
            return dangbaydiamond();
        default:
            throw std::invalid_argument("no reward in flight of kind " + std::to_string(kind) +
                                        " (0 experience, 1 coins, 2 diamonds)");
    }
}

std::string slphanbon(int g) {
    return grade("slphanbon", g);
}
std::string slnuoc(int g) {
    return grade("slnuoc", g);
}

// These four count placed structures by catalogue index; newGameCounters starts each of them at 0.
std::string slnhamay(int i) {
    return withNumber("slnhamay", i);
}
std::string slchuong(int i) {
    return withNumber("slchuong", i);
}
std::string slcaylaunam(int i) {
    return withNumber("slcaylaunam", i);
}
std::string sltrangtri(int i) {
    return withNumber("sltrangtri", i);
}

// slnongsan(1) has to give the same text as the literal key in kStarterStock, so a change of
// prefix must be made in both places.
std::string slnongsan(int i) {
    return withNumber("slnongsan", i);
}
std::string slquacaylaunam(int i) {
    return withNumber("slquacaylaunam", i);
}
std::string slspvatnuoi(int i) {
    return withNumber("slspvatnuoi", i);
}
std::string slvpnhamay(int i) {
    return withNumber("slvpnhamay", i);
}

// The switch has no default, so a compiler can warn when a new family is left out. The throw after
// it is reached only by a value cast from outside the enum.
std::string stock(Stock family, int i) {
    switch (family) {
        case Stock::NongSan:
            return slnongsan(i);
        case Stock::QuaCayLauNam:
            return slquacaylaunam(i);
        case Stock::SpVatNuoi:
            return slspvatnuoi(i);
        case Stock::VpNhaMay:
            return slvpnhamay(i);
    }
    throw std::invalid_argument("unknown stock family " + std::to_string(static_cast<int>(family)));
}

// Turns a category code into a family that stock() accepts: category 2 with item 0 leads to
// "slspvatnuoi0".
Stock warehouseStock(int loai) {
    switch (loai) {
        case 0:
            return Stock::NongSan;
        case 1:
            return Stock::QuaCayLauNam;
        case 2:
            return Stock::SpVatNuoi;
        case 3:
            return Stock::VpNhaMay;
    }
    throw std::invalid_argument("warehouse category must be 0 to 3, got " + std::to_string(loai));
}

// Codes 1 to 3 differ from warehouseStock, so the two must not be swapped. For item 4, code 1
// leads to "slvpnhamay4" here but to "slquacaylaunam4" through the warehouse order.
Stock ingredientStock(int loai) {
    switch (loai) {
        case 0:
            return Stock::NongSan;
        case 1:
            return Stock::VpNhaMay;
        case 2:
            return Stock::QuaCayLauNam;
        case 3:
            return Stock::SpVatNuoi;
    }
    throw std::invalid_argument("recipe ingredient kind must be 0 to 3, got " + std::to_string(loai));
}

namespace names {
// The names built here are what the per-structure keys take as objectName. chuong(0, 3) gives
// "chuong03", and slmatong of that gives "slmatongchuong03".
std::string odat(int n) {
    return withNumber("odat", n);
}
std::string nhamay(int i, int j) {
    return withNumbers("nhamay", i, j);
}
std::string chuong(int i, int j) {
    return withNumbers("chuong", i, j);
}
std::string caylaunam(int i, int j) {
    return withNumbers("caylaunam", i, j);
}
std::string trangtri(int i, int j) {
    return withNumbers("trangtri", i, j);
}
} // namespace names

// The name is joined unchanged, so a structure whose object name changes no longer finds the
// values saved under the old one.
std::string x(std::string_view objectName) {
    return withName("x", objectName);
}
std::string y(std::string_view objectName) {
    return withName("y", objectName);
}
std::string quay(std::string_view objectName) {
    return withName("quay", objectName);
}

std::string id(std::string_view objectName) {
    return withName("id", objectName);
}
// "time" also begins "timethuc" and "timethoat", so an object name must not start with "thuc" or
// "thoat": time("thucodat1") would equal timethuc("odat1"). The names built in names:: start with
// neither.
std::string time(std::string_view objectName) {
    return withName("time", objectName);
}
std::string timethuc(std::string_view objectName) {
    return withName("timethuc", objectName);
}

std::string slvatnuoi(std::string_view objectName) {
    return withName("slvatnuoi", objectName);
}
std::string slthucan(std::string_view objectName) {
    return withName("slthucan", objectName);
}
// A name starting with "vatnuoi" would run into the stock keys: slsp("vatnuoi1") equals
// slspvatnuoi(1).
std::string slsp(std::string_view objectName) {
    return withName("slsp", objectName);
}
std::string timethoat(std::string_view objectName) {
    return withName("timethoat", objectName);
}
std::string slmatong(std::string_view objectName) {
    return withName("slmatong", objectName);
}

std::string soosanxuat(std::string_view objectName) {
    return withName("soosanxuat", objectName);
}
std::string dangsanxuat(std::string_view objectName) {
    return withName("dangsanxuat", objectName);
}
// Queue position 0 of "nhamay10" gives "iddangsanxuat0nhamay10"; each position has its own key, so
// moving the queue up means rewriting the values under them.
std::string iddangsanxuat(int k, std::string_view objectName) {
    return withNumberAndName("iddangsanxuat", k, objectName);
}
std::string sanxuatxong(std::string_view objectName) {
    return withName("sanxuatxong", objectName);
}
std::string idsanxuatxong(int k, std::string_view objectName) {
    return withNumberAndName("idsanxuatxong", k, objectName);
}

// The order comes before the goal: order 1, goal 2 is "slhoanthanh12", and swapping the arguments
// names "slhoanthanh21".
std::string slhoanthanh(int i, int k) {
    return withNumbers("slhoanthanh", i, k);
}
std::string missioncomplete(int i) {
    return withNumber("missioncomplete", i);
}
std::string slnv(int k) {
    return withNumber("slnv", k);
}
std::string hoanthanhnv(int k) {
    return withNumber("hoanthanhnv", k);
}

// Builds the list without writing to the store. With 2 crops, 1 fruit tree and the rest empty it
// returns slnongsan0, slnongsan1, slquacaylaunam0 and slcaylaunam0, all 0; an empty catalogue adds
// nothing.
std::vector<CounterDefault> newGameCounters(const CatalogueSizes& sizes) {
    // Sizes are size_t while the key builders take int, so the cast is made in one place.
    const auto index = [](std::size_t i) { return static_cast<int>(i); };
    std::vector<CounterDefault> out;
    // Fruit trees and animals count twice because each record has a stock counter and a placed
    // counter.
    out.reserve(sizes.crops + 2 * sizes.fruitTrees + sizes.factoryProducts + 2 * sizes.animals +
                sizes.factories + sizes.decorations);
    // This includes slnongsan1 at 0, so kStarterStock has to be written after this list or its
    // unit would be lost.
    for (std::size_t i = 0; i < sizes.crops; ++i) out.push_back({slnongsan(index(i)), 0});
    for (std::size_t i = 0; i < sizes.fruitTrees; ++i) {
        out.push_back({slquacaylaunam(index(i)), 0});
        out.push_back({slcaylaunam(index(i)), 0});
    }
    for (std::size_t i = 0; i < sizes.factoryProducts; ++i) out.push_back({slvpnhamay(index(i)), 0});
    // The two counters of one animal stay side by side, as with the trees, rather than forming two
    // separate runs.
    for (std::size_t i = 0; i < sizes.animals; ++i) {
        out.push_back({slspvatnuoi(index(i)), 0});
        out.push_back({slchuong(index(i)), 0});
    }
    for (std::size_t i = 0; i < sizes.factories; ++i) out.push_back({slnhamay(index(i)), 0});
    for (std::size_t i = 0; i < sizes.decorations; ++i) out.push_back({sltrangtri(index(i)), 0});
    return out;
}

} // namespace farm::keys
