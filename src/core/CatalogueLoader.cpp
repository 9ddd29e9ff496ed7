// Reads the content files under content/catalogues/ into Catalogues, checking every field.
#include "core/CatalogueLoader.h"

#include "core/JsonReader.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace farm {

namespace {

using nlohmann::json;

// Turns the JSON text of each content file into typed tables and stops at the first bad value by
// throwing ContentError. parseCatalogues drives the work: each file gets one reader call, which
// opens a File over the source text, and for tables of records readData walks the `data` array and
// hands each element to the reader's lambda. Indexes into another table are checked against that
// table's size, so a table has to be read before the ones that refer to it. The names below serve
// as keys into CatalogueSources, as paths under the content folder and as prefixes of error
// messages.
const char* const kNongSan = "catalogues/DataNongSan.json";
const char* const kCayLauNam = "catalogues/DataCayLauNam.json";
const char* const kVatNuoi = "catalogues/DataVatNuoi.json";
const char* const kNhaMay = "catalogues/DataNhaMay.json";
const char* const kVpNhaMay = "catalogues/DataVpNhaMay.json";
const char* const kTrangTri = "catalogues/DataTrangTri.json";
const char* const kMission = "catalogues/DataMission.json";
const char* const kLenCap = "catalogues/LenCap.json";
const char* const kDailyQuest = "catalogues/DailyQuest.json";
const char* const kDailyBonus = "catalogues/DailyBonus.json";
const char* const kSupplyCards = "catalogues/SupplyCards.json";
const char* const kFactorySlots = "catalogues/FactorySlots.json";

using jsonread::kIntMax;
using jsonread::Object;
using jsonread::Value;

// Handed to the JSON reader as its failure callback, so an error found there surfaces as the same
// ContentError that checkContentFolder catches. It must not return: the readers carry on after a
// check as if the value were good.
[[noreturn]] void contentFail(const std::string& message) {
    throw ContentError(message);
}

// A whole file: a JSON object whose fields the reader takes in turn.
class File {
public:
    // The steps depend on each other: the text is looked up, parsed into doc_, wrapped as the root
    // value and only then opened as an object. A name absent from `sources` fails here, before any
    // parsing, so a caller that supplies its own texts gets the same kind of error as one that
    // reads a folder.
    File(const CatalogueSources& sources, const char* name) : name_(name) {
        auto it = sources.find(name);
        if (it == sources.end()) throw ContentError(name_ + ": the file is missing");
        doc_ = jsonread::parseDocument(it->second, name_, contentFail);
        root_.emplace(name_, doc_, "", contentFail);
        obj_.emplace(*root_);
    }

