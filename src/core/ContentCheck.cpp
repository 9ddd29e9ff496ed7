// The expectations the game places on its content as a whole, and the `farm --check-content` run.
#include "core/ContentCheck.h"

#include "core/CatalogueLoader.h"
#include "core/NoticeTexts.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <sstream>

namespace farm {

namespace {

using Loai = DataNhaMay::Loai;

// What a new game holds and grants, as the start-up and the tutorial define it.
constexpr int kStartCoins = 2000;
// The tutorial's early gains must stay below this figure: a total of 9 passes and 10 is reported.
constexpr int kFirstLevelExp = 10;
// Added to the starting coins when the chicken pen is budgeted, as the tutorial buys it after
// reaching level 2.
constexpr int kLevelUpCoins = 100;
// Animal pens lose 10 s per animal beyond the first; the largest pen holds at most this many.
constexpr int kMaxAnimalsPerPen = 10;
constexpr int kMaxKindsJoinedByName = 10; // "caylaunam"+i+j has no separator
// Also the bound for indexing kFactoryProductStart. That table is read at [t + 1] and at
// [kFactoryTypes], so it needs one entry more than there are types.
constexpr int kFactoryTypes = 14;
constexpr int kDailyQuestTypes = 11;
constexpr int kLastOrderLevel = 30;
constexpr int kMinOrders = 40;

// Collects every broken expectation as a line of text instead of stopping at the first. Each group
// of checks reads the catalogues through c_ and adds to problems_; none changes the content. Ids
// are used as indexes without a bounds test, because parseCatalogues has already refused any that
// point outside their table. Catalogues built in another way must keep that promise before they
// are passed in.
class Checker {
public:
    // Holds the catalogues by reference, so they must outlive the checker; the art folder's name
    // is copied.
    Checker(const Catalogues& c, std::string artDir) : c_(c), artDir_(std::move(artDir)) {}

    // The groups run regardless of what earlier ones found, and their order is the order of the
    // report. The list is moved out at the end, so a checker is good for one run.
    std::vector<std::string> run() {
        tutorialRecords();
        factories();
        balance();
        unlockOrder();
        levelPictures();
        orders();
        dailyTables();
        pictures();
        return std::move(problems_);
    }

private:
    // Joins its parts with +=, which is why numbers have to pass through n(): appending an int to
    // a std::string compiles, but adds the character with that code instead of the digits.
    template <typename... T> void problem(const T&... parts) {
        std::string s;
        ((s += parts), ...);
        problems_.push_back(s);
    }
    static std::string n(long v) { return std::to_string(v); }

