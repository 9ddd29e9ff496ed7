// The shop on the real farm screen: its tab lists, the cards' lock rule and faces, the purchases
// and the tutorial's rules, driven through the operations the buttons call.
#include "core/FarmParts.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "core/Progress.h"
#include "farming/DialogHatGiong.h"
#include "farming/ItemHatGiong.h"
#include "game/FarmScreen.h"
#include "platform/engine/Engine.h"
#include "platform/render/Label.h"
#include "platform/render/PictureLibrary.h"
#include "platform/scene/Scene.h"
#include "platform/store/MemoryStore.h"
#include "shop/DialogShop.h"
#include "shop/ItemNhaMay.h"
#include "shop/ItemNongSan.h"
#include "shop/ItemShopPhanBon.h"
#include "shop/ItemVatNuoi.h"
#include "shop/ShopCard.h"
#include "support/FarmTest.h"
#include "world/DialogMove.h"

#include <gtest/gtest.h>

#include <string>

using namespace farm;
using namespace farm::testing;

namespace {

struct Shop : FarmTest {
    void SetUp() override {
        // The shop comes with the shell, so this has to be set before build().
        screen->addShell = buildShell;
        build();
    }
    // Takes the farm out of the tutorial for tests of ordinary play: the key is removed and the
    // camera lock released. It works on the current manager, so it is needed again after another
    // build().
    void endTutorial() {
        store.remove(keys::huongdan());
        Manager::instance->UnlockCam();
    }
    DialogShop& shop() { return *DialogShop::instance; }
    const Catalogues& cat() const { return screen->catalogues(); }
    // The name must be that of an object carrying a C, since the result is used without a check.
    template <class C> C& card(const std::string& name) { return *obj(name).get<C>(); }
    std::string text(const std::string& path) { return obj(path).get<Label>()->text; }
};

// The rows sit at the edges of the grouping: 999 has no separator and 1000 the first, a minus sign
// does not count as a digit, and the largest int needs three separators. Vietnamese uses a point
// where English uses a comma.
TEST(ShopNumber, GroupsThousandsInThePlayersLanguage) {
    struct Case {
        int value;
        bool vi;
        const char* shown;
    } cases[] = {{0, false, "0"},          {999, false, "999"},        {1000, false, "1,000"},
                 {1500, true, "1.500"},    {-12345, false, "-12,345"}, {2147483647, false, "2,147,483,647"},
                 {100000, true, "100.000"}};
    for (const Case& c : cases) EXPECT_EQ(shopNumber(c.value, c.vi), c.shown) << c.value;
}

TEST_F(Shop, EveryTabHoldsOneCardPerRecordInCatalogueOrder) {
    EXPECT_EQ(shop().cardsOf(DialogShop::kTabNongSan).size(), cat().ns.data.size());
    EXPECT_EQ(shop().cardsOf(DialogShop::kTabCayLauNam).size(), cat().cln.data.size());
    EXPECT_EQ(shop().cardsOf(DialogShop::kTabTrangTri).size(), cat().tt.data.size());
    EXPECT_EQ(shop().cardsOf(DialogShop::kTabPhanBon).size(), cat().supplies.size());
    // The starting factory is never sold.
    const auto factories = shop().cardsOf(DialogShop::kTabNhaMay);
    ASSERT_EQ(factories.size(), cat().nm.data.size() - 1);
    // Card ids stay catalogue indexes: leaving out record 0 makes the first card 1, not a
    // renumbered 0.
    EXPECT_EQ(factories.front()->get<ItemNhaMay>()->id, 1);
    // The add-animal card comes right after animal 1's card.
    const auto animals = shop().cardsOf(DialogShop::kTabVatNuoi);
    ASSERT_EQ(animals.size(), cat().vn.data.size() + 1);
    std::vector<std::pair<int, bool>> order;
    // Animal 1 has two cards with the same id, so the flag is needed to tell them apart; it is
    // true on the add-animal card.
    for (Node* n : animals) order.emplace_back(n->get<ItemVatNuoi>()->id, n->get<ItemVatNuoi>()->isVatNuoi);
    EXPECT_EQ(order[1], (std::pair<int, bool>{1, false}));
    EXPECT_EQ(order[2], (std::pair<int, bool>{1, true}));
    EXPECT_EQ(order[3], (std::pair<int, bool>{2, false}));
    EXPECT_EQ(text("ItemThemVatNuoi/Mua/txtName1"), "Chicken");
    EXPECT_EQ(text("ItemThemVatNuoi/Khoa/txtName2"), "Chicken");
    EXPECT_EQ(text("ItemThemVatNuoi/Mua/btnMua/txtgiamua"), "10");
    EXPECT_FALSE(obj("ItemThemVatNuoi/ThongTin/rowFood").activeSelf());
    // The tutorial's target is the buy button of animal card k.
    EXPECT_EQ(shop().animalBuyButton(0), &obj("ItemVatNuoi0/Mua/btnMua"));
    EXPECT_EQ(shop().animalBuyButton(1), &obj("ItemVatNuoi1/Mua/btnMua"));
}

TEST_F(Shop, TheLockFollowsTheLevelAtEachShowing) {
    endTutorial();
    // The first crop record above level 1, and a player exactly at its level.
    int id = -1;
    // Stops at the first hit. A level above 1 is needed so that one level below it is still a real
    // level.
    for (std::size_t i = 0; i < cat().ns.data.size() && id < 0; ++i)
        if (cat().ns.data[i].capmo > 1) id = static_cast<int>(i);
    ASSERT_GE(id, 0);
    const int capmo = cat().ns.data[static_cast<std::size_t>(id)].capmo;
    auto& c = card<ItemNongSan>("ItemNongSan" + std::to_string(id));
    // One level short keeps the card locked; being exactly at the level is enough to open it.
    store.setInt(keys::level(), capmo - 1);
    shop().Open();
    EXPECT_TRUE(c.locked());
    EXPECT_TRUE(c.lockFace()->activeSelf());
    EXPECT_FALSE(c.buyFace()->activeSelf());
    // The lock face names the level the card needs, not the one the player has.
    EXPECT_EQ(c.txtLevel->text, std::to_string(capmo));
    shop().Close();
    // Reaching the level while the shop is shut unlocks the card at the next showing.
    store.setInt(keys::level(), capmo);
    EXPECT_TRUE(c.lockFace()->activeSelf()) << "nothing changes while it is not shown";
    shop().Open();
    EXPECT_TRUE(c.buyFace()->activeSelf());
    EXPECT_FALSE(c.lockFace()->activeSelf());
    // So does a tab change back to it.
    store.setInt(keys::level(), capmo - 1);
    // Leaving the tab and coming back counts as a showing, so the lowered level locks the card
    // again without the shop being closed.
    shop().chonshop(DialogShop::kTabTrangTri);
    shop().chonshop(DialogShop::kTabNongSan);
    EXPECT_TRUE(c.lockFace()->activeSelf());
}

TEST_F(Shop, TheFactoryPriceGrowsWithEachOfItsKind) {
    endTutorial();
    // High enough to keep the level lock out of the way, so that only the price decides.
    store.setInt(keys::level(), 50);
    auto& c = card<ItemNhaMay>("ItemNhaMay3");
    const int base = cat().nm.data[3].giamua;
    shop().Open();
    shop().chonshop(DialogShop::kTabNhaMay);
    EXPECT_EQ(c.txtgiamua->text, shopNumber(base, false));
    shop().Close();
    // One factory of this kind already owned doubles the price; with none it is the plain
    // catalogue price. The card works it out at the next showing.
    store.setInt(keys::slnhamay(3), 1);
    shop().Open();
    shop().chonshop(DialogShop::kTabNhaMay);
    EXPECT_EQ(c.price(), 2 * base);
    EXPECT_EQ(c.txtgiamua->text, shopNumber(2 * base, false));
    // Short of the grown price, nothing is made.
    store.setInt(keys::coin(), 2 * base - 1);
    c.btnMua();
    // One coin short of the doubled price must leave the scene untouched, although it would have
    // covered the base price.
    EXPECT_EQ(engine.scene().find("nhamay31"), nullptr);
    store.setInt(keys::coin(), 2 * base);
    c.btnMua();
    EXPECT_NE(engine.scene().find("nhamay31"), nullptr);
    EXPECT_FALSE(shop().isOpen());
    // Buying only puts the factory into the scene to be placed, so the purse is still full.
    EXPECT_EQ(store.getInt(keys::coin()), 2 * base) << "charged only when placed";
}

TEST_F(Shop, TheInformationFaceFlipsAndResetsWhenHidden) {
    endTutorial();
    store.setInt(keys::level(), 5);
    auto& c = card<ItemNongSan>("ItemNongSan1");
    shop().Open();
    EXPECT_EQ(text("ItemNongSan1/ThongTin/rowTime/value"), seedGrowthText(cat().ns.data[1].time));
    c.ClickThongTin();
    // Forty frames are enough for the whole flip, which ends with the information face at full
    // width and the buy face off.
    step(40.0 / 60);
    EXPECT_TRUE(c.infoFace()->activeSelf());
    EXPECT_FALSE(c.buyFace()->activeSelf());
    EXPECT_FLOAT_EQ(c.infoFace()->localScale().x, 1.f);
    // Another tab hides it: back to the buy face at once.
    shop().chonshop(DialogShop::kTabCayLauNam);
    EXPECT_FALSE(c.infoFace()->activeSelf());
    EXPECT_TRUE(c.buyFace()->activeSelf());
    // At rest the hidden face is kept at zero width and the shown one at full width. A reset that
    // only swapped the faces would leave the buy face on but squeezed.
    EXPECT_FLOAT_EQ(c.buyFace()->localScale().x, 1.f);
    EXPECT_FLOAT_EQ(c.infoFace()->localScale().x, 0.f);
    // A flip cut short by the shop closing does not finish later.
    shop().chonshop(DialogShop::kTabNongSan);
    c.ClickThongTin();
    // Five frames stop the flip part of the way.
    step(5.0 / 60);
    shop().Close();
    // Long enough for the flip to have finished had it gone on running, so the faces prove that
    // closing the shop ended it.
    step(40.0 / 60);
    EXPECT_FALSE(c.infoFace()->activeSelf());
    EXPECT_TRUE(c.buyFace()->activeSelf());
    EXPECT_FLOAT_EQ(c.buyFace()->localScale().x, 1.f);
}

TEST_F(Shop, TheCropCardSowsOnTheFirstEmptyPlot) {
    endTutorial();
    // Saves a crop with time left on plots 0 to 2, which makes plot 3 the first empty one.
    for (int i = 0; i < 3; ++i) {
        store.setInt(keys::id("odat" + std::to_string(i)), 2);
        store.setInt(keys::time("odat" + std::to_string(i)), 500);
    }
    // The plots are read from the store when the farm is built, so the saved crops need a second
    // build.
    build();
    endTutorial();
    shop().Open();
    card<ItemNongSan>("ItemNongSan0").btnMua();
    EXPECT_FALSE(shop().isOpen());
    // Move 2 is the sowing mode, with crop 0 as the chosen seed.
    EXPECT_EQ(store.getInt(keys::move()), 2);
    EXPECT_EQ(store.getInt(keys::chonhatgiong()), 0);
    EXPECT_EQ(DialogHatGiong::instance->tenOdat, "odat3");
    // The seed icon must lie over the plot. Only x and y are compared, as depth may differ.
    const Vec3 icon = obj("GieoHat").position(), plot = obj("odat3/0").position();
    EXPECT_FLOAT_EQ(icon.x, plot.x);
    EXPECT_FLOAT_EQ(icon.y, plot.y);
}

TEST_F(Shop, TheAddAnimalCardEntersTheAddingModeOutsideTheTutorial) {
    auto& c = card<ItemVatNuoi>("ItemThemVatNuoi");
    store.setInt(keys::huongdan(), 2);
    c.btnMua();
    EXPECT_EQ(store.getInt(keys::move()), 1) << "ignored during the tutorial";
    endTutorial();
    const int coins = store.getInt(keys::coin());
    shop().Open();
    c.btnMua();
    // Move 3 is the mode for adding an animal to a pen; the shop closes to make room for it.
    EXPECT_EQ(store.getInt(keys::move()), 3);
    EXPECT_FALSE(shop().isOpen());
    EXPECT_TRUE(obj("btnTick").activeSelf());
    EXPECT_EQ(store.getInt(keys::coin()), coins) << "the pen charges when the animal goes in";
}

TEST_F(Shop, TheTutorialOpensOnlyAtItsTwoStepsAndSellsOnlyItsAnimal) {
    // At these steps Open() does nothing at all; step 7 below is one where it works.
    for (int stepNo : {1, 3, 8}) {
        store.setInt(keys::huongdan(), stepNo);
        shop().Open();
        EXPECT_FALSE(shop().isOpen()) << "step " << stepNo;
    }
    store.setInt(keys::huongdan(), 7);
    shop().Open();
    ASSERT_TRUE(shop().isOpen());
    EXPECT_EQ(shop().selectedTab(), DialogShop::kTabVatNuoi);
    // The tutorial's pointer hangs on the button the player has to press, that of animal 1.
    EXPECT_EQ(Manager::instance->ob->parent(), shop().animalBuyButton(1));
    // During this step the player can neither change the tab nor close the shop, since the
    // tutorial would be stuck without its buy button.
    shop().chonshop(DialogShop::kTabNongSan);
    EXPECT_EQ(shop().selectedTab(), DialogShop::kTabVatNuoi);
    shop().Close();
    EXPECT_TRUE(shop().isOpen());
    // Step 7 sells animal 1 only.
    card<ItemVatNuoi>("ItemVatNuoi0").btnMua();
    EXPECT_EQ(engine.scene().find("chuong00"), nullptr);
    EXPECT_TRUE(shop().isOpen());
    card<ItemVatNuoi>("ItemVatNuoi1").btnMua();
    EXPECT_NE(engine.scene().find("chuong10"), nullptr);
    EXPECT_FALSE(shop().isOpen());
    // Once the right animal is bought the pointer moves on to the placing controls.
    EXPECT_EQ(Manager::instance->ob->parent(), &obj("DialogMove/0/0"));
}

TEST_F(Shop, ASupplyNeedsItsDiamondsAndCountsFertiliserForOrders) {
    endTutorial();
    std::vector<int> orders;
    // The subscription is tied to this node, which gives the test a way to end it.
    Node& listener = engine.scene().create("OrderListener");
    engine.news().subscribe<progress::OrderReported>(listener, [&](const progress::OrderReported& r) {
        EXPECT_EQ(r.index, 0);
        EXPECT_EQ(r.amount, 1);
        orders.push_back(r.kind);
    });
    shop().Open();
    shop().chonshop(DialogShop::kTabPhanBon);
    // Goes through the catalogue itself, so a supply added later is covered as well.
    for (std::size_t i = 0; i < cat().supplies.size(); ++i) {
        const SupplyCard& s = cat().supplies[i];
        auto& c = card<ItemShopPhanBon>("ItemShopPhanBon" + std::to_string(i));
        SCOPED_TRACE(s.keyPref);
        const int stock = store.getInt(s.keyPref);
        // One diamond short: the stock must stay as it is.
        store.setInt(keys::diamond(), s.kc - 1);
        c.BtnBuy();
        EXPECT_EQ(store.getInt(s.keyPref), stock);
        store.setInt(keys::diamond(), s.kc);
        // Drops what earlier supplies reported, so the list holds this purchase alone.
        orders.clear();
        c.BtnBuy();
        // The purse held exactly the price, so 0 shows that it was charged in full and once.
        EXPECT_EQ(store.getInt(keys::diamond()), 0);
        EXPECT_EQ(store.getInt(s.keyPref), stock + 1);
        // rfind from position 0 tests for a prefix: "slphanbon1" matches, a key that merely
        // contains the word further on does not.
        const bool fertiliser = s.keyPref.rfind("slphanbon", 0) == 0;
        // Fertiliser reports one order and the other supplies none, so an empty list is as much a
        // result as a filled one.
        EXPECT_EQ(orders,
                  fertiliser ? std::vector<int>{ItemShopPhanBon::kOrderFertiliser} : std::vector<int>{});
    }
    // The handler holds a reference to the local orders list, so the listener is destroyed before
    // the list goes out of scope.
    engine.scene().destroy(listener);
}

} // namespace