    Object& root() { return *obj_; }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    json doc_;
    // Optional because neither can be built in the initialiser list: both need doc_, which is
    // parsed in the constructor's body. Members are destroyed in reverse order of declaration, so
    // doc_ outlives the two objects made from it; keep it declared above them.
    std::optional<Value> root_;
    std::optional<Object> obj_;
};

// What the game does with each table, for the error an emptied one gives: it names the emptied
// file, where the indexes other tables hold into it would only say that index 0 does not exist.
const char* emptyTableReason(const std::string& file) {
    // Keyed by std::string, so the lookup compares the text of the name and not the address of the
    // constant.
    static const std::map<std::string, const char*> reasons = {
        {kNongSan, "holds no crops; the tutorial plants crop 0 and a new game holds crop 1"},
        {kCayLauNam, "holds no fruit trees; the farm starts with tree 0"},
        {kVatNuoi, "holds no animals; the tutorial buys animal 0, the bee, and animal 1, the chicken"},
        {kNhaMay, "holds no factory types; the farm starts with factory 0"},
        {kVpNhaMay, "holds no factory products; the starting factory makes product 0"},
        {kTrangTri, "holds no decorations; the shop's decoration tab needs at least one"},
        {kMission, "holds no orders; the order board needs at least one"},
        {kLenCap, "holds no levels; the level-up panel needs an entry for each level"},
        {kDailyQuest, "holds no quests; the daily quest panel needs one per progress type"},
        {kDailyBonus, "holds no gifts; the daily gift needs one for each day of its cycle"},
        {kSupplyCards, "holds no supply cards; the shop's supplies tab sells fertiliser and water"},
        {kFactorySlots, "holds no slot prices; each production slot of a factory needs one"},
    };
    // at() throws std::out_of_range for a name without an entry. Since this runs only when a table
    // is empty, a new file that lacks its reason goes unnoticed until someone empties it.
    return reasons.at(file);
}

// Every table needs at least one record (the content check asks for the exact counts).
void requireRecords(const Value& array, std::size_t count) {
    // The array supplies its own file name, which selects the reason, so callers pass the array
    // and not its contents. One record is enough here; 3 orders pass, for example, and are
    // reported later by the content check's minimum of 40.
    if (count == 0) array.fail(emptyTableReason(array.file()));
}

// Reads `data`, an array of records (at least one), with `record` turning each element into a T.
template <typename T> std::vector<T> readData(File& f, const std::function<T(Object&)>& record) {
    // Records keep the order of the file, because the position in `out` becomes the index by which
    // other tables, and the game, refer to a record.
    std::vector<T> out;
    Value data = f.root().field("data");
    data.forEach([&](const Value& v, int) {
        Object o(v);
        out.push_back(record(o));
        // Closes the record once the lambda has taken its fields. Rejecting unknown fields rests
        // on this call, so a field added to the JSON must also be read in the lambda, and no field
        // may be read after this point.
        o.done();
    });
    requireRecords(data, out.size());
    // The root is closed last, when `data`, the one field these files have at the top, has been
    // taken.
    f.root().done();
    return out;
}

// The fields crops, fruit trees and animals share: names, growth or production time, unlock
// level, price, sale price and experience.
template <class Record> void readGrown(Object& o, Record& r) {
    // Works for any record type that has these seven members under the same names. The second
    // argument of integer() is the lowest value accepted: a time or level of 0 is refused, while a
    // price or experience of 0 is allowed, so a free item loads and it is up to the content check
    // to object.
    r.nameVNI = o.text("nameVNI");
    r.nameENG = o.text("nameENG");
    r.time = o.integer("time", 1);
    r.capmo = o.integer("capmo", 1);
    r.giamua = o.integer("giamua", 0);
    r.giaban = o.integer("giaban", 0);
    r.exp = o.integer("exp", 0);
}

std::vector<NongSan> readNongSan(const CatalogueSources& src) {
    File f(src, kNongSan);
    return readData<NongSan>(f, [](Object& o) {
        NongSan r;
        readGrown(o, r);
        r.sanluong = o.integer("sanluong", 1);
        r.gd1 = o.picture("gd1");
        r.gd2 = o.picture("gd2");
        r.gd3 = o.picture("gd3");
        r.iconsanpham = o.picture("iconsanpham");
        return r;
    });
}

std::vector<CayLauNam> readCayLauNam(const CatalogueSources& src) {
    File f(src, kCayLauNam);
    return readData<CayLauNam>(f, [](Object& o) {
        CayLauNam r;
        readGrown(o, r);
        r.NameVNISP = o.text("NameVNISP");
        r.NameENGSP = o.text("NameENGSP");
        r.sanluong = o.integer("sanluong", 1);
        r.iconsanpham = o.picture("iconsanpham");
        // Must be read before gd1, gd2 and gd3, which copy it when the file leaves them out.
        r.iconShop = o.picture("iconShop");
        // The three stages on the farm; a tree drawn once shows its shop picture throughout.
        r.gd1 = o.has("gd1") ? o.picture("gd1") : r.iconShop;
        r.gd2 = o.has("gd2") ? o.picture("gd2") : r.iconShop;
        r.gd3 = o.has("gd3") ? o.picture("gd3") : r.iconShop;
        r.Cay = o.text("Cay");
        // The value is kept and not just its text, so that a bad colour can be reported at the
        // field's own place in the file.
        Value m = o.field("material");
        r.material = m.text();
        // Seven characters, a leading '#', and nothing but hex digits from position 1 on.
        // "#1a2B3c" passes, "#12345" fails on length and "#12345g" on its last character. The
        // length is tested first, so r.material[0] is never read from an empty string.
        bool colour = r.material.size() == 7 && r.material[0] == '#' &&
                      r.material.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!colour) m.fail("\"" + r.material + "\" is not a colour (#rrggbb)");
        return r;
    });
}

// Tests the upper bound only; callers read the id with integer(0), which already rules out
// negatives. With 5 crops, id 4 passes and id 5 fails with "5 is not a crop index (0 to 4)".
// `what` brings its own article, since the message adds none.
void checkIndex(const Value& v, int id, int size, const char* what) {
    if (id >= size)
        v.fail(std::to_string(id) + " is not " + what + " index (0 to " + std::to_string(size - 1) + ")");
}