    // -- the records the game and the tutorial address by index -------------------------------
    void tutorialRecords() {
        const auto& ns = c_.ns.data;
        const auto& vn = c_.vn.data;
        // These four tests leave the method early, because everything below reads records 0 and 1
        // directly. Only this group is cut short; run() goes on to the next one.
        if (ns.size() < 2)
            return problem("DataNongSan: needs crop 0 (the clover) and crop 1 (the tutorial's crop)");
        if (vn.size() < 2) return problem("DataVatNuoi: needs animal 0 (the bee) and animal 1 (the chicken)");
        if (c_.cln.data.empty()) return problem("DataCayLauNam: needs tree 0, the starting tree");
        if (c_.nm.data.empty()) return problem("DataNhaMay: needs factory 0, the starting factory");

        if (ns[0].nameENG != "Clover")
            problem("DataNongSan 0: is \"", ns[0].nameENG, "\"; the bees visit crop 0, the clover");
        if (ns[0].capmo != 1)
            problem("DataNongSan 0: unlocks at level ", n(ns[0].capmo),
                    "; the tutorial plants it at level 1");
        if (ns[1].capmo != 1)
            problem("DataNongSan 1: unlocks at level ", n(ns[1].capmo), "; a new game holds one unit of it");
        if (vn[0].chuong != kBeehiveTemplate || vn[0].nameENG != "Bee")
            problem("DataVatNuoi 0: is \"", vn[0].nameENG, "\" in \"", vn[0].chuong,
                    "\"; animal 0 is the bee in the beehive \"", kBeehiveTemplate, "\"");
        if (vn[0].capmo != 1)
            problem("DataVatNuoi 0: unlocks at level ", n(vn[0].capmo),
                    "; the tutorial buys the hive at level 1");
        if (vn[1].nameENG != "Chicken")
            problem("DataVatNuoi 1: is \"", vn[1].nameENG, "\"; animal 1 is the chicken");
        if (vn[1].idthucan != 1)
            problem("DataVatNuoi 1: feeds on crop ", n(vn[1].idthucan), "; the tutorial feeds it crop 1");
        if (vn[1].capmo > 2)
            problem("DataVatNuoi 1: unlocks at level ", n(vn[1].capmo), "; the tutorial buys it at level 2");
        for (std::size_t i = 1; i < vn.size(); ++i) {
            if (vn[i].chuong == kBeehiveTemplate)
                problem("DataVatNuoi ", n(i), ": only animal 0 lives in the beehive");
            // A full pen takes 10 s off a cycle for each animal after the first.
            const int shortest = vn[i].time - kPenSecondsPerAnimal * (kPenMostAnimals - 1);
            // The loop starts at 1, as the bee's hive is not shortened this way. With 5 animals at
            // 10 s each after the first, 40 s are lost: a time of 41 leaves 1 s and passes, while
            // 40 leaves 0 and is reported.
            if (shortest < 1)
                problem("DataVatNuoi ", n(i), ": time ", n(vn[i].time), " leaves a full pen of ",
                        n(kPenMostAnimals), " a cycle of ", n(shortest), " s; it must be 1 s or more");
        }
        if (vn[0].time < 1) problem("DataVatNuoi 0: time ", n(vn[0].time), "; a honey jar takes 1 s or more");
        if (c_.cln.data[0].Cay != kStartingTreeTemplate)
            problem("DataCayLauNam 0: template \"", c_.cln.data[0].Cay, "\"; tree 0 is the starting tree \"",
                    kStartingTreeTemplate, "\"");
        if (c_.cln.data[0].capmo != 1) problem("DataCayLauNam 0: the starting tree unlocks at level 1");
        if (c_.nm.data[0].congtrinh != kStartingFactoryTemplate)
            problem("DataNhaMay 0: template \"", c_.nm.data[0].congtrinh, "\"; factory 0 is \"",
                    kStartingFactoryTemplate, "\"");

        // Can a new game walk the tutorial? It plants crop 0, buys the hive, harvests crop 0, makes
        // the first product of factory 0 from what it holds (that crop 0 and the one unit of crop 1),
        // reaches level 2 only at the tree harvest, then buys the chicken.
        int spend = ns[0].giamua + vn[0].giamua;
        if (spend > kStartCoins)
            problem("tutorial: seed 0 and the hive cost ", n(spend), " of the ", n(kStartCoins),
                    " starting coins");
        // The chicken is bought after the first level-up, so its budget is 2000 + 100 coins. If
        // the seed and hive cost 1900, the pen may cost up to 200; at 201 this reports it.
        if (spend + vn[1].giamua > kStartCoins + kLevelUpCoins)
            problem("tutorial: seed 0, the hive and the chicken pen cost ", n(spend + vn[1].giamua),
                    ", more than a new game has");
        // One point for planting, the hive's own experience and one point for the first product. A
        // hive giving 7 makes 9 and passes; one giving 8 makes 10, which would bring level 2
        // before the tree harvest.
        int expBefore = 1 /*planting*/ + vn[0].exp + 1 /*first product*/;
        if (expBefore >= kFirstLevelExp)
            problem("tutorial: planting, the hive and the first product give ", n(expBefore),
                    " experience; level 2 must come with the tree harvest (below ", n(kFirstLevelExp), ")");
        const auto& mill = c_.nm.data[0];
        if (mill.vatPhams.empty()) {
            problem("DataNhaMay 0: the tutorial needs a first recipe");
        } else {
            for (const NguyenLieu& nl : mill.vatPhams[0].nl) {
                // At this step the player owns one unit each of crops 0 and 1 and nothing else, so
                // an ingredient of any other kind, another crop or a quantity above 1 would leave
                // the tutorial stuck.
                bool held = nl.loai == Loai::nongsan && (nl.id == 0 || nl.id == 1) && nl.sl <= 1;
                if (!held)
                    problem("DataNhaMay 0 recipe 0: needs ", n(nl.sl), " of ", loaiName(nl.loai), " ",
                            n(nl.id), "; at tutorial step 4 the player holds one unit each of crops 0 and 1");
            }
        }
    }

