// What the expansion signs may ask for: a factory product that can be made by the sign's level.
#include "core/CatalogueLoader.h"
#include "world/FarmLayout.h"
#include "world/MoRongMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace farm;

namespace {

const std::string kContent = FARM_CONTENT_DIR;

class Signs : public ::testing::Test {
protected:
    Catalogues c = loadCatalogues(kContent);
    FarmLayout L = loadLayout(defaultLayoutFile(kContent));
};

TEST_F(Signs, TheLevelToMakeAProductIsItsFactorysAndItsIngredients) {
    struct Case {
        int product;
        int level;
    };
    // Flour (the starting mill, wheat), bread (the level-2 bakery from flour), caramel custard
    // (the level-5 dairy), pancakes (the level-7 factory), a gift basket (level 26), no product.
    for (const Case& k : std::vector<Case>{{0, 1}, {5, 2}, {14, 5}, {21, 7}, {70, 26}, {71, -1}, {-1, -1}}) {
        SCOPED_TRACE(k.product);
        EXPECT_EQ(levelToMake(c, k.product), k.level);
    }
}

TEST_F(Signs, TheShippedSignsAskForWhatTheirLevelCanMake) {
    EXPECT_EQ(checkExpansionSigns(L, c), std::vector<std::string>{});
    for (const LayoutExpansion& e : L.expansions) EXPECT_LE(levelToMake(c, e.sign.idvp), e.sign.capmo);
}

TEST_F(Signs, ASignAskingForTooMuchIsRefused) {
    L.expansions[3].sign.idvp = 21;
    L.expansions[5].sign.idvp = 71;
    EXPECT_EQ(
        checkExpansionSigns(L, c),
        (std::vector<std::string>{
            "expansion 3 sign: product 21 (Pancakes) can first be made at level 7, above the sign's level 6",
            "expansion 5 sign: product 71 is not in DataVpNhaMay (71 products)"}));
}

} // namespace