// The animals' feed indexes the crops, so they are read first.
std::vector<VatNuoi> readVatNuoi(const CatalogueSources& src, int crops) {
    File f(src, kVatNuoi);
    return readData<VatNuoi>(f, [crops](Object& o) {
        VatNuoi r;
        readGrown(o, r);
        r.NameVNISP = o.text("NameVNISP");
        r.NameENGSP = o.text("NameENGSP");
        // Held as a value so that checkIndex can blame this field if the crop does not exist. Once
        // the check has passed, later code may index the crop table with idthucan without testing
        // it again.
        Value feed = o.field("idthucan");
        r.idthucan = feed.integer(0);
        checkIndex(feed, r.idthucan, crops, "a crop");
        r.iconsanpham = o.picture("iconsanpham");
        r.iconvatnuoi = o.picture("iconvatnuoi");
        r.iconchuong = o.picture("iconchuong");
        r.chuong = o.text("chuong");
        return r;
    });
}

std::vector<SanPhamNM> readVpNhaMay(const CatalogueSources& src) {
    File f(src, kVpNhaMay);
    return readData<SanPhamNM>(f, [](Object& o) {
        SanPhamNM r;
        r.ten = o.text("ten");
        r.name = o.text("name");
        r.giamua = o.integer("giamua", 0);
        r.giaban = o.integer("giaban", 0);
        r.timesanxuat = o.integer("timesanxuat", 1);
        r.iconOpen = o.picture("iconOpen");
        r.iconLock = o.picture("iconLock");
        return r;
    });
}

// Record counts of the tables already read, used as upper bounds for ids. `factories` has no
// matching Loai, because a factory is never an ingredient; only the goals of orders use it.
struct Sizes {
    int crops, trees, animals, products, factories;
    int of(DataNhaMay::Loai l) const {
        switch (l) {
            case DataNhaMay::Loai::nongsan:
                return crops;
            case DataNhaMay::Loai::spnhamay:
                return products;
            case DataNhaMay::Loai::spcaylaunam:
                return trees;
            case DataNhaMay::Loai::spvatnuoi:
                return animals;
        }
        // Reached only by a value outside the enum. With a size of 0, checkIndex would refuse
        // every id.
        return 0;
    }
};

// Nouns for checkIndex's message, with their article. The cases must stay in step with Sizes::of,
// or an error would state the range of one table under the name of another.
const char* indexNoun(DataNhaMay::Loai l) {
    switch (l) {
        case DataNhaMay::Loai::nongsan:
            return "a crop";
        case DataNhaMay::Loai::spnhamay:
            return "a factory product";
        case DataNhaMay::Loai::spcaylaunam:
            return "a fruit-tree";
        case DataNhaMay::Loai::spvatnuoi:
            return "an animal";
    }
    return "an";
}

// Reads three nested levels: factory, recipes, ingredients. Each nested object is opened, read and
// closed inside its own callback, so an error points at the innermost field. The recipes' order is
// kept, as the first recipe of factory 0 is the one the tutorial makes.
std::vector<NhaMay> readNhaMay(const CatalogueSources& src, const Sizes& sizes) {
    File f(src, kNhaMay);
    return readData<NhaMay>(f, [&](Object& o) {
        NhaMay r;
        r.nameVNI = o.text("nameVNI");
        r.nameENG = o.text("nameENG");
        r.capmo = o.integer("capmo", 1);
        r.giamua = o.integer("giamua", 0);
        r.exp = o.integer("exp", 0);
        r.iconShop = o.picture("iconShop");
        r.congtrinh = o.text("congtrinh");
        o.field("vatPhams").forEach([&](const Value& vv, int) {
            Object vo(vv);
            VatPham vp;
            Value idv = vo.field("idvatpham");
            vp.idvatpham = idv.integer(0);
            checkIndex(idv, vp.idvatpham, sizes.products, "a factory product");
            vo.field("nl").forEach([&](const Value& nv, int) {
                Object no(nv);
                NguyenLieu nl;
                Value lv = no.field("loai");
                std::string name = lv.text();
                bool known = false;
                for (auto l : {DataNhaMay::Loai::nongsan, DataNhaMay::Loai::spnhamay,
                               DataNhaMay::Loai::spcaylaunam, DataNhaMay::Loai::spvatnuoi}) {
                    // Compares against loaiName, so the spelling accepted in the JSON and the
                    // spelling shown in messages come from one place. A new kind has to be added
                    // to the list in this loop as well as to the enum, or its name is refused.
                    if (name == loaiName(l)) {
                        nl.loai = l;
                        known = true;
                    }
                }
                if (!known)
                    lv.fail("\"" + name + "\" is not one of nongsan, spnhamay, spcaylaunam, spvatnuoi");
                Value iv = no.field("id");
                nl.id = iv.integer(0);
                // Needs nl.loai to be settled first, because the kind decides which table the id
                // points into: id 7 may be valid for a crop and out of range for an animal.
                checkIndex(iv, nl.id, sizes.of(nl.loai), indexNoun(nl.loai));
                nl.sl = no.integer("sl", 1);
                no.done();
                vp.nl.push_back(nl);
            });
            // Tested after the loop, when all ingredients are in. An empty recipe would cost
            // nothing to produce.
            if (vp.nl.empty()) vo.field("nl").fail("a recipe needs at least one ingredient");
            vo.done();
            r.vatPhams.push_back(std::move(vp));
        });
        return r;
    });
}

