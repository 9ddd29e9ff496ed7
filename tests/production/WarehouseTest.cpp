// The warehouse on the real farm screen: its cards, tabs, single sale with the slider, the ticked
// sell-all and the tutorial's refusal, driven through the pointer router.
#include "core/FarmParts.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "core/NoticeTexts.h"
#include "core/Progress.h"
#include "game/FarmScreen.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Scene.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Slider.h"
#include "production/DialogNhaKho.h"
#include "production/ItemKho.h"
#include "support/FarmTest.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace farm;
using namespace farm::testing;
using Loai = DialogNhaKho::Loai;

namespace {

// Plays the warehouse as a player would: taps go to the screen position of a part, and results are
// read back from the node tree, the store and the dialog's own fields. SetUp builds the farm with
// the tutorial off and the wheat gone. A test then sets its stock, opens the panel and taps tabs,
// tick boxes or sell buttons. Stock is set before open() because opening is what brings the cards
// up to date. The child and path lookups throw on a missing part, so a wrong name fails with a
// message.
struct Warehouse : FarmTest {
    void SetUp() override {
        screen->addShell = buildShell;
        build(); // the farm screen builds the warehouse and wires "btnKho"
        // With this key set to 3 the warehouse refuses to open, so it is removed before any test
        // taps the button.
        store.remove(keys::huongdan());
        // Starts with the camera free, so a lock seen after opening comes from the warehouse.
        Manager::instance->UnlockCam();
        // A clean stock: the new game's one unit of wheat goes.
        store.setInt(keys::slnongsan(1), 0);
    }

    // Dereferences the static instance, so it may be used only after build().
    DialogNhaKho& kho() { return *DialogNhaKho::instance; }
    // Throws with both names instead of returning null, so a missing child ends the test with a
    // readable message rather than a crash.
    Node& child(Node& n, const char* name) {
        Node* c = n.child(std::string_view(name));
        if (!c) throw std::runtime_error("no child " + std::string(name) + " of " + n.name());
        return *c;
    }
    // Card nodes are named by category and record index: card("nongsan2") looks up
    // "ItemKho_nongsan2".
    Node& card(const std::string& name) { return obj("ItemKho_" + name); }
    // Looks at the whole parent chain, so a part that is itself active still counts as hidden
    // while its panel is closed.
    bool shown(Node& n) { return n.activeInHierarchy(); }
    bool shown(const std::string& cardName) { return shown(card(cardName)); }
    int coins() { return store.getInt(keys::coin()); }
    // The node's label, or its first child's (a card's count sits on its pill).
    std::string text(Node& n) {
        if (auto* l = n.get<Label>()) return l->text;
        return n.child(std::size_t{0})->get<Label>()->text;
    }