    // -- factories and their products ------------------------------------------------------------
    void factories() {
        const auto& nm = c_.nm.data;
        if (int(nm.size()) != kFactoryTypes)
            problem("DataNhaMay: ", n(nm.size()), " factory types; the hint table has ", n(kFactoryTypes));
        // The entry after the last type's start is the end of the final range, and so the number
        // of products covered in all.
        int expected = kFactoryProductStart[kFactoryTypes];
        if (int(c_.vpnm.data.size()) != expected)
            problem("DataVpNhaMay: ", n(c_.vpnm.data.size()), " products; the factory hint covers ",
                    n(expected));
        std::map<int, std::vector<int>> makers; // product -> factory types
        for (std::size_t t = 0; t < nm.size(); ++t) {
            // Products this factory type has already made. `makers` gathers the same facts across
            // all types, so that products nobody makes can be found after the loop.
            std::set<int> seen;
            for (std::size_t r = 0; r < nm[t].vatPhams.size(); ++r) {
                int p = nm[t].vatPhams[r].idvatpham;
                makers[p].push_back(int(t));
                if (!seen.insert(p).second)
                    problem("DataNhaMay ", n(t), ": product ", n(p), " has two recipes");
                // One row per good: the panel shows each row's stock against its own need.
                std::set<std::pair<int, int>> goods;
                // Goods are compared by kind and id together: crop 3 and animal product 3 are
                // different goods, while crop 3 listed twice is reported, even if the quantities
                // differ.
                for (const NguyenLieu& nl : nm[t].vatPhams[r].nl)
                    if (!goods.insert({int(nl.loai), nl.id}).second)
                        problem("DataNhaMay ", n(t), " recipe ", n(r), ": names ", loaiName(nl.loai), " ",
                                n(nl.id), " twice");
                // A type's products form a range that includes its start and excludes the start of
                // the next type. If type 2 starts at 5 and type 3 at 8, type 2 may make 5, 6 and
                // 7. The test on t comes first, so that surplus types, already reported above, do
                // not read past the table.
                if (t < kFactoryTypes && (p < kFactoryProductStart[t] || p >= kFactoryProductStart[t + 1]))
                    problem("DataNhaMay ", n(t), " recipe ", n(r), ": product ", n(p),
                            " lies outside the hint range ", n(kFactoryProductStart[t]), "-",
                            n(kFactoryProductStart[t + 1] - 1));
            }
            // Together with the range test this makes the match exact: distinct products that all
            // lie in the range and equal it in number must fill it. `seen` counts a product with
            // two recipes once.
            if (t < kFactoryTypes &&
                int(seen.size()) != kFactoryProductStart[t + 1] - kFactoryProductStart[t])
                problem("DataNhaMay ", n(t), ": makes ", n(seen.size()), " products; its hint range holds ",
                        n(kFactoryProductStart[t + 1] - kFactoryProductStart[t]));
            // Type 0 is exempt, as it stands on the farm from the start and is never sold.
            if (t > 0 && nm[t].giamua == 0)
                problem("DataNhaMay ", n(t), ": a factory for sale costs something");
        }
        for (std::size_t p = 0; p < c_.vpnm.data.size(); ++p)
            if (!makers.count(int(p))) problem("DataVpNhaMay ", n(p), ": no factory makes it");
        // A freshly bought factory can make its first recipe at the level it unlocks.
        for (std::size_t t = 1; t < nm.size(); ++t) {
            if (nm[t].vatPhams.empty()) continue;
            // recipeLevel starts from the factory's own level, so the result is never below capmo,
            // and a larger one means that some ingredient unlocks later. A factory of level 5
            // whose first recipe needs a level 7 crop gives 7 and is reported.
            int level = recipeLevel(nm[t], nm[t].vatPhams[0]);
            if (level > nm[t].capmo)
                problem("DataNhaMay ", n(t), ": unlocks at level ", n(nm[t].capmo),
                        " but its first recipe needs level ", n(level));
        }
    }

    // The level from which a good can be had at all.
    int goodLevel(Loai l, int id) {
        // Crops, trees and animals carry their level in their record. A factory product has none,
        // so its level is worked out from its recipes, which may lead back here through their
        // ingredients.
        switch (l) {
            case Loai::nongsan:
                return c_.ns.data[id].capmo;
            case Loai::spcaylaunam:
                return c_.cln.data[id].capmo;
            case Loai::spvatnuoi:
                return c_.vn.data[id].capmo;
            case Loai::spnhamay:
                return productLevel(id);
        }
        return 0;
    }
    // The latest of the factory's level and those of its ingredients, since all must be available
    // at once. One unreachable ingredient makes the whole recipe unreachable, because kUnreachable
    // is larger than any real level.
    int recipeLevel(const NhaMay& f, const VatPham& r) {
        int level = f.capmo;
        for (const NguyenLieu& nl : r.nl) level = std::max(level, goodLevel(nl.loai, nl.id));
        return level;
    }
    // Takes the lowest level among the recipes for the product and remembers it in productLevel_.
    // A product with level 4 and level 9 recipes gives 4; one without a recipe stays at
    // kUnreachable.
    int productLevel(int p) {
        auto it = productLevel_.find(p);
        if (it != productLevel_.end()) return it->second;
        // Stored before the recipes are followed, so that a recipe leading back to this product
        // finds an answer instead of recursing without end. The line after the loop replaces it.
        productLevel_[p] = kUnreachable; // a recipe cycle never becomes reachable
        int best = kUnreachable;
        for (const NhaMay& f : c_.nm.data)
            for (const VatPham& r : f.vatPhams)
                if (r.idvatpham == p) best = std::min(best, recipeLevel(f, r));
        productLevel_[p] = best;
        return best;
    }

