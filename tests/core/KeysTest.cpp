// Saved-state keys: exact texts of composed keys, bad parts, stock families, new-game defaults.
#include "core/Keys.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

using namespace farm;

namespace {

// Pairs a key as the builder makes it with the literal it must equal. The literal is typed out by
// hand, never composed, so a change in a prefix or in the order of the parts shows up.
struct KeyCase {
    std::string built;
    const char* text;
};

// Compares the texts, not the pointers, and goes on after a mismatch so that one run lists each
// wrong key. A failure is reported at this line for any caller; the two printed texts tell which
// row it was.
void expectAll(const std::vector<KeyCase>& cases) {
    for (const auto& c : cases) EXPECT_EQ(c.built, c.text);
}

} // namespace

// A counter key is its prefix followed by the number in plain decimal, without padding or
// separator, up to the largest int. With two numbers the digits simply follow each other: 12 and 0
// give "slhoanthanh120". A value saved under one text is not found under another, so these texts
// must not change.
TEST(Keys, CatalogueAndCounterKeysJoinPlainDecimals) {
    expectAll({
        {keys::slnongsan(0), "slnongsan0"},
        {keys::slnongsan(1), "slnongsan1"},
        {keys::slnongsan(10), "slnongsan10"},
        {keys::slnongsan(2147483647), "slnongsan2147483647"},
        {keys::slquacaylaunam(3), "slquacaylaunam3"},
        {keys::slspvatnuoi(0), "slspvatnuoi0"},
        {keys::slvpnhamay(70), "slvpnhamay70"},
        {keys::slnhamay(13), "slnhamay13"},
        {keys::slchuong(0), "slchuong0"},
        {keys::slcaylaunam(9), "slcaylaunam9"},
        {keys::sltrangtri(4), "sltrangtri4"},
        {keys::slphanbon(1), "slphanbon1"},
        {keys::slphanbon(2), "slphanbon2"},
        {keys::slnuoc(1), "slnuoc1"},
        {keys::slnuoc(2), "slnuoc2"},
        {keys::slhoanthanh(12, 0), "slhoanthanh120"},
        {keys::missioncomplete(39), "missioncomplete39"},
        {keys::slnv(10), "slnv10"},
        {keys::hoanthanhnv(0), "hoanthanhnv0"},
    });
    // The composed supply keys are the fixed ones other screens read.
    EXPECT_EQ(keys::slphanbon(1), keys::slphanbon1());
    EXPECT_EQ(keys::slphanbon(2), keys::slphanbon2());
    EXPECT_EQ(keys::slnuoc(1), keys::slnuoc1());
    EXPECT_EQ(keys::slnuoc(2), keys::slnuoc2());
}

TEST(Keys, StructureNamesAndTheirPerStructureKeys) {
    using namespace keys::names;
    // Keys of a placed object are built in two steps: a names function makes the object name, then
    // a keys function puts its prefix in front. odat(6) gives "odat6" and keys::x makes it
    // "xodat6". The second step takes any name, so plain ones such as "NhaMayBot" work as well.
    expectAll({
        {odat(0), "odat0"},
        {odat(12), "odat12"},
        {nhamay(1, 0), "nhamay10"},
        {chuong(0, 2), "chuong02"},
        {caylaunam(3, 10), "caylaunam310"},
        {trangtri(10, 0), "trangtri100"},
        {keys::x(odat(6)), "xodat6"},
        {keys::y(odat(6)), "yodat6"},
        {keys::x(nhamay(2, 0)), "xnhamay20"},
        {keys::y(nhamay(2, 0)), "ynhamay20"},
        {keys::x(chuong(1, 0)), "xchuong10"},
        {keys::x(caylaunam(0, 1)), "xcaylaunam01"},
        {keys::y(trangtri(4, 2)), "ytrangtri42"},
        {keys::quay("CayTao"), "quayCayTao"},
        {keys::id(odat(3)), "idodat3"},
        {keys::time(odat(3)), "timeodat3"},
        {keys::timethuc(odat(3)), "timethucodat3"},
        {keys::time("NhaMayBot"), "timeNhaMayBot"},
        {keys::slvatnuoi(chuong(1, 0)), "slvatnuoichuong10"},
        {keys::slthucan(chuong(1, 0)), "slthucanchuong10"},
        {keys::slsp(chuong(1, 0)), "slspchuong10"},
        {keys::timethoat(chuong(1, 0)), "timethoatchuong10"},
        {keys::slmatong(chuong(0, 0)), "slmatongchuong00"},
        {keys::soosanxuat(nhamay(2, 0)), "soosanxuatnhamay20"},
        {keys::dangsanxuat(nhamay(2, 0)), "dangsanxuatnhamay20"},
        {keys::sanxuatxong(nhamay(2, 0)), "sanxuatxongnhamay20"},
        // The queue position stands between the prefix and the object name.
        {keys::iddangsanxuat(0, nhamay(2, 0)), "iddangsanxuat0nhamay20"},
        {keys::iddangsanxuat(4, "NhaMayBot"), "iddangsanxuat4NhaMayBot"},
        {keys::idsanxuatxong(3, nhamay(13, 1)), "idsanxuatxong3nhamay131"},
    });
}

