// The order board's factory hint: which factory object makes each product.
#include "core/CatalogueLoader.h"
#include "orders/DialogMission.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace farm;

namespace {

// Looks each product up in the loaded c.nm and expects the object name of the factory that makes
// it. Several pairs mark where one factory's products end and the next one's begin: 4 still gives
// NhaMayBot, 5 gives nhamay10. Products 71 and -1 have no factory and give an empty name.
TEST(OrderBoard, AFactoryHintGoesToTheFirstFactoryOfTheProductsType) {
    const Catalogues c = loadCatalogues(FARM_CONTENT_DIR);
    struct Case {
        int product;
        const char* factory;
    };
    const std::vector<Case> cases = {
        {0, "NhaMayBot"},  {4, "NhaMayBot"},  {5, "nhamay10"},   {9, "nhamay10"},   {10, "nhamay20"},
        {12, "nhamay20"},  {15, "nhamay20"},  {16, "nhamay30"},  {23, "nhamay30"},  {24, "nhamay40"},
        {28, "nhamay50"},  {33, "nhamay60"},  {39, "nhamay70"},  {44, "nhamay80"},  {51, "nhamay90"},
        {57, "nhamay100"}, {61, "nhamay110"}, {64, "nhamay120"}, {70, "nhamay130"}, {71, ""},
        {-1, ""},
    };
    for (const Case& k : cases) EXPECT_EQ(factoryForProduct(c.nm, k.product), k.factory) << k.product;
}

} // namespace