    // What one unit would bring if sold directly. balance() uses it as the cost of an ingredient,
    // so a factory product used as an ingredient counts at its own sale price and not at the cost
    // of making it.
    int goodValue(Loai l, int id) const {
        switch (l) {
            case Loai::nongsan:
                return c_.ns.data[id].giaban;
            case Loai::spcaylaunam:
                return c_.cln.data[id].giaban;
            case Loai::spvatnuoi:
                return c_.vn.data[id].giaban;
            case Loai::spnhamay:
                return c_.vpnm.data[id].giaban;
        }
        return 0;
    }

    // -- every sale worth more than its inputs --------------------------------------------------
    void balance() {
        for (std::size_t i = 0; i < c_.ns.data.size(); ++i) {
            const NongSan& r = c_.ns.data[i];
            // Equality counts as a problem too: a crop bought at 5 and sold at 5 earns nothing.
            if (r.giaban <= r.giamua)
                problem("DataNongSan ", n(i), ": sells for ", n(r.giaban), ", not more than its seed at ",
                        n(r.giamua));
        }
        for (std::size_t i = 0; i < c_.vn.data.size(); ++i) {
            const VatNuoi& r = c_.vn.data[i];
            int feed = c_.ns.data[r.idthucan].giaban;
            // Animal 0 is left out of both feed tests, because the bees are never fed. For the
            // others the feed is valued at its sale price, the coins given up by not selling it.
            if (i > 0 && r.giaban <= feed)
                problem("DataVatNuoi ", n(i), ": its product sells for ", n(r.giaban),
                        ", not more than its feed at ", n(feed));
            if (i > 0 && c_.ns.data[r.idthucan].capmo > r.capmo)
                problem("DataVatNuoi ", n(i), ": unlocks at level ", n(r.capmo), " before its feed crop ",
                        n(r.idthucan));
            if (r.time <= (kMaxAnimalsPerPen - 1) * 10)
                problem("DataVatNuoi ", n(i), ": ", n(r.time),
                        " s is gone once a full pen takes 10 s off per animal");
        }
        for (const NhaMay& f : c_.nm.data) {
            for (const VatPham& r : f.vatPhams) {
                // Quantities are widened to long before the multiplication, so the product itself
                // is not computed as int. Two units at 30 and one at 50 cost 110: a sale price of
                // 110 is reported and 111 passes.
                long cost = 0;
                for (const NguyenLieu& nl : r.nl) cost += long(nl.sl) * goodValue(nl.loai, nl.id);
                int sale = c_.vpnm.data[r.idvatpham].giaban;
                if (sale <= cost)
                    problem("DataVpNhaMay ", n(r.idvatpham), ": sells for ", n(sale),
                            ", not more than its ingredients at ", n(cost));
            }
        }
    }