    // The rectangle is in screen pixels with y growing upwards: y is the lower edge and y + h the
    // upper one. The layout tests below depend on this direction.
    RectF rect(Node& n) { return n.get<UiRect>()->screenRect(engine.camera()); }
    using FarmTest::tap;
    // A tap on a part that must be showing.
    void tap(Node& n) {
        // A failed ASSERT leaves only this helper: the tap is skipped and the calling test carries
        // on, already marked as failed.
        ASSERT_TRUE(shown(n)) << n.debugPath() << " is hidden";
        RectF r = rect(n);
        // Presses the centre, through the position overload that the using line keeps visible
        // beside this one.
        tap(Vec2{r.x + r.w / 2, r.y + r.h / 2});
    }
    // A part of the panel by its child path.
    Node& part(const std::string& path) {
        Node* n = obj(DialogNhaKho::kName).findPath(path);
        if (!n) throw std::runtime_error("no part " + path + " of the warehouse");
        return *n;
    }
    // Tab 0 shows all goods; tabs 1 to 4 show categories 0 to 3, so the tab number is the category
    // plus one.
    void tapTab(int i) { tap(part("Frame/Tabs/tab" + std::to_string(i))); }
    // The tap toggles, so a second call on the same card takes the tick away.
    void tick(const std::string& cardName) { tap(child(card(cardName), "btnChon")); }
    // Opens the sale panel for this card and sells nothing yet; the sale is confirmed by the
    // button of the same name inside saleFrame().
    void sell(const std::string& cardName) { tap(child(card(cardName), "btnBan")); }
    Node& sellAll() { return part("Frame/sellAll"); }
    Node& saleFrame() { return part("dialogBan/Frame"); }
    // Presses the sale panel's slider at `fraction` of its track.
    void slideTo(float fraction) {
        // The sale panel must be open and its slider present, as the looked-up node is used
        // without a check.
        RectF r = rect(*saleFrame().findPath("Amount/slider"));
        tap(Vec2{r.x + r.w * fraction, r.y + r.h / 2});
    }
    // Goes through the HUD button, so the tutorial's refusal applies here as it does for a player.
    void open() { tap(obj("btnKho")); }
    // Returns a set, so comparisons do not depend on the order of the cards.
    std::set<std::string> shownCards() {
        std::set<std::string> out;
        for (ItemKho* c : kho().cards())
            if (c->node().activeInHierarchy()) out.insert(c->node().name());
        return out;
    }
};

// --- the cards -------------------------------------------------------------------------------------

TEST_F(Warehouse, MakesOneCardPerRecordOfEachCategoryInCatalogueOrder) {
    const Manager& m = *Manager::instance;
    // The four catalogues stand in the order of the category numbers 0 to 3, which the loop below
    // relies on.
    const std::size_t n[4] = {m.ns.data.size(), m.cln.data.size(), m.vn.data.size(), m.vpnm.data.size()};
    const std::vector<ItemKho*> cards = kho().cards();
    // Must stop the test on a mismatch, because the loop indexes cards by these sizes.
    ASSERT_EQ(cards.size(), n[0] + n[1] + n[2] + n[3]);
    EXPECT_EQ(kho().Stt, static_cast<int>(cards.size()));
    EXPECT_EQ(kho().mangStt.size(), cards.size());
    EXPECT_FALSE(kho().item) << "the card template is dropped once the cards exist";
    // p runs on across the categories while i starts again in each. The first card of category 1
    // therefore has id 0 but idInContent n[0].
    std::size_t p = 0;
    for (int loai = 0; loai < 4; ++loai)
        for (std::size_t i = 0; i < n[loai]; ++i, ++p) {
            ItemKho& c = *cards[p];
            EXPECT_EQ(c.category(), loai) << c.node().name();
            EXPECT_EQ(c.id, static_cast<int>(i)) << c.node().name();
            EXPECT_EQ(c.idInContent, static_cast<int>(p)) << c.node().name();
        }
    EXPECT_FALSE(kho().isOpen());
}

// One sample card for each category; the name, the category and the id must point to the same
// record.
struct CardCase {
    const char* card;
    Loai loai;
    int id;
    float iconScale;
};

TEST_F(Warehouse, CardShowsNamePriceIconAndCountOfItsGood) {
    const Manager& m = *Manager::instance;
    const CardCase cases[] = {{"nongsan2", Loai::nongsan, 2, 0.7f},
                              {"cayanqua1", Loai::cayanqua, 1, 1.f},
                              {"vatnuoi2", Loai::vatnuoi, 2, 1.f},
                              {"spnhamay3", Loai::spnhamay, 3, 1.f}};
    // The categories keep their display name and icon in different fields, so the expected values
    // are listed by hand in the order of the cases.
    const std::string names[] = {m.ns.data[2].nameENG, m.cln.data[1].NameENGSP, m.vn.data[2].NameENGSP,
                                 m.vpnm.data[3].name};
    const std::string icons[] = {m.ns.data[2].iconsanpham, m.cln.data[1].iconsanpham,
                                 m.vn.data[2].iconsanpham, m.vpnm.data[3].iconOpen};
    const int prices[] = {m.ns.data[2].giaban, m.cln.data[1].giaban, m.vn.data[2].giaban,
                          m.vpnm.data[3].giaban};
    // Stocks of 4, 5, 6 and 7 differ from card to card, so a count shown on the wrong card is
    // noticed.
    for (int k = 0; k < 4; ++k) kho().setSoLuong(cases[k].loai, cases[k].id, 4 + k);
    open();
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(cases[k].card);
        Node& c = card(cases[k].card);
        EXPECT_TRUE(shown(c));
        EXPECT_EQ(text(child(c, "txtName")), names[k]);
        EXPECT_EQ(text(child(c, "txtSL")), std::to_string(4 + k));
        EXPECT_EQ(text(child(child(c, "Price"), "txtGia")), std::to_string(prices[k]));
        EXPECT_EQ(child(c, "icon").get<Image>()->picture, icons[k]);
        EXPECT_FLOAT_EQ(child(c, "icon").localScale().x, cases[k].iconScale);
        // A card's tongCoin is the worth of its whole stock, for instance 4 pieces at 5 coins make
        // 20. The dialog's field of the same name adds up the ticked cards.
        EXPECT_EQ(c.get<ItemKho>()->tongCoin, prices[k] * (4 + k));
    }
}