// The numbers cannot be read back out of such a key, and two objects whose digits meet share one
// stored value: what is written for one is read for the other. Adding a separator would end that
// but would also change the text of the keys in existing saves.
TEST(Keys, JoinsHaveNoSeparatorSoDifferentPartsCanMeetInOneText) {
    // Factory 1 instance 11 and factory 11 instance 1 share every key; the format keeps it so.
    EXPECT_EQ(keys::names::nhamay(1, 11), "nhamay111");
    EXPECT_EQ(keys::names::nhamay(11, 1), "nhamay111");
    EXPECT_EQ(keys::x(keys::names::nhamay(1, 11)), "xnhamay111");
    EXPECT_EQ(keys::x(keys::names::nhamay(11, 1)), "xnhamay111");
    // The same meeting with two numbers behind a counter prefix: both sides are "slhoanthanh111".
    EXPECT_EQ(keys::slhoanthanh(1, 11), keys::slhoanthanh(11, 1));
}

// Upper and lower case count: most of these texts are lower case, but "ActiveMissions" and
// "Accomplished" begin with a capital.
TEST(Keys, FixedKeysHaveTheirExactTexts) {
    expectAll({
        {keys::level(), "level"},
        {keys::kinhnghiem(), "kinhnghiem"},
        {keys::kinhnghiemmax(), "kinhnghiemmax"},
        {keys::coin(), "coin"},
        {keys::diamond(), "diamond"},
        {keys::music(), "music"},
        {keys::sound(), "sound"},
        {keys::slmorong(), "slmorong"},
        {keys::slodat(), "slodat"},
        {keys::move(), "move"},
        {keys::chonhatgiong(), "chonhatgiong"},
        {keys::chonnhamay(), "chonnhamay"},
        {keys::hiendialog(), "hiendialog"},
        {keys::choncay(), "choncay"},
        {keys::choncaynongsan(), "choncaynongsan"},
        {keys::huongdan(), "huongdan"},
        {keys::daydailymission(), "daydailymission"},
        {keys::bonus(), "bonus"},
        {keys::day(), "day"},
        {keys::received(), "received"},
        {keys::ActiveMissions(), "ActiveMissions"},
        {keys::Accomplished(), "Accomplished"},
    });
}

TEST(Keys, NegativeNumbersEmptyNamesAndUnknownGradesAreRefused) {
    EXPECT_THROW(keys::slnongsan(-1), std::invalid_argument);
    EXPECT_THROW(keys::names::nhamay(1, -1), std::invalid_argument);
    EXPECT_THROW(keys::names::odat(-6), std::invalid_argument);
    EXPECT_THROW(keys::iddangsanxuat(-1, "nhamay10"), std::invalid_argument);
    EXPECT_THROW(keys::slhoanthanh(-1, 0), std::invalid_argument);
    EXPECT_THROW(keys::x(""), std::invalid_argument);
    EXPECT_THROW(keys::idsanxuatxong(0, ""), std::invalid_argument);
    // Supplies exist in grades 1 and 2, so 0 and 3 are refused although they are not negative and
    // would join into a well-formed key.
    EXPECT_THROW(keys::slphanbon(0), std::invalid_argument);
    EXPECT_THROW(keys::slnuoc(3), std::invalid_argument);
    // Written out instead of EXPECT_THROW because the message is checked too: it must name the key
    // family and the offending number, so that the faulty call can be found from the error alone.
    try {
        keys::slvpnhamay(-3);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("slvpnhamay"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("-3"), std::string::npos) << e.what();
    }
}

// Two numberings of the same four stock families, which agree just at 0. Fruit is category 1 in
// the warehouse but kind 2 as an ingredient, and factory goods are 3 and 1. Since 0 to 3 is valid
// in both, passing a number to the wrong function raises no error and quietly reads another
// family's stock.
TEST(Keys, WarehouseCategoriesAndIngredientKindsMapToStockInTheirOwnOrders) {
    struct Case {
        int loai;
        const char* warehouse;
        const char* ingredient;
    };
    for (const Case& c :
         {Case{0, "slnongsan5", "slnongsan5"}, Case{1, "slquacaylaunam5", "slvpnhamay5"},
          Case{2, "slspvatnuoi5", "slquacaylaunam5"}, Case{3, "slvpnhamay5", "slspvatnuoi5"}}) {
        // First the number selects the family, then stock() joins the family's prefix with the
        // item's index, here 5.
        EXPECT_EQ(keys::stock(keys::warehouseStock(c.loai), 5), c.warehouse) << c.loai;
        EXPECT_EQ(keys::stock(keys::ingredientStock(c.loai), 5), c.ingredient) << c.loai;
    }
    for (int bad : {-1, 4}) {
        EXPECT_THROW(keys::warehouseStock(bad), std::invalid_argument) << bad;
        EXPECT_THROW(keys::ingredientStock(bad), std::invalid_argument) << bad;
    }
}