    // -- unlocks rise smoothly; every level unlocks something -----------------------------------
    template <typename R>
    void nonDecreasing(const std::vector<R>& data, const char* table, int R::*field, const char* what) {
        // Compares each record with the one directly before it and allows equal values. Levels 1,
        // 3, 2, 3 give a single problem, at record 2. `field` is a pointer to member, so one
        // template serves levels, prices and times. Tables with fewer than two records pass.
        for (std::size_t i = 1; i < data.size(); ++i)
            if (data[i].*field < data[i - 1].*field)
                problem(table, " ", n(i), ": ", what, " ", n(data[i].*field), " is below that of record ",
                        n(i - 1));
    }
    void unlockOrder() {
        nonDecreasing(c_.ns.data, "DataNongSan", &NongSan::capmo, "unlock level");
        nonDecreasing(c_.ns.data, "DataNongSan", &NongSan::giamua, "seed price");
        nonDecreasing(c_.ns.data, "DataNongSan", &NongSan::time, "growth time");
        nonDecreasing(c_.cln.data, "DataCayLauNam", &CayLauNam::capmo, "unlock level");
        nonDecreasing(c_.vn.data, "DataVatNuoi", &VatNuoi::capmo, "unlock level");
        nonDecreasing(c_.tt.data, "DataTrangTri", &TrangTri::capmo, "unlock level");
        // Names are joined as index and then count, so tree 1 number 11 and tree 11 number 1 would
        // both end in "111". Up to 10 kinds the index is a single digit, and the first digit
        // settles the kind.
        auto kinds = [&](std::size_t size, const char* table) {
            if (int(size) > kMaxKindsJoinedByName)
                problem(table, ": ", n(size), " kinds; object names join index and count, so at most ",
                        n(kMaxKindsJoinedByName));
        };
        kinds(c_.cln.data.size(), "DataCayLauNam");
        kinds(c_.vn.data.size(), "DataVatNuoi");
        kinds(c_.tt.data.size(), "DataTrangTri");

        // One set for all four tables, because a template name must be unique among trees, pens,
        // factories and decorations together. An empty name is reported by itself and not stored,
        // so two empty names are not also called duplicates.
        std::set<std::string> templates;
        auto tmpl = [&](const std::string& name, const std::string& where) {
            if (name.empty())
                problem(where, ": no template");
            else if (!templates.insert(name).second)
                problem(where, ": template \"", name, "\" is used twice");
        };
        for (std::size_t i = 0; i < c_.cln.data.size(); ++i)
            tmpl(c_.cln.data[i].Cay, "DataCayLauNam " + n(i));
        for (std::size_t i = 0; i < c_.vn.data.size(); ++i) tmpl(c_.vn.data[i].chuong, "DataVatNuoi " + n(i));
        for (std::size_t i = 0; i < c_.nm.data.size(); ++i)
            tmpl(c_.nm.data[i].congtrinh, "DataNhaMay " + n(i));
        for (std::size_t i = 0; i < c_.tt.data.size(); ++i) tmpl(c_.tt.data[i].VP, "DataTrangTri " + n(i));
    }

    // What level L unlocks, as the pictures the level-up panel shows: the crop, the fruit, the
    // animal, the factory (type 0 is never sold) and the decoration.
    std::vector<std::multiset<std::string>> unlockPictures() const {
        // One more than the last level, so that a level is its own index; entry 0 exists but is
        // not used by the comparison.
        std::vector<std::multiset<std::string>> lv(kLastLevelWithPictures + 1);
        auto add = [&](int level, const std::string& pic) {
            // Skips levels beyond the table, which would index past its end; levelPictures reports
            // those records itself.
            if (level <= kLastLevelWithPictures) lv[level].insert(pic);
        };
        for (const auto& r : c_.ns.data) add(r.capmo, r.iconsanpham);
        for (const auto& r : c_.cln.data) add(r.capmo, r.iconsanpham);
        for (const auto& r : c_.vn.data) add(r.capmo, r.iconvatnuoi);
        // Starts at 1, leaving out the factory that is on the farm from the start.
        for (std::size_t i = 1; i < c_.nm.data.size(); ++i) add(c_.nm.data[i].capmo, c_.nm.data[i].iconShop);
        for (const auto& r : c_.tt.data) add(r.capmo, r.iconOpen);
        return lv;
    }