// A player's view of the grid: six cards to a row, two whole rows above the sell-all button, which
// stands under the list, and the rows after them scrolled into view.
TEST_F(Warehouse, CardsStandSixToARowWithTwoWholeRowsInView) {
    // Fourteen goods fill two rows and put two cards in a third. The stock starts at 1 because a
    // good with none has no visible card.
    for (int i = 0; i < 14; ++i) kho().setSoLuong(Loai::nongsan, i, 1 + i);
    open();
    // The sell-all button appears only once something is ticked, and its position is measured
    // below.
    tick("nongsan0");
    ASSERT_TRUE(shown(sellAll()));
    std::vector<RectF> r;
    for (int i = 0; i < 14; ++i) r.push_back(rect(card("nongsan" + std::to_string(i))));
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE("card " + std::to_string(i));
        // Integer division finds the first card of the row and the remainder the head of the
        // column: card 8 is compared with card 6 for its top and with card 2 for its left edge.
        EXPECT_FLOAT_EQ(r[i].y, r[(i / 6) * 6].y) << "a row shares its top";
        EXPECT_FLOAT_EQ(r[i].x, r[i % 6].x) << "a column shares its left edge";
        // The first card of a row is skipped, since the card before it ends the row above.
        if (i % 6) { EXPECT_GT(r[i].x, r[i - 1].x + r[i - 1].w) << "cards of a row do not touch"; }
        EXPECT_NEAR(r[i].w / r[i].h, 150.f / 190.f, 0.005f) << "the card art keeps its shape";
    }
    EXPECT_LT(r[6].y + r[6].h, r[0].y) << "the second row lies below the first";
    const RectF view = rect(part("Frame/List/Viewport"));
    const RectF button = rect(sellAll());
    EXPECT_LE(r[0].y + r[0].h, view.y + view.h);
    EXPECT_GE(r[6].y, view.y - 0.01f) << "the second row is whole in view";
    EXPECT_LE(button.y + button.h, view.y + 0.01f) << "the sell-all button stands under the list";
    // Only the lower edge has to be past the viewport's, so a strip of the third row may still
    // show.
    EXPECT_LT(r[12].y, view.y) << "the third row is out of view";

    auto& list = *part("Frame/List").get<ScrollList>();
    list.setContentOffset(list.maxOffset());
    // The rectangle is measured again, because r holds the positions from before the scroll.
    EXPECT_GE(rect(card("nongsan12")).y, view.y - 0.01f) << "the last row scrolls into view";
}

