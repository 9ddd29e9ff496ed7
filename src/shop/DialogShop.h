// The shop window: six tabs of cards, the player's coins and diamonds, opening and closing.
#pragma once

#include "core/Catalogues.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"

#include <array>
#include <string>
#include <vector>

namespace farm {

class Engine;
class Image;
class Label;
class Manager;
class ShopCard;

// One instance, on the screen canvas "DialogShop" under the HUD. The shop only shows and hides,
// switches tabs and shows the money; the cards (ShopCard.h, Item*.h) do the buying.
// Other parts open it with Open() and then chonshop(tab): tab 1 fruit trees, 2 animals, 3
// factories, 5 supplies; 0 crops (the tab it opens on) and 4 decorations. While the tutorial runs
// it opens only at steps 2 and 7, on the animal tab, and its close button does nothing.
//
//   "DialogShop"            screen canvas over the screen, a Panel of the panel stack
//     0 "Backdrop"          dim backdrop that keeps presses off the farm
//     1 "Frame"             the window (buildPanelWindow), a column under its ribbon
//       0 "Header"          0 "Text" the title
//       1 "Money"           a row beside the ribbon: 0 "Coin" (0 "Icon", 1 "Text" = txtCoin),
//                           1 "Diamond" (0 "Icon", 1 "Text")
//       2 "Tabs"            "tab0" .. "tab5", buttons whose picture is `select` or `unselect`;
//                           0 "Icon", 1 "Selected" the raised marker of the chosen tab, 2 "Text"
//       3 "List0" .. 8 "List5"   the tab lists, each in the one place under the tabs (ScrollList;
//                           "Viewport/Content" holds the cards, five to a row)
//       9 "btnClose"        on the frame's corner
// The paths below "DialogShop" the game and its scripts address are paths::shop.
namespace paths::shop {
inline constexpr const char* kFrame = "Frame";
inline constexpr const char* kCoins = "Frame/Money/Coin/Text";
inline constexpr const char* kDiamonds = "Frame/Money/Diamond/Text";
inline constexpr const char* kClose = "Frame/btnClose";
inline constexpr const char* kTabSelected = "Selected";
inline std::string tab(int t) {
    return "Frame/Tabs/tab" + std::to_string(t);
}
inline std::string list(int t) {
    return "Frame/List" + std::to_string(t);
}
// Below a card of tab t's list, `part` (a face by index or name, then its children).
inline std::string card(int t, const std::string& cardName, const char* part) {
    return list(t) + "/Viewport/Content/" + cardName + "/" + part;
}
// The buy button of card k of the animal list (by position): the tutorial's target.
inline std::string animalBuy(int k) {
    return list(2) + "/Viewport/Content/" + std::to_string(k) + "/Mua/btnMua";
}
} // namespace paths::shop

class DialogShop : public Component {
public:
    static DialogShop* instance;
    static constexpr const char* kName = "DialogShop";
    static constexpr int kTabs = 6;
    static constexpr int kTabNongSan = 0, kTabCayLauNam = 1, kTabVatNuoi = 2, kTabNhaMay = 3,
                         kTabTrangTri = 4, kTabPhanBon = 5;

    DialogShop(Engine& engine, Manager& manager);
    ~DialogShop() override;

    // --- fields, in the game's order ---
    std::array<NodeRef, kTabs> mangButton;
    std::array<NodeRef, kTabs> mangScroll;
    std::string select = "svg:tab_active", unselect = "svg:tab";
    Ref<Label> txtCoin, txtDiamond;

    // --- operations ---
    void Open();
    void chonshop(int idshop);
    void Close();
    // Hides the window but leaves the camera locked: the tutorial's purchases.
    void CloseKhiHD();
    void CapNhatCoin();

    bool isOpen() const;
    // The tab shown, or -1 before the first opening.
    int selectedTab() const { return selected_; }
    // The cards of tab t in list order.
    std::vector<Node*> cardsOf(int tab) const;
    // The buy button of card k of the animal list: the tutorial's target.
    Node* animalBuyButton(int k) const;
    Manager& manager() const;

    void awake() override { instance = this; }
    void onDestroy() override;

private:
    void setShown(bool on);
    void selectTab(int t);

    Engine& engine_;
    Ref<Manager> manager_;
    int selected_ = -1;
};

// A tab's list builder, on the tab's list: makes one card per catalogue record under `content`
// from the card template `item`, sets each card's id, then drops the template.
class ShopList : public Component {
public:
    Template item;
    NodeRef content;
    // Makes the cards; runs once, when the shop is built.
    virtual void sinh(Engine& engine) = 0;

protected:
    ShopCard& card(Engine& engine, const std::string& name, int id);
};
class ShopNongSan : public ShopList {
public:
    void sinh(Engine& engine) override;
};
class ShopCayLauNam : public ShopList {
public:
    void sinh(Engine& engine) override;
};
// The animals, and right after animal 1's card the add-animal card (id 1, isVatNuoi).
class ShopVatNuoi : public ShopList {
public:
    void sinh(Engine& engine) override;
};
// Factories 1 to n - 1: record 0 (the starting factory) is never sold.
class ShopNhaMay : public ShopList {
public:
    void sinh(Engine& engine) override;
};
class ShopTrangTri : public ShopList {
public:
    void sinh(Engine& engine) override;
};
// The supplies: one ItemShopPhanBon per card of the content's supply list.
class ShopPhanBon : public ShopList {
public:
    explicit ShopPhanBon(std::vector<SupplyCard> supplies) : supplies_(std::move(supplies)) {}
    void sinh(Engine& engine) override;

private:
    std::vector<SupplyCard> supplies_;
};

// Builds the shop "DialogShop" under the HUD canvas `gui`, closed, with every card; sets
// DialogShop::instance, makes "btnShop" open it, and sends the plots' and tools' out-of-supply
// calls to its supplies tab. The farm's manager must be in the scene already.
Node& buildShop(Engine& engine, Node& gui, const std::vector<SupplyCard>& supplies);

} // namespace farm