    // Compares the hand-written lists in LenCap with the ones derived from the unlock levels, so
    // moving a record to another level means editing both. Records that unlock too late are
    // reported first, because they do not appear in the derived lists.
    void levelPictures() {
        auto check = [&](int level, const char* table, std::size_t i) {
            if (level > kLastLevelWithPictures)
                problem(table, " ", n(i), ": unlocks at level ", n(level), ", past the last level-up list (",
                        n(kLastLevelWithPictures), ")");
        };
        for (std::size_t i = 0; i < c_.ns.data.size(); ++i) check(c_.ns.data[i].capmo, "DataNongSan", i);
        for (std::size_t i = 0; i < c_.cln.data.size(); ++i) check(c_.cln.data[i].capmo, "DataCayLauNam", i);
        for (std::size_t i = 0; i < c_.vn.data.size(); ++i) check(c_.vn.data[i].capmo, "DataVatNuoi", i);
        for (std::size_t i = 0; i < c_.nm.data.size(); ++i) check(c_.nm.data[i].capmo, "DataNhaMay", i);
        for (std::size_t i = 0; i < c_.tt.data.size(); ++i) check(c_.tt.data[i].capmo, "DataTrangTri", i);

        if (int(c_.mangLenCap.size()) <= kLastLevelWithPictures) {
            problem("LenCap: ", n(c_.mangLenCap.size()), " entries; levels up to ", n(kLastLevelWithPictures),
                    " need one each");
        }
        auto expected = unlockPictures();
        // Starts at 2, as level 1 is where a new game begins and no level-up leads to it.
        for (int level = 2; level <= kLastLevelWithPictures; ++level) {
            if (expected[level].empty()) problem("level ", n(level), ": unlocks nothing");
            // A list that is too short has been reported once above; skipping here avoids reading
            // past its end while still finding levels that unlock nothing.
            if (level >= int(c_.mangLenCap.size())) continue;
            const auto& spr = c_.mangLenCap[level].spr;
            // As multisets, the two lists may differ in order but not in how often a picture
            // occurs: two records with one icon at the same level need that icon listed twice.
            std::multiset<std::string> listed(spr.begin(), spr.end());
            if (listed != expected[level]) {
                std::string want, have;
                for (const auto& p : expected[level]) want += " " + p;
                for (const auto& p : spr) have += " " + p;
                // Each name was added with a space in front, so substr(1) drops the first one; the
                // empty case is handled apart, because substr(1) on an empty string throws. The
                // listed pictures appear in file order, the expected ones sorted.
                problem("LenCap ", n(level), ": lists [", have.empty() ? "" : have.substr(1),
                        "] but the level unlocks [", want.empty() ? "" : want.substr(1), "]");
            }
        }
    }

    // -- orders -------------------------------------------------------------------------------
    int goalLevel(const ItemMission& g) {
        // The level at which the player can first work on the goal. The kinds select the same
        // tables as goalCatalogueSize in the loader, so g.id is a valid index here. Kinds without
        // a table can be worked on from level 1.
        switch (g.LoaiNV) {
            case 0:
            case 1:
                return c_.ns.data[g.id].capmo;
            case 2:
            case 3:
                return c_.cln.data[g.id].capmo;
            case 4:
            case 5:
            case 12:
                return c_.vn.data[g.id].capmo;
            case 6:
            case 7:
                // A product has no level of its own, so it comes from its recipes; one that cannot
                // be made yields kUnreachable and fails for an order of any level.
                return productLevel(g.id);
            case 8:
                return c_.nm.data[g.id].capmo;
            default:
                return 1;
        }
    }

    void orders() {
        const auto& ms = c_.ms.data;
        if (int(ms.size()) < kMinOrders)
            problem("DataMission: ", n(ms.size()), " orders; the board needs at least ", n(kMinOrders));
        std::set<int> levels;
        for (std::size_t i = 0; i < ms.size(); ++i) {
            const Mission& m = ms[i];
            std::string where = "DataMission " + n(i);
            levels.insert(m.capMo);
            // Only neighbours are compared, and equal levels are fine. The order matters because
            // the board takes the first eligible orders as they stand in the catalogue.
            if (i > 0 && m.capMo < ms[i - 1].capMo)
                problem(where, ": level ", n(m.capMo), " after an order of level ", n(ms[i - 1].capMo),
                        "; the board offers the first eligible orders in catalogue order");
            if (m.coin <= 0 || m.exp <= 0) problem(where, ": pays no coins or no experience");
            for (std::size_t j = 0; j < m.slNvNho.size(); ++j) {
                const ItemMission& g = m.slNvNho[j];
                std::string goal = where + " goal " + n(j);
                if (g.LoaiNV == 8 && g.id == 0)
                    problem(goal, ": factory 0 is never sold, so it is never placed");
                if (g.LoaiNV == 12 && g.id == 0) problem(goal, ": the bees are never fed");
                int need = goalLevel(g);
                // An order offered from level 6 with a goal that needs level 8 could not be
                // finished when it first appears. Every goal is tested, so one order can produce
                // several problems.
                if (need > m.capMo)
                    problem(goal, ": needs level ", n(need), ", the order is offered from ", n(m.capMo));
            }
        }
        // The set is sorted, so its first and last elements are the lowest and highest order
        // levels. The test for an empty table comes first, since begin() and rbegin() may not be
        // read then. Gaps between the two ends are not looked for.
        if (!ms.empty() && (*levels.begin() != 1 || *levels.rbegin() < kLastOrderLevel))
            problem("DataMission: orders span levels ", n(*levels.begin()), " to ", n(*levels.rbegin()),
                    "; they should cover 1 to ", n(kLastOrderLevel));
    }