// The parts of a card where a player looks for them: the tick box and the count in the top
// corners of the picture, the price at its foot, the name under it and the sell button at the
// bottom, none drawn on top of another and all inside the card. The tick box and the sell button
// are pressed anywhere in a fingertip's square, which never overlap.
TEST_F(Warehouse, CardPartsSitInTheirPlacesWithoutOverlapping) {
    kho().setSoLuong(Loai::spnhamay, 15, 1234); // the longest name, and a four-digit count
    kho().setSoLuong(Loai::nongsan, 2, 999999); // the longest count a player meets
    open();
    for (const char* name : {"spnhamay15", "nongsan2"}) {
        SCOPED_TRACE(name);
        Node& c = card(name);
        const RectF cr = rect(c);
        // The art's picture well, x 14..136 and y 14..120 of its 150 x 190 (y down).
        const float k = cr.h / 190;
        // k is the number of screen pixels to one unit of the art. The art measures y downwards
        // and the screen upwards, so the well's lower edge is the card's top minus 120 units. Its
        // size is 136 - 14 = 122 by 120 - 14 = 106 units.
        const RectF well{cr.x + 14 * k, cr.y + cr.h - 120 * k, 122 * k, 106 * k};
        // The hundredth of a pixel absorbs float rounding where two edges coincide.
        auto inside = [](const RectF& in, const RectF& out) {
            return in.x >= out.x - 0.01f && in.y >= out.y - 0.01f && in.x + in.w <= out.x + out.w + 0.01f &&
                   in.y + in.h <= out.y + out.h + 0.01f;
        };
        // Being clear of each other on one side is enough, and rectangles that share an edge count
        // as apart.
        auto apart = [](const RectF& a, const RectF& b) {
            return a.x + a.w <= b.x + 0.01f || b.x + b.w <= a.x + 0.01f || a.y + a.h <= b.y + 0.01f ||
                   b.y + b.h <= a.y + 0.01f;
        };
        Node& tickBox = child(c, "btnChon");
        // The drawn box is a child of btnChon, whose own rectangle is the larger area that takes
        // the touch. The sell button and its Face are split in the same way.
        const RectF tick = rect(child(tickBox, "box")), count = rect(child(c, "txtSL"));
        const RectF price = rect(child(c, "Price")), nameBox = rect(child(c, "txtName"));
        const RectF sell = rect(child(child(c, "btnBan"), "Face"));
        EXPECT_TRUE(inside(tick, well));
        EXPECT_TRUE(inside(count, well));
        EXPECT_TRUE(inside(rect(child(child(c, "txtSL"), "Text")), count)) << "the count stays on its pill";
        EXPECT_TRUE(inside(price, well));
        EXPECT_TRUE(inside(rect(child(child(c, "Price"), "txtGia")), price));
        EXPECT_LT(tick.x + tick.w / 2, well.x + well.w / 2) << "the tick box is on the left";
        EXPECT_GT(count.x + count.w / 2, well.x + well.w / 2) << "the count is on the right";
        // With y upwards, a lower edge above the price's upper edge means the two cannot overlap.
        EXPECT_GT(tick.y, price.y + price.h) << "the tick box is at the top";
        EXPECT_GT(count.y, price.y + price.h) << "the count is at the top";
        EXPECT_TRUE(apart(tick, count));
        EXPECT_LE(nameBox.y + nameBox.h, well.y + 0.01f) << "the name is under the picture";
        // Together with the check before it this gives the order picture, name, button from top to
        // bottom, with no overlap.
        EXPECT_LE(sell.y + sell.h, nameBox.y + 0.01f) << "the sell button is under the name";
        EXPECT_TRUE(inside(nameBox, cr));
        EXPECT_TRUE(inside(sell, cr));
        // What a finger presses.
        const RectF tickTouch = rect(tickBox), sellTouch = rect(child(c, "btnBan"));
        // k * 190 is the card's height in pixels and stands for 200 reference units. A card 100
        // pixels high therefore needs a touch area of 42 pixels.
        const float touch = 84 * k * 190 / 200; // 84 reference units, in this screen's pixels
        EXPECT_GE(tickTouch.w, touch - 0.01f);
        EXPECT_GE(tickTouch.h, touch - 0.01f);
        EXPECT_GE(sellTouch.h, touch - 0.01f);
        EXPECT_TRUE(inside(tick, tickTouch));
        EXPECT_TRUE(inside(sell, sellTouch));
        EXPECT_TRUE(apart(tickTouch, sellTouch));
        // The good's picture is centred in the well.
        const RectF icon = rect(child(c, "icon"));
        // The centre is checked across only, to within a pixel; for the height it is enough that
        // the icon lies inside the well.
        EXPECT_NEAR(icon.x + icon.w / 2, well.x + well.w / 2, 1);
        EXPECT_TRUE(inside(icon, well));
    }
    // The count's pill grows with the number.
    EXPECT_GT(rect(child(card("nongsan2"), "txtSL")).w, rect(child(card("spnhamay15"), "txtSL")).w);
}