TEST(KeyDefaults, FixedDefaultsOfANewGameInWritingOrder) {
    struct Expected {
        std::string key;
        int value;
    };
    const std::vector<Expected> expected = {
        {keys::huongdan(), 1}, {keys::level(), 1},       {keys::coin(), 2000},
        {keys::diamond(), 20}, {keys::kinhnghiem(), 0},  {keys::kinhnghiemmax(), 10},
        {keys::slmorong(), 0}, {keys::slphanbon1(), 50}, {keys::slphanbon2(), 20},
        {keys::slnuoc1(), 10}, {keys::slnuoc2(), 5},     {keys::slodat(), 6},
        {keys::music(), 1},    {keys::sound(), 1},
    };
    // Must be an ASSERT: the loop below runs to the expected size and indexes the table with it,
    // so a shorter table would be read past its end.
    ASSERT_EQ(keys::kNewGameDefaults.size(), expected.size());
    for (std::size_t n = 0; n < expected.size(); ++n) {
        const auto& d = keys::kNewGameDefaults[n];
        EXPECT_EQ(d.key, expected[n].key) << n;
        // An entry carries a type beside its value fields, and the number counts as the value just
        // for an Int entry, so both are checked.
        EXPECT_EQ(d.type, PrefType::Int) << d.key;
        EXPECT_EQ(d.intValue, expected[n].value) << d.key;
    }

    EXPECT_EQ(keys::kStarterStock.key, keys::slnongsan(1));
    EXPECT_EQ(keys::kStarterStock.intValue, 1);

    // The resets are addressed by position below, which also fixes their order: one number first,
    // then two texts.
    ASSERT_EQ(keys::kStartupResets.size(), 3u);
    EXPECT_EQ(keys::kStartupResets[0].key, keys::move());
    EXPECT_EQ(keys::kStartupResets[0].type, PrefType::Int);
    EXPECT_EQ(keys::kStartupResets[0].intValue, 1);
    for (std::size_t n : {1u, 2u}) {
        EXPECT_EQ(keys::kStartupResets[n].type, PrefType::String);
        EXPECT_EQ(keys::kStartupResets[n].textValue, "a");
    }
    EXPECT_EQ(keys::kStartupResets[1].key, keys::chonnhamay());
    EXPECT_EQ(keys::kStartupResets[2].key, keys::hiendialog());
}

TEST(KeyDefaults, CountersFollowTheCataloguesInWritingOrder) {
    // The sizes are small but not all equal, so the list shows which size drives which keys. Fruit
    // trees and animals yield two keys per entry, written as a pair before the next index. That
    // makes 2 + 2*2 + 1 + 2*2 + 1 + 1 = 13 counters.
    const keys::CatalogueSizes sizes{
        .crops = 2, .fruitTrees = 2, .factoryProducts = 1, .animals = 2, .factories = 1, .decorations = 1};
    const std::vector<keys::CounterDefault> expected = {
        {"slnongsan0", 0},      {"slnongsan1", 0},   {"slquacaylaunam0", 0}, {"slcaylaunam0", 0},
        {"slquacaylaunam1", 0}, {"slcaylaunam1", 0}, {"slvpnhamay0", 0},     {"slspvatnuoi0", 0},
        {"slchuong0", 0},       {"slspvatnuoi1", 0}, {"slchuong1", 0},       {"slnhamay0", 0},
        {"sltrangtri0", 0},
    };
    // Comparing the vectors checks the order as well as the contents.
    EXPECT_EQ(keys::newGameCounters(sizes), expected);
    EXPECT_TRUE(keys::newGameCounters({}).empty());
}

TEST(KeyDefaults, NoKeyIsWrittenTwiceByANewGameExceptTheStarterStock) {
    const keys::CatalogueSizes sizes{12, 6, 71, 10, 14, 10};
    // One set serves the three loops, so a key repeated in another group is caught as well as one
    // repeated within its own. insert() reports false in `second` when the key was already there.
    std::set<std::string> seen;
    for (const auto& d : keys::kNewGameDefaults) EXPECT_TRUE(seen.insert(std::string(d.key)).second) << d.key;
    // With these sizes the counters number 12 + 2*6 + 71 + 2*10 + 14 + 10 = 139.
    for (const auto& c : keys::newGameCounters(sizes)) EXPECT_TRUE(seen.insert(c.key).second) << c.key;
    for (const auto& d : keys::kStartupResets) EXPECT_TRUE(seen.insert(std::string(d.key)).second) << d.key;
    // The starter unit of crop 1 overwrites that crop's zero, so it must come after the counters.
    EXPECT_EQ(seen.count(std::string(keys::kStarterStock.key)), 1u);
}