std::vector<TrangTri> readTrangTri(const CatalogueSources& src) {
    File f(src, kTrangTri);
    return readData<TrangTri>(f, [](Object& o) {
        TrangTri r;
        r.ten = o.text("ten");
        r.name = o.text("name");
        r.giamua = o.integer("giamua", 0);
        r.capmo = o.integer("capmo", 1);
        r.iconOpen = o.picture("iconOpen");
        r.VP = o.text("VP");
        return r;
    });
}

// The size of the catalogue a goal's id indexes, by progress kind; -1 for kinds whose id is always 0.
int goalCatalogueSize(int kind, const Sizes& s, const char** noun) {
    // Returns the bound and, through `noun`, the word for the error message. Kind 3 with 4 fruit
    // trees gives 4 and "a fruit-tree", so ids 0 to 3 pass. Kinds 9, 10 and 11 reach the default.
    // The grouping matches goalLevel in the content check, which indexes the same tables by the
    // same kinds.
    switch (kind) {
        case 0:
        case 1:
            *noun = "a crop";
            return s.crops;
        case 2:
        case 3:
            *noun = "a fruit-tree";
            return s.trees;
        case 4:
        case 5:
        case 12:
            *noun = "an animal";
            return s.animals;
        case 6:
        case 7:
            *noun = "a factory product";
            return s.products;
        case 8:
            *noun = "a factory";
            return s.factories;
        default:
            *noun = "";
            return -1;
    }
}

std::vector<Mission> readMission(const CatalogueSources& src, const Sizes& sizes) {
    File f(src, kMission);
    return readData<Mission>(f, [&](Object& o) {
        Mission r;
        r.NameVNI = o.text("NameVNI");
        r.NameENG = o.text("NameENG");
        r.capMo = o.integer("capMo", 1);
        r.IconNV = o.picture("IconNV");
        r.coin = o.integer("coin", 0);
        r.exp = o.integer("exp", 0);
        Value goals = o.field("slNvNho");
        goals.forEach([&](const Value& gv, int) {
            Object g(gv);
            ItemMission im;
            im.DescribeVNI = g.text("DescribeVNI");
            im.DescribeENG = g.text("DescribeENG");
            im.LoaiNV = g.integer("LoaiNV", 0, 12);
            Value iv = g.field("id");
            im.id = iv.integer(0);
            const char* noun = "";
            int size = goalCatalogueSize(im.LoaiNV, sizes, &noun);
            // The two tests are exclusive: a kind without a table accepts id 0 alone, and a kind
            // with one accepts any index below its size.
            if (size < 0 && im.id != 0)
                iv.fail("goals of kind " + std::to_string(im.LoaiNV) + " count object 0 only");
            if (size >= 0) checkIndex(iv, im.id, size, noun);
            im.slHoanThanhNV = g.integer("slHoanThanhNV", 1);
            im.IconItem = g.picture("IconItem");
            g.done();
            r.slNvNho.push_back(std::move(im));
        });
        // The goals are counted once the array has been read, so a fault inside a goal is reported
        // before a wrong number of goals.
        if (r.slNvNho.empty() || r.slNvNho.size() > 3)
            goals.fail("an order has 1 to 3 goals, found " + std::to_string(r.slNvNho.size()));
        return r;
    });
}

std::vector<LenCap> readLenCap(const CatalogueSources& src) {
    File f(src, kLenCap);
    return readData<LenCap>(f, [](Object& o) {
        LenCap r;
        // A level may list no pictures: the check for at least one record counts levels, not the
        // pictures inside them. Whether each list fits its level is left to the content check.
        o.field("spr").forEach([&](const Value& v, int) { r.spr.push_back(v.picture()); });
        return r;
    });
}