// With nothing to show, the list says so: the whole warehouse, or one kind of goods.
TEST_F(Warehouse, AnEmptyTabSaysSo) {
    open();
    // The reference is used again after the panel is closed and reopened, so this node has to
    // outlive both.
    Node& empty = part("Frame/List/Empty");
    EXPECT_TRUE(shown(empty));
    EXPECT_EQ(text(empty), "The warehouse is empty");
    // The stock changes while the panel is closed, and the second open() then has to clear the
    // message.
    tap(part("Frame/btnClose"));
    kho().setSoLuong(Loai::cayanqua, 0, 2);
    open();
    EXPECT_FALSE(shown(empty));
    // Tab 2 holds the cayanqua good stocked above, while tab 1 has nothing of its own although the
    // warehouse is not empty.
    tapTab(2);
    EXPECT_FALSE(shown(empty)) << "a tab with goods shows them";
    tapTab(1);
    EXPECT_TRUE(shown(empty));
    EXPECT_EQ(text(empty), "Nothing of this kind yet");
    tapTab(0);
    EXPECT_FALSE(shown(empty));
}

TEST_F(Warehouse, TabsShowOnlyTheirCategoryAndNeverAnEmptyGood) {
    // One good in each category, so a tab that lets a wrong category through shows an extra name.
    kho().setSoLuong(Loai::nongsan, 0, 3);
    kho().setSoLuong(Loai::cayanqua, 0, 2);
    kho().setSoLuong(Loai::vatnuoi, 1, 1);
    kho().setSoLuong(Loai::spnhamay, 5, 6);
    open();
    ASSERT_TRUE(kho().isOpen());
    using S = std::set<std::string>;
    const S all = {"ItemKho_nongsan0", "ItemKho_cayanqua0", "ItemKho_vatnuoi1", "ItemKho_spnhamay5"};
    EXPECT_EQ(shownCards(), all);
    const S perTab[5] = {
        all, {"ItemKho_nongsan0"}, {"ItemKho_cayanqua0"}, {"ItemKho_vatnuoi1"}, {"ItemKho_spnhamay5"}};
    // Tab 0 comes last, so returning to all goods from a filtered tab is covered as well as the
    // first view.
    for (int tab : {1, 2, 3, 4, 0}) {
        tapTab(tab);
        EXPECT_EQ(kho().idKHoCurrent, tab);
        EXPECT_EQ(shownCards(), perTab[tab]) << "tab " << tab;
        for (int i = 0; i < DialogNhaKho::kTabs; ++i)
            EXPECT_EQ(kho().btnKho[i]->picture, i == tab ? kho().select : kho().unselect);
    }
}

// --- the single sale -------------------------------------------------------------------------------

