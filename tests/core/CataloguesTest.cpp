// The content tables: the real content loads and meets the game's expectations; broken files and
// broken expectations are reported precisely.
#include "core/CatalogueLoader.h"
#include "core/ContentCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <set>
#include <sstream>

namespace farm {
namespace {

using nlohmann::json;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The folder comes from the build as a macro. Holding it as a std::string lets the tests append
// "/art" with a plain +.
const std::string kContent = FARM_CONTENT_DIR;

// Reads the files on first use and hands the same texts to every later caller. The reference is
// const, so a test that wants to break a file copies the whole set first.
const CatalogueSources& realSources() {
    static const CatalogueSources sources = readCatalogueSources(kContent);
    return sources;
}

// Declared early because FieldsLandInTheirRecords uses it ahead of its definition, which sits
// beside cropsWith.
std::string realWith(const std::string& file, const std::function<void(json&)>& change);

// Parsed once and shared like the sources. Tests that alter records work on a copy, so one case
// cannot leak into the next.
const Catalogues& realContent() {
    static const Catalogues c = parseCatalogues(realSources());
    return c;
}

// Goes through the same entry point twice tested here: 0 with a silent error stream for good
// content, and 1 with a message in UnreadableFilesAreNamed. The sizes are then checked on the
// parsed tables.
TEST(Catalogues, TheGamesContentLoadsAndPassesEveryCheck) {
    std::ostringstream out, err;
    EXPECT_EQ(runContentCheck(kContent, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_THAT(out.str(), StartsWith("content OK: "));

    const Catalogues& c = realContent();
    // Just a lower bound, but cases further down quote the crop range as 0 to 19 and change crop
    // 19, so altering the number of crops means updating them too.
    EXPECT_GE(c.ns.data.size(), 12u);
    EXPECT_GE(c.cln.data.size(), 6u);
    EXPECT_LE(c.cln.data.size(), 10u);
    EXPECT_LE(c.vn.data.size(), 10u);
    EXPECT_EQ(c.nm.data.size(), 14u);
    // With 71 products the last index is 70, the upper end quoted by the out-of-range ingredient
    // case below.
    EXPECT_EQ(c.vpnm.data.size(), 71u);
    EXPECT_LE(c.tt.data.size(), 10u);
    EXPECT_GE(c.ms.data.size(), 40u);
    EXPECT_EQ(c.dailyQuests.size(), 11u);
    EXPECT_EQ(c.dailyBonusGifts.size(), 5u);
    EXPECT_EQ(c.supplies.size(), 4u);
    EXPECT_EQ(c.slotPrices.size(), 5u);
    // Giving the art folder makes the check look up the picture files as well; without it they are
    // skipped, as MissingArtIsReported shows.
    EXPECT_THAT(checkContent(c, kContent + "/art"), ::testing::IsEmpty());
}

// Plants a factory record with known values and reads them back, so the mapping from JSON names to
// members is tested independently of the shipped numbers.
TEST(Catalogues, FieldsLandInTheirRecords) {
    CatalogueSources s = realSources();
    s["catalogues/DataNhaMay.json"] = realWith("catalogues/DataNhaMay.json", [](json& j) {
        // Overwrites record 0 instead of adding one, so the table keeps its 14 entries and indices
        // into it stay valid.
        j["data"][0] = json::parse(R"({
        "nameVNI": "Nhà máy xay bột", "nameENG": "Flour mill", "capmo": 1, "giamua": 0, "exp": 0,
        "iconShop": "svg:factory_feed", "congtrinh": "NhaMayBot",
        "vatPhams": [{"idvatpham": 4, "nl": [{"loai": "nongsan", "id": 1, "sl": 1},
                                             {"loai": "spvatnuoi", "id": 2, "sl": 3}]}]})");
    });
    Catalogues c = parseCatalogues(s);
    ASSERT_EQ(c.nm.data.size(), 14u);
    const NhaMay& f = c.nm.data[0];
    EXPECT_EQ(f.nameVNI, "Nhà máy xay bột");
    EXPECT_EQ(f.iconShop, "svg:factory_feed");
    ASSERT_EQ(f.vatPhams.size(), 1u);
    EXPECT_EQ(f.vatPhams[0].idvatpham, 4);
    ASSERT_EQ(f.vatPhams[0].nl.size(), 2u);
    // The kind is text in the file and an enum in the record. The second ingredient is the one
    // checked because its id 2 and amount 3 differ from each other and from the first one's 1 and
    // 1, so mixed-up fields or entries would show.
    EXPECT_EQ(f.vatPhams[0].nl[1].loai, DataNhaMay::Loai::spvatnuoi);
    EXPECT_EQ(f.vatPhams[0].nl[1].id, 2);
    EXPECT_EQ(f.vatPhams[0].nl[1].sl, 3);
    // These two read the shipped content, so renaming crop 1 or the template of tree 0 there needs
    // a change here.
    EXPECT_EQ(realContent().ns.data[1].nameVNI, "Lúa mì");
    EXPECT_EQ(realContent().cln.data[0].Cay, "CayTao");
}

// A record of the crop table, valid as written, for the cases below to break.
json crop() {
    return json::parse(R"({"nameVNI": "Ngô", "nameENG": "Corn", "time": 120, "capmo": 2, "giamua": 5,
        "giaban": 14, "exp": 1, "sanluong": 1, "gd1": "svg:crop_sprout", "gd2": "svg:crop_growing",
        "gd3": "emoji:🌽", "iconsanpham": "emoji:🌽"})");
}

// Builds a table of two crops, the first intact and the second changed, so a correct message must
// point at /data/1. The table is much shorter than the real one, yet the expected messages name
// the broken field and not the indices in other tables that it leaves dangling.
std::string cropsWith(const std::function<void(json&)>& change) {
    json j = crop();
    change(j);
    // A braced list holding one pair whose first element is a string becomes a JSON object, so
    // this gives {"data": [...]} and not a nested array.
    return json{{"data", json::array({crop(), j})}}.dump();
}

// The real file with one change made to its parsed JSON.
std::string realWith(const std::string& file, const std::function<void(json&)>& change) {
    // Parsing makes a fresh tree, so the change never touches the shared text.
    json j = json::parse(realSources().at(file));
    change(j);
    return j.dump();
}

// One unreadable or invalid table: text replaces the whole content of file, and message is
// compared in full, not as a fragment.
struct BrokenFile {
    const char* what;
    std::string file;
    std::string text;
    std::string message;
};

// Single-record faults use the small crop table. Faults that depend on other tables or on a
// particular record edit the real file, so their paths rely on the shipped order, such as mission
// 24 having a goal of kind 9.
TEST(Catalogues, ABrokenFileNamesTheFileThePathAndTheReason) {
    const std::vector<BrokenFile> cases = {
        {"wrong type", "catalogues/DataNongSan.json", cropsWith([](json& j) { j["time"] = "120"; }),
         "catalogues/DataNongSan.json: /data/1/time: expected an integer, found a string"},
        {"fraction", "catalogues/DataNongSan.json", cropsWith([](json& j) { j["giaban"] = 14.5; }),
         "catalogues/DataNongSan.json: /data/1/giaban: expected an integer, found a number with a fraction"},
        {"missing field", "catalogues/DataNongSan.json", cropsWith([](json& j) { j.erase("giaban"); }),
         "catalogues/DataNongSan.json: /data/1: missing field \"giaban\""},
        {"misspelt field", "catalogues/DataNongSan.json", cropsWith([](json& j) { j["thoigian"] = 5; }),
         "catalogues/DataNongSan.json: /data/1: unknown field \"thoigian\""},
        {"below range", "catalogues/DataNongSan.json", cropsWith([](json& j) { j["capmo"] = 0; }),
         "catalogues/DataNongSan.json: /data/1/capmo: 0 is out of range (at least 1)"},
        {"not a picture", "catalogues/DataNongSan.json", cropsWith([](json& j) { j["gd1"] = "corn.png"; }),
         "catalogues/DataNongSan.json: /data/1/gd1: \"corn.png\" is not a picture id (emoji:<glyph> or "
         "svg:<name>)"},
        {"feed out of range", "catalogues/DataVatNuoi.json",
         realWith("catalogues/DataVatNuoi.json", [](json& j) { j["data"][2]["idthucan"] = 99; }),
         "catalogues/DataVatNuoi.json: /data/2/idthucan: 99 is not a crop index (0 to 19)"},
        {"ingredient out of range", "catalogues/DataNhaMay.json",
         realWith("catalogues/DataNhaMay.json",
                  [](json& j) { j["data"][1]["vatPhams"][0]["nl"][0]["id"] = 500; }),
         "catalogues/DataNhaMay.json: /data/1/vatPhams/0/nl/0/id: 500 is not a factory product index (0 to "
         "70)"},
        {"unknown ingredient kind", "catalogues/DataNhaMay.json",
         realWith("catalogues/DataNhaMay.json",
                  [](json& j) { j["data"][0]["vatPhams"][0]["nl"][0]["loai"] = "hat"; }),
         "catalogues/DataNhaMay.json: /data/0/vatPhams/0/nl/0/loai: \"hat\" is not one of nongsan, spnhamay, "
         "spcaylaunam, spvatnuoi"},
        {"goal object out of range", "catalogues/DataMission.json",
         realWith("catalogues/DataMission.json", [](json& j) { j["data"][0]["slNvNho"][0]["id"] = 20; }),
         "catalogues/DataMission.json: /data/0/slNvNho/0/id: 20 is not a crop index (0 to 19)"},
        {"goal of a kind without objects", "catalogues/DataMission.json",
         realWith("catalogues/DataMission.json", [](json& j) { j["data"][24]["slNvNho"][0]["id"] = 3; }),
         "catalogues/DataMission.json: /data/24/slNvNho/0/id: goals of kind 9 count object 0 only"},
        {"four goals", "catalogues/DataMission.json",
         realWith("catalogues/DataMission.json",
                  [](json& j) {
                      // A reference, so the copies land in the order's own goal list.
                      auto& g = j["data"][0]["slNvNho"];
                      // Three copies added to the one goal order 0 ships with make the 4 in the
                      // message; giving that order a second goal in the content would make it 5.
                      for (int i = 0; i < 3; ++i) g.push_back(g[0]);
                  }),
         "catalogues/DataMission.json: /data/0/slNvNho: an order has 1 to 3 goals, found 4"},
        {"data not an array", "catalogues/FactorySlots.json", R"({"KimCuongMoO": {"2": 5}})",
         "catalogues/FactorySlots.json: /KimCuongMoO: expected an array, found an object"},
        {"tree tint", "catalogues/DataCayLauNam.json",
         realWith("catalogues/DataCayLauNam.json", [](json& j) { j["data"][3]["material"] = "red"; }),
         "catalogues/DataCayLauNam.json: /data/3/material: \"red\" is not a colour (#rrggbb)"},
    };
    for (const BrokenFile& k : cases) {
        // A fresh copy for each case, so exactly one file is broken at a time.
        CatalogueSources s = realSources();
        s[k.file] = k.text;
        try {
            parseCatalogues(s);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << k.what << ": accepted";
        } catch (const ContentError& e) { EXPECT_EQ(std::string(e.what()), k.message) << k.what; }
    }
}

TEST(Catalogues, UnreadableFilesAreNamed) {
    CatalogueSources s = realSources();
    s["catalogues/DailyBonus.json"] = "{\n  \"gift\": [100, 200,]\n}";
    try {
        parseCatalogues(s);
        ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
        // Compares only the beginning, since what follows is the JSON library's own wording.
        EXPECT_THAT(std::string(e.what()),
                    StartsWith("catalogues/DailyBonus.json: line 2, column 21: invalid JSON: "));
    }
    // A number no type holds is invalid JSON too, named against its file.
    s["catalogues/DailyBonus.json"] = "{\"gift\": [1e400]}";
    // 1e400 is well formed but lies beyond the largest double, about 1.8e308.
    try {
        parseCatalogues(s);
        ADD_FAILURE() << "accepted 1e400";
    } catch (const ContentError& e) {
        // The whole text is compared here, including the part that comes from the JSON library, so
        // a change of its wording would show up in this line.
        EXPECT_STREQ(e.what(), "catalogues/DailyBonus.json: invalid JSON: number overflow parsing '1e400'");
    }
    // The overflowing DailyBonus text is still in s, so this also requires the missing file to be
    // the one reported when both faults are present.
    s.erase("catalogues/DataTrangTri.json");
    // The inner handler checks the wording and rethrows, which lets EXPECT_THROW check the type
    // and also fail if nothing was thrown.
    EXPECT_THROW(
        try { parseCatalogues(s); } catch (const ContentError& e) {
            EXPECT_STREQ(e.what(), "catalogues/DataTrangTri.json: the file is missing");
            throw;
        },
        ContentError);

    std::ostringstream out, err;
    // An unreadable folder gives exit code 1 and a single line for the first table, not one line
    // for each file.
    EXPECT_EQ(runContentCheck("/nonexistent", out, err), 1);
    EXPECT_EQ(err.str(), "catalogues/DataNongSan.json: cannot be read from /nonexistent\n");
}

struct EmptiedTable {
    std::string file;
    std::string member; // the array emptied
    std::string reason; // the message: "<file>: /<member>: <reason>"
};

// A table emptied by mistake is named itself, not through the first table holding an index into it
// ("DataVatNuoi.json: /data/0/idthucan: 0 is not a crop index (0 to -1)" for the crops).
TEST(Catalogues, AnEmptiedTableIsReportedAgainstItsOwnFile) {
    // The array is called data in all but two of these files: DailyBonus uses gift and
    // FactorySlots uses KimCuongMoO.
    const std::vector<EmptiedTable> cases = {
        {"catalogues/DataNongSan.json", "data",
         "holds no crops; the tutorial plants crop 0 and a new game holds crop 1"},
        {"catalogues/DataCayLauNam.json", "data", "holds no fruit trees; the farm starts with tree 0"},
        {"catalogues/DataVatNuoi.json", "data",
         "holds no animals; the tutorial buys animal 0, the bee, and animal 1, the chicken"},
        {"catalogues/DataNhaMay.json", "data", "holds no factory types; the farm starts with factory 0"},
        {"catalogues/DataVpNhaMay.json", "data",
         "holds no factory products; the starting factory makes product 0"},
        {"catalogues/DataTrangTri.json", "data",
         "holds no decorations; the shop's decoration tab needs at least one"},
        {"catalogues/DataMission.json", "data", "holds no orders; the order board needs at least one"},
        {"catalogues/LenCap.json", "data",
         "holds no levels; the level-up panel needs an entry for each level"},
        {"catalogues/DailyQuest.json", "data",
         "holds no quests; the daily quest panel needs one per progress type"},
        {"catalogues/DailyBonus.json", "gift",
         "holds no gifts; the daily gift needs one for each day of its cycle"},
        {"catalogues/SupplyCards.json", "data",
         "holds no supply cards; the shop's supplies tab sells fertiliser and water"},
        {"catalogues/FactorySlots.json", "KimCuongMoO",
         "holds no slot prices; each production slot of a factory needs one"},
    };
    // Collects the files the cases touch, for the completeness check after the loop.
    std::set<std::string> covered;
    for (const EmptiedTable& k : cases) {
        covered.insert(k.file);
        CatalogueSources s = realSources();
        // An explicit empty array is needed: a null would be a wrong type and fail for another
        // reason. Other members of the file are left as they are.
        s[k.file] = realWith(k.file, [&](json& j) { j[k.member] = json::array(); });
        try {
            parseCatalogues(s);
            ADD_FAILURE() << k.file << ": accepted empty";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), k.file + ": /" + k.member + ": " + k.reason);
        }
    }
    // Equality works both ways: a table added to the loader fails here until it has a case above,
    // and so does a case for a file the loader does not list.
    EXPECT_EQ(covered, std::set<std::string>(catalogueFiles().begin(), catalogueFiles().end()))
        << "every table the loader reads";
}