std::vector<mangNV> readDailyQuest(const CatalogueSources& src) {
    File f(src, kDailyQuest);
    return readData<mangNV>(f, [](Object& o) {
        mangNV r;
        r.id = o.integer("id", 0);
        r.Mota = o.text("Mota");
        r.Detail = o.text("Detail");
        r.slComplete = o.integer("slComplete", 1);
        r.loaiThuong = o.integer("loaiThuong", 0, 1);
        r.slThuong = o.integer("slThuong", 1);
        r.exp = o.integer("exp", 0);
        return r;
    });
}

// Reads a file whose single field `key` is a plain list of integers, 0 or more. The length and
// stricter limits belong to the content check: a gift of 0 loads here and is reported there.
std::vector<int> readIntList(const CatalogueSources& src, const char* file, const char* key) {
    File f(src, file);
    std::vector<int> out;
    Value list = f.root().field(key);
    list.forEach([&](const Value& v, int) { out.push_back(v.integer(0)); });
    requireRecords(list, out.size());
    f.root().done();
    return out;
}

std::vector<SupplyCard> readSupplyCards(const CatalogueSources& src) {
    File f(src, kSupplyCards);
    return readData<SupplyCard>(f, [](Object& o) {
        SupplyCard r;
        r.keyPref = o.text("keyPref");
        r.nameVNI = o.text("nameVNI");
        r.nameENG = o.text("nameENG");
        r.describeVNi = o.text("describeVNi");
        r.describeENG = o.text("describeENG");
        r.kc = o.integer("kc", 1);
        r.spr = o.picture("spr");
        return r;
    });
}

} // namespace

// These strings are part of the file format, since readNhaMay matches the `loai` field against
// them. Changing one makes existing recipes fail to load.
const char* loaiName(DataNhaMay::Loai loai) {
    switch (loai) {
        case DataNhaMay::Loai::nongsan:
            return "nongsan";
        case DataNhaMay::Loai::spnhamay:
            return "spnhamay";
        case DataNhaMay::Loai::spcaylaunam:
            return "spcaylaunam";
        case DataNhaMay::Loai::spvatnuoi:
            return "spvatnuoi";
    }
    return "?";
}

const std::vector<std::string>& catalogueFiles() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The order decides which file is named when several cannot be read.
    static const std::vector<std::string> files = {kNongSan,    kCayLauNam,  kVatNuoi,     kNhaMay,
                                                   kVpNhaMay,   kTrangTri,   kMission,     kLenCap,
                                                   kDailyQuest, kDailyBonus, kSupplyCards, kFactorySlots};
    return files;
}

CatalogueSources readCatalogueSources(const std::string& contentDir) {
    CatalogueSources out;
    for (const std::string& name : catalogueFiles()) {
        // Binary mode keeps the bytes as they are on platforms that would otherwise translate line
        // ends.
        std::ifstream in(contentDir + "/" + name, std::ios::binary);
        if (!in) throw ContentError(name + ": cannot be read from " + contentDir);
        std::ostringstream text;
        // An empty file gives an empty text here and is not an error yet; it is left to the parser
        // to refuse.
        text << in.rdbuf();
        out[name] = text.str();
    }
    return out;
}

Catalogues parseCatalogues(const CatalogueSources& sources) {
    Catalogues c;
    // The order of these calls is a rule. Crops come before animals, whose feed is a crop index;
    // crops, trees, animals and products come before factories, whose ingredients may be any of
    // them; and factories come before orders, whose goals may count factories.
    c.ns.data = readNongSan(sources);
    c.cln.data = readCayLauNam(sources);
    c.vpnm.data = readVpNhaMay(sources);
    c.vn.data = readVatNuoi(sources, int(c.ns.data.size()));
    c.tt.data = readTrangTri(sources);
    // The values are matched to the members by position and all are int, so a swapped pair would
    // still compile and check ids against the wrong table. The last one stays 0 until the
    // factories have been read.
    Sizes sizes{int(c.ns.data.size()), int(c.cln.data.size()), int(c.vn.data.size()), int(c.vpnm.data.size()),
                0};
    c.nm.data = readNhaMay(sources, sizes);
    sizes.factories = int(c.nm.data.size());
    c.ms.data = readMission(sources, sizes);
    c.mangLenCap = readLenCap(sources);
    c.dailyQuests = readDailyQuest(sources);
    c.dailyBonusGifts = readIntList(sources, kDailyBonus, "gift");
    c.supplies = readSupplyCards(sources);
    c.slotPrices = readIntList(sources, kFactorySlots, "KimCuongMoO");
    return c;
}

Catalogues loadCatalogues(const std::string& contentDir) {
    return parseCatalogues(readCatalogueSources(contentDir));
}

} // namespace farm