TEST_F(Warehouse, SliderSaleCreditsQuantityTimesPriceAndLowersTheStock) {
    const int price = Manager::instance->ns.data[0].giaban; // the clover, 5 coins
    kho().setSoLuong(Loai::nongsan, 0, 10);
    // A good of another category, hidden on tab 1; seeing it after the sale proves that the view
    // went back to all goods.
    kho().setSoLuong(Loai::cayanqua, 0, 2);
    open();
    tapTab(1);
    sell("nongsan0");
    ASSERT_TRUE(shown(saleFrame()));
    EXPECT_EQ(text(*saleFrame().findPath("Amount/txtMax")), "10");
    EXPECT_EQ(text(child(saleFrame(), "txtSL")), "1");
    EXPECT_EQ(kho().slBan, 1);
    // 0.3 of a stock of 10 is 3, and the panel's price must follow as three times the unit price.
    slideTo(0.3f);
    EXPECT_EQ(kho().slBan, 3);
    EXPECT_EQ(text(child(saleFrame(), "txtSL")), "3");
    EXPECT_EQ(text(child(child(saleFrame(), "Price"), "txtGia")), std::to_string(3 * price));

    const int before = coins();
    // Drops the reports made so far, so the list holds only what this sale adds.
    quests.clear();
    tap(child(saleFrame(), "btnBan"));
    EXPECT_EQ(coins(), before + 3 * price);
    // 10 in stock less 3 sold leaves 7, read from the store and not only from the card.
    EXPECT_EQ(store.getInt(keys::slnongsan(0)), 7);
    EXPECT_EQ(quests, (std::vector<std::tuple<int, int>>{{progress::quest::EarnCoins, 3 * price}}));
    EXPECT_FALSE(shown(part("dialogBan")));
    EXPECT_EQ(kho().idKHoCurrent, 0) << "a single sale returns to the tab \"all\"";
    EXPECT_TRUE(shown("cayanqua0"));
    EXPECT_EQ(text(child(card("nongsan0"), "txtSL")), "7");
    EXPECT_NE(engine.scene().find("pick"), nullptr) << "a star burst at the pointer";
}

TEST_F(Warehouse, SellingTheWholeStockHidesTheCardAndReopeningStartsAtOne) {
    kho().setSoLuong(Loai::vatnuoi, 1, 4);
    // A second good with a larger stock shows whether the sale panel starts afresh for the next
    // card.
    kho().setSoLuong(Loai::vatnuoi, 2, 9);
    open();
    sell("vatnuoi1");
    // 0.999 of 4 is 3.996, which has to land on the full stock of 4. The tap stays just inside the
    // right end of the track.
    slideTo(0.999f);
    EXPECT_EQ(kho().slBan, 4);
    tap(child(saleFrame(), "btnBan"));
    EXPECT_EQ(store.getInt(keys::slspvatnuoi(1)), 0);
    EXPECT_FALSE(shown("vatnuoi1"));
    sell("vatnuoi2");
    EXPECT_EQ(kho().slBan, 1) << "the quantity does not carry over from the last sale";
    EXPECT_EQ(text(*saleFrame().findPath("Amount/txtMax")), "9");
}

TEST_F(Warehouse, NothingIsSoldOfAGoodWithoutStock) {
    open();
    // Called directly, because a good without stock has no visible card to tap.
    kho().MoDialogBan(3, Loai::cayanqua);
    EXPECT_EQ(kho().slBan, 0) << "the slider cannot go past an empty stock";
    const int before = coins();
    quests.clear();
    // With a quantity of 0 the sale has to leave coins, stock and quests as they were, not push
    // the stock below zero.
    kho().BtnBan();
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(store.getInt(keys::slquacaylaunam(3)), 0);
    EXPECT_TRUE(quests.empty()) << "earning nothing is no quest progress";
    EXPECT_TRUE(shownCards().empty());
}

TEST_F(Warehouse, ClosingTheSalePanelSellsNothing) {
    kho().setSoLuong(Loai::nongsan, 2, 5);
    open();
    sell("nongsan2");
    const int before = coins();
    // This is the sale panel's own close button; the warehouse behind it has another of the same
    // name.
    tap(child(saleFrame(), "btnClose"));
    EXPECT_FALSE(shown(part("dialogBan")));
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(store.getInt(keys::slnongsan(2)), 5);
}

// --- ticks and the sell-all ------------------------------------------------------------------------