    // -- the small tables ---------------------------------------------------------------------
    void dailyTables() {
        // More quests than progress types are accepted; fewer are not, as each type needs one at
        // its own position.
        if (int(c_.dailyQuests.size()) < kDailyQuestTypes)
            problem("DailyQuest: ", n(c_.dailyQuests.size()), " quests; one per progress type 0 to ",
                    n(kDailyQuestTypes - 1), " is needed");
        for (std::size_t i = 0; i < c_.dailyQuests.size(); ++i)
            if (c_.dailyQuests[i].id != int(i))
                problem("DailyQuest ", n(i), ": id ", n(c_.dailyQuests[i].id),
                        "; a quest is its position in the list");
        if (c_.dailyBonusGifts.size() != 5)
            problem("DailyBonus: ", n(c_.dailyBonusGifts.size()), " gifts; the cycle has 5 days");
        for (std::size_t i = 0; i < c_.dailyBonusGifts.size(); ++i) {
            if (c_.dailyBonusGifts[i] <= 0) problem("DailyBonus day ", n(i + 1), ": no coins");
            // Days are numbered from 1 in the messages, while the list starts at 0. Equal gifts on
            // two days in a row are allowed.
            if (i > 0 && c_.dailyBonusGifts[i] < c_.dailyBonusGifts[i - 1])
                problem("DailyBonus day ", n(i + 1), ": gives less than the day before");
        }
        static const char* const keys[] = {"slphanbon1", "slphanbon2", "slnuoc1", "slnuoc2"};
        if (c_.supplies.size() != 4)
            problem("SupplyCards: ", n(c_.supplies.size()), " cards; the supplies tab has 4");
        // Stops at the shorter of the list and the four keys, so a wrong number of cards is
        // reported above without reading past either.
        for (std::size_t i = 0; i < c_.supplies.size() && i < 4; ++i)
            if (c_.supplies[i].keyPref != keys[i])
                problem("SupplyCards ", n(i), ": adds to \"", c_.supplies[i].keyPref, "\"; card ", n(i),
                        " is \"", keys[i], "\"");
        if (c_.slotPrices.size() != 5)
            problem("FactorySlots: ", n(c_.slotPrices.size()), " slot prices; a factory has 5 slots");
        // Slots 0 and 1 may have any price, as only those from 2 on are bought. Slot 2 is still
        // compared with slot 1, so a price on slot 1 sets a lower limit for the rest.
        for (std::size_t i = 2; i < c_.slotPrices.size(); ++i) {
            if (c_.slotPrices[i] <= 0)
                problem("FactorySlots ", n(i), ": slots from 2 on are bought and cost diamonds");
            if (c_.slotPrices[i] < c_.slotPrices[i - 1])
                problem("FactorySlots ", n(i), ": cheaper than the slot before");
        }
    }

    // -- pictures -----------------------------------------------------------------------------
    void pictures() {
        // Crops, fruit, animal products and factory products share one map because they are shown
        // together in the warehouse, where equal pictures could not be told apart. The first good
        // with a picture is kept, so if three share one, the second and third are both compared
        // with the first.
        std::map<std::string, std::string> goods; // icon -> first good showing it
        auto good = [&](const std::string& pic, const std::string& where) {
            auto [it, fresh] = goods.emplace(pic, where);
            if (!fresh)
                problem(where, ": shows the same picture ", pic, " as ", it->second, " in the warehouse");
        };
        for (std::size_t i = 0; i < c_.ns.data.size(); ++i)
            good(c_.ns.data[i].iconsanpham, "DataNongSan " + n(i));
        for (std::size_t i = 0; i < c_.cln.data.size(); ++i)
            good(c_.cln.data[i].iconsanpham, "DataCayLauNam " + n(i));
        for (std::size_t i = 0; i < c_.vn.data.size(); ++i)
            good(c_.vn.data[i].iconsanpham, "DataVatNuoi " + n(i));
        for (std::size_t i = 0; i < c_.vpnm.data.size(); ++i)
            good(c_.vpnm.data[i].iconOpen, "DataVpNhaMay " + n(i));
        // Without an art folder, the check for files is left out and the comparison of pictures
        // above still counts.
        if (artDir_.empty()) return;

        // A set, so a picture used by many records is looked up once and, if absent, reported
        // once.
        std::set<std::string> svgs;
        auto svg = [&](const std::string& pic) {
            // Only names with this prefix refer to files; "svg:plot_soil" is stored as
            // "plot_soil". An emoji picture has no file and is passed over.
            if (pic.rfind("svg:", 0) == 0) svgs.insert(pic.substr(4));
        };
        for (const auto& r : c_.ns.data)
            for (const auto* p : {&r.gd1, &r.gd2, &r.gd3, &r.iconsanpham}) svg(*p);
        for (const auto& r : c_.cln.data)
            for (const auto* p : {&r.iconsanpham, &r.iconShop, &r.gd1, &r.gd2, &r.gd3}) svg(*p);
        for (const auto& r : c_.vn.data)
            for (const auto* p : {&r.iconsanpham, &r.iconvatnuoi, &r.iconchuong}) svg(*p);
        for (const auto& r : c_.nm.data) svg(r.iconShop);
        for (const auto& r : c_.vpnm.data)
            for (const auto* p : {&r.iconOpen, &r.iconLock}) svg(*p);
        for (const auto& r : c_.tt.data) svg(r.iconOpen);
        for (const auto& m : c_.ms.data) {
            svg(m.IconNV);
            for (const auto& g : m.slNvNho) svg(g.IconItem);
        }
        for (const auto& l : c_.mangLenCap)
            for (const auto& p : l.spr) svg(p);
        for (const auto& s : c_.supplies) svg(s.spr);
        for (const auto& name : svgs)
            if (!std::filesystem::exists(std::filesystem::path(artDir_) / (name + ".svg")))
                problem("svg:", name, ": no file ", name, ".svg in ", artDir_);
    }