// The change is made to parsed records, after the loader has accepted them, so it exercises
// checkContent and not the parser. The problem is one complete entry of the list that checkContent
// returns.
struct BrokenExpectation {
    const char* what;
    std::function<void(Catalogues&)> change;
    std::string problem;
};

TEST(Catalogues, ContentThatBreaksAnExpectationIsReported) {
    // Several cases sit right on a limit. Crop 3 sells for 20, and a seed at 20 is already
    // refused, so the price must be strictly higher. A hive at 1999 plus a seed at 2 comes to
    // 2001, one coin over the 2000 at the start. Moving crop 19 to level 28 empties level 27, so
    // nothing else unlocks there.
    const std::vector<BrokenExpectation> cases = {
        {"crops 0 and 1 swapped", [](Catalogues& c) { std::swap(c.ns.data[0], c.ns.data[1]); },
         "DataNongSan 0: is \"Wheat\"; the bees visit crop 0, the clover"},
        {"the chicken eats corn", [](Catalogues& c) { c.vn.data[1].idthucan = 2; },
         "DataVatNuoi 1: feeds on crop 2; the tutorial feeds it crop 1"},
        {"the bee moved", [](Catalogues& c) { std::swap(c.vn.data[0], c.vn.data[1]); },
         "DataVatNuoi 0: is \"Chicken\" in \"ChuongGa\"; animal 0 is the bee in the beehive \"ToOng\""},
        {"a bakery recipe in the dairy",
         [](Catalogues& c) {
             // Copies the last bakery recipe, product 9, to the end of the dairy's list. The dairy
             // has recipes 0 to 5, so the newcomer is recipe 6, as the message says.
             c.nm.data[2].vatPhams.push_back(c.nm.data[1].vatPhams.back());
             // Has to follow the copy, because afterwards back() would be a different recipe.
             // Together the two lines move the recipe, so it is not made in both places.
             c.nm.data[1].vatPhams.pop_back();
         },
         "DataNhaMay 2 recipe 6: product 9 lies outside the hint range 10-15"},
        {"the first flour needs two wheat", [](Catalogues& c) { c.nm.data[0].vatPhams[0].nl[0].sl = 2; },
         "DataNhaMay 0 recipe 0: needs 2 of nongsan 1; at tutorial step 4 the player holds one unit each of "
         "crops 0 "
         "and 1"},
        {"a recipe naming flour twice",
         [](Catalogues& c) { c.nm.data[1].vatPhams[2].nl[1] = c.nm.data[1].vatPhams[2].nl[0]; },
         "DataNhaMay 1 recipe 2: names spnhamay 0 twice"},
        {"bread costs more flour than it is worth",
         [](Catalogues& c) { c.nm.data[1].vatPhams[0].nl[0].sl = 3; },
         "DataVpNhaMay 5: sells for 29, not more than its ingredients at 33"},
        {"a seed dearer than its crop", [](Catalogues& c) { c.ns.data[3].giamua = 20; },
         "DataNongSan 3: sells for 20, not more than its seed at 20"},
        {"a level-up picture left out", [](Catalogues& c) { c.mangLenCap[5].spr.pop_back(); },
         "LenCap 5: lists [emoji:🍓] but the level unlocks [emoji:🍓 svg:factory_dairy]"},
        {"a level that unlocks nothing", [](Catalogues& c) { c.ns.data[19].capmo = 28; },
         "level 27: unlocks nothing"},
        {"ten daily quests", [](Catalogues& c) { c.dailyQuests.pop_back(); },
         "DailyQuest: 10 quests; one per progress type 0 to 10 is needed"},
        {"an order before its crop", [](Catalogues& c) { c.ms.data[5].capMo = 1; },
         "DataMission 5 goal 0: needs level 2, the order is offered from 1"},
        {"the hive too dear for the tutorial", [](Catalogues& c) { c.vn.data[0].giamua = 1999; },
         "tutorial: seed 0 and the hive cost 2001 of the 2000 starting coins"},
        {"supplies out of order", [](Catalogues& c) { std::swap(c.supplies[1], c.supplies[2]); },
         "SupplyCards 1: adds to \"slnuoc1\"; card 1 is \"slphanbon2\""},
        {"a pen too quick for five animals", [](Catalogues& c) { c.vn.data[1].time = 40; },
         "DataVatNuoi 1: time 40 leaves a full pen of 5 a cycle of 0 s; it must be 1 s or more"},
        {"two trees on one template", [](Catalogues& c) { c.cln.data[2].Cay = "CayCam"; },
         "DataCayLauNam 2: template \"CayCam\" is used twice"},
    };
    for (const BrokenExpectation& k : cases) {
        // Starts from the shipped content, which passes every check, so the problem found is due
        // to this case's change.
        Catalogues c = realContent();
        k.change(c);
        // Looks for the entry among all that are returned, because one change can upset more than
        // one expectation, as swapping two records may.
        EXPECT_THAT(checkContent(c), Contains(k.problem)) << k.what;
    }
}

// Uses a picture id that is well formed but has no file, a fault the parser cannot see from the
// text alone.
TEST(Catalogues, MissingArtIsReported) {
    Catalogues c = realContent();
    c.tt.data[0].iconOpen = "svg:gazebo";
    // The name after svg: is looked up as that name with .svg added, directly in the art folder.
    EXPECT_THAT(checkContent(c, kContent + "/art"),
                Contains("svg:gazebo: no file gazebo.svg in " + kContent + "/art"));
    // The same altered tables give no problem here, which shows that the picture lookup alone
    // raised the one above.
    EXPECT_THAT(checkContent(c), ::testing::IsEmpty()) << "without an art folder pictures are not looked up";
}

} // namespace
} // namespace farm