TEST_F(Warehouse, TicksBuildTheTotalAndSellAllEmptiesTheTickedGoods) {
    const Manager& m = *Manager::instance;
    // Stock values 40 and 25 from the catalogue's prices.
    const int applePrice = m.cln.data[0].giaban, cloverPrice = m.ns.data[0].giaban;
    // The stocks below come from integer division, so the prices must divide evenly. At 5 coins,
    // 25 gives 5 pieces worth 25; at 6 it would give 4 worth 24 and the total of 65 would fail.
    ASSERT_EQ(40 % applePrice, 0);
    ASSERT_EQ(25 % cloverPrice, 0);
    kho().setSoLuong(Loai::cayanqua, 0, 40 / applePrice);
    kho().setSoLuong(Loai::nongsan, 0, 25 / cloverPrice);
    // Left unticked, to show that the sale touches only the ticked goods.
    kho().setSoLuong(Loai::vatnuoi, 2, 3);
    open();
    EXPECT_FALSE(shown(sellAll()));
    tick("cayanqua0");
    tick("nongsan0");
    EXPECT_TRUE(shown(child(child(card("nongsan0"), "btnChon"), "tick")));
    ASSERT_TRUE(shown(sellAll()));
    // 40 + 25, each ticked card adding the worth of its whole stock.
    EXPECT_EQ(kho().tongCoin, 65);
    EXPECT_EQ(text(*sellAll().child(std::size_t{0})), "Sell all for 65 coin");

    const int before = coins();
    quests.clear();
    tap(sellAll());
    EXPECT_EQ(coins(), before + 65);
    // The sale reports its earnings once for the total, not once for each good.
    EXPECT_EQ(quests, (std::vector<std::tuple<int, int>>{{progress::quest::EarnCoins, 65}}));
    EXPECT_EQ(store.getInt(keys::slquacaylaunam(0)), 0);
    EXPECT_EQ(store.getInt(keys::slnongsan(0)), 0);
    EXPECT_EQ(store.getInt(keys::slspvatnuoi(2)), 3) << "an unticked good is kept";
    EXPECT_EQ(shownCards(), std::set<std::string>{"ItemKho_vatnuoi2"});
    EXPECT_FALSE(shown(sellAll()));
    // mangStt has one entry for each card, and 0 means not ticked. An entry left over would
    // outlive the goods it stood for.
    for (int s : kho().mangStt) ASSERT_EQ(s, 0);
}

TEST_F(Warehouse, SellAllKeepsTheCurrentTab) {
    kho().setSoLuong(Loai::spnhamay, 0, 2);
    kho().setSoLuong(Loai::spnhamay, 1, 1);
    // In stock but of another category, so it would appear if the view fell back to tab 0 as it
    // does after a single sale.
    kho().setSoLuong(Loai::nongsan, 3, 1);
    open();
    tapTab(4);
    tick("spnhamay0");
    tap(sellAll());
    EXPECT_EQ(kho().idKHoCurrent, 4);
    EXPECT_EQ(shownCards(), std::set<std::string>{"ItemKho_spnhamay1"});
}

TEST_F(Warehouse, UntickingBringsTheTotalBackAndHidesSellAll) {
    kho().setSoLuong(Loai::nongsan, 1, 2);
    open();
    tick("nongsan1");
    EXPECT_TRUE(shown(sellAll()));
    tick("nongsan1");
    EXPECT_EQ(kho().tongCoin, 0);
    EXPECT_FALSE(shown(sellAll()));
    EXPECT_FALSE(shown(child(child(card("nongsan1"), "btnChon"), "tick")));
    // mangStt is indexed by the card's place in the whole grid, not by its id within the category.
    EXPECT_EQ(kho().mangStt[static_cast<std::size_t>(card("nongsan1").get<ItemKho>()->idInContent)], 0);
}