    // Larger than any level in use, yet still an int, so std::min and std::max treat it like an
    // ordinary level.
    static constexpr int kUnreachable = 1 << 30;
    const Catalogues& c_;
    std::string artDir_;
    std::map<int, int> productLevel_;
    std::vector<std::string> problems_;
};

} // namespace

std::vector<std::string> checkContent(const Catalogues& c, const std::string& artDir) {
    // `c` outlives the temporary checker, as the reference it holds requires. An empty `artDir`
    // skips the search for picture files.
    return Checker(c, artDir).run();
}

ContentReport checkContentFolder(const std::string& contentDir) {
    ContentReport r;
    try {
        r.catalogues = loadCatalogues(contentDir);
    } catch (const ContentError& e) {
        // Loading stops at the first error, so this is the only problem in the report. `loaded`
        // keeps its initial value, and nothing further is checked, as there are no complete
        // catalogues to look at.
        r.problems.push_back(e.what());
        return r;
    }
    r.loaded = true;
    // Assigns the list, so it has to come before the notices are read, which append to it.
    r.problems = checkContent(r.catalogues, contentDir + "/art");
    // Notices are read in a block of their own: if they fail to load, the content problems found
    // so far are kept and the failure is added as one more.
    try {
        r.notices = NoticeTexts::load(NoticeTexts::defaultFile(contentDir));
        for (int id : r.notices.missingShown())
            r.problems.push_back("notices: number " + std::to_string(id) + " has no texts");
    } catch (const NoticeTextsError& e) { r.problems.push_back(e.what()); }
    const Catalogues& c = r.catalogues;
    std::ostringstream summary;
    // Built even when there are problems; printContentReport shows it only when the list is empty,
    // so the words "content OK" do not appear beside an error.
    summary << "content OK: " << c.ns.data.size() << " crops, " << c.cln.data.size() << " fruit trees, "
            << c.vn.data.size() << " animals, " << c.nm.data.size() << " factories, " << c.vpnm.data.size()
            << " factory products, " << c.tt.data.size() << " decorations, " << c.ms.data.size()
            << " orders, " << c.dailyQuests.size() << " daily quests, " << r.notices.size() << " notices";
    r.summary.push_back(summary.str());
    return r;
}

// Problems go to `err` and the summary to `out`, so the two can be redirected apart. Returns 0 for
// good content and 1 otherwise, in the manner of a process exit code.
int printContentReport(const ContentReport& report, const std::string& contentDir, std::ostream& out,
                       std::ostream& err) {
    const auto& problems = report.problems;
    for (const auto& p : problems) err << p << "\n";
    if (problems.empty()) {
        for (const auto& line : report.summary) out << line << "\n";
        return 0;
    }
    // The closing count is printed only for content that loaded. After a failed load the single
    // message stands alone, since a count of 1 would suggest that the rest had been checked.
    if (report.loaded)
        err << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in " << contentDir
            << "\n";
    return 1;
}

int runContentCheck(const std::string& contentDir, std::ostream& out, std::ostream& err) {
    return printContentReport(checkContentFolder(contentDir), contentDir, out, err);
}

} // namespace farm