TEST_F(Warehouse, TickingAGoodWorthNothingLeavesSellAllHidden) {
    // A card refreshed before its stock arrived is still worth 0 when ticked.
    kho().setSoLuong(Loai::nongsan, 1, 2);
    open();
    ItemKho& c = *card("nongsan1").get<ItemKho>();
    // Set after open(), which would otherwise work out the worth again from the stock of 2.
    c.tongCoin = 0;
    c.selectTick();
    EXPECT_EQ(kho().tongCoin, 0);
    // The button goes by the total and not by the number of ticks, so a tick worth 0 does not
    // bring it up.
    EXPECT_FALSE(shown(sellAll()));
}

TEST_F(Warehouse, ChangingTabClearsTheTicksAndStartsANewTotal) {
    const Manager& m = *Manager::instance;
    kho().setSoLuong(Loai::nongsan, 0, 2);
    kho().setSoLuong(Loai::nongsan, 1, 1);
    kho().setSoLuong(Loai::cayanqua, 0, 1);
    open();
    tick("nongsan0");
    // This card is not shown on tab 1, yet its tick has to go too, or the next sell-all would
    // include a good the player cannot see.
    tick("cayanqua0");
    tapTab(1);
    EXPECT_FALSE(shown(sellAll()));
    for (int s : kho().mangStt) ASSERT_EQ(s, 0);
    EXPECT_FALSE(shown(child(child(card("nongsan0"), "btnChon"), "tick")));
    tick("nongsan1");
    // One piece of nongsan1 and nothing else; a total that was not reset would still hold the two
    // goods ticked earlier.
    EXPECT_EQ(kho().tongCoin, m.ns.data[1].giaban);
    EXPECT_EQ(text(*sellAll().child(std::size_t{0})),
              "Sell all for " + std::to_string(m.ns.data[1].giaban) + " coin");
}

// --- opening and closing ---------------------------------------------------------------------------

TEST_F(Warehouse, RefusedDuringTheTutorialWithNotice18) {
    store.setInt(keys::huongdan(), 3);
    // Counted beforehand, so the check is for exactly one new notice whatever building the farm
    // has shown.
    const std::size_t notices = screen->shownNotices().size();
    open();
    EXPECT_FALSE(kho().isOpen());
    // Stops the test if the notice is missing, since back() on an empty list is undefined.
    ASSERT_EQ(screen->shownNotices().size(), notices + 1);
    EXPECT_EQ(screen->shownNotices().back(), notice::NotDuringTutorial);
}

TEST_F(Warehouse, OpeningLocksTheCameraAndClosingHandsItBack) {
    open();
    EXPECT_TRUE(kho().isOpen());
    EXPECT_TRUE(engine.camera()->locked);
    tap(part("Frame/btnClose"));
    EXPECT_FALSE(kho().isOpen());
    EXPECT_FALSE(engine.camera()->locked);
    EXPECT_TRUE(screen->shownNotices().empty());
}

TEST_F(Warehouse, OpeningShowsHarvestsThatArrivedWhileClosed) {
    open();
    EXPECT_TRUE(shownCards().empty());
    // The stock is added after closing, so the second open() has to read it anew.
    kho().Close();
    kho().setSoLuong(Loai::nongsan, 4, 2);
    open();
    EXPECT_EQ(shownCards(), std::set<std::string>{"ItemKho_nongsan4"});
}

TEST_F(Warehouse, BadGoodsAreRefusedByName) {
    // huy is a value of the enum but has no goods to price.
    EXPECT_THROW(kho().giaBan(Loai::huy, 0), std::invalid_argument);
    try {
        // A valid good comes first and must not throw; the error has to come from the next line,
        // whose record number is checked in the message.
        kho().soLuong(Loai::nongsan, 0);
        kho().giaBan(Loai::nongsan, 999);
        FAIL() << "no error for a record past the catalogue";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("nongsan record 999"), std::string::npos) << e.what();
    }
    Node& plain = engine.scene().create("plain");
    // A bare node has nothing to wire a press to, so it is refused instead of being left silently
    // dead.
    EXPECT_THROW(wireWarehouseButton(plain), std::invalid_argument);
}

} // namespace
