// The warehouse panel: every good the player holds, five tabs, single sale and sell-all.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"

#include <string>
#include <vector>

namespace farm {

class Engine;
class Image;
class ItemKho;
class Label;
class Manager;
class Slider;

// The warehouse works only on the four stock families of the saved state (keys::warehouseStock):
// harvests add to them, feeding and factories take from them, and this panel sells them for
// coins. It holds one card (ItemKho) per catalogue record of crops, fruit, animal products and
// factory products, made once when the panel is built, and only refreshes counts and visibility
// when it opens. A card whose count is 0 is never shown. The selection (ticks, `mangStt`, the
// sell-all total) lasts while one tab stays selected; nothing of the panel is saved.
//
// Its buttons, tabs and slider call the operations below; the HUD's warehouse button "btnKho"
// calls Open (see wireWarehouseButton).
//
// The panel, under the HUD canvas:
//   "DialogNhaKho"         screen canvas stretched over the screen, a Panel of the panel stack;
//                          always active, its children 0 and 1 are what opening shows
//     0 "Backdrop"         dim backdrop that keeps presses off the farm
//     1 "Frame"            the wooden panel (buildPanelWindow), a column under its ribbon:
//       0 "Header"         0 "Text" the title
//       1 "Tabs"           "tab0" .. "tab4" (all, crops, fruit, animal products, goods); each a
//                          button whose picture is `select` or `unselect`, 0 "Text", 1 "Selected"
//       2 "List"           the scroll list; its "Viewport/Content" is `content`, the cards six to
//                          a row; "Empty" the line an empty tab shows
//       3 "sellAll"        the sell-all button; child 0 "Text" the label with the total
//       4 "btnClose"       closes the panel (on the frame's corner)
//     2 "dialogBan"        the sale panel, hidden until a card's sell button, a SubPanel of the
//                          panel stack (over the warehouse) and shut with it; a dim backdrop
//       0 "Frame"          a column: 0 "icon", 1 "txtName", 2 "txtSL" the quantity, 3 "Amount"
//                          (0 "txtMin", 1 "slider" (Track/Fill, Knob/Picture), 2 "txtMax"),
//                          4 "Price" (0 "Coin", 1 "txtGia" quantity x unit price), 5 "btnBan"
//                          sells, child 0 "Text"; 6 "btnClose" hides the sale panel
//
// The paths below the panel's node the game and its scripts address are paths::warehouse and
// (below "dialogBan") paths::sale; the cards' own are paths::warehouseCard (ItemKho.h).
namespace paths::warehouse {
inline constexpr const char* kFrame = "Frame";
inline constexpr const char* kTabs = "Frame/Tabs";
inline std::string tab(int i) {
    return std::string(kTabs) + "/tab" + std::to_string(i);
}
inline constexpr const char* kList = "Frame/List";
inline constexpr const char* kContent = "Frame/List/Viewport/Content";
inline constexpr const char* kEmpty = "Frame/List/Empty";
inline constexpr const char* kSellAll = "Frame/sellAll";
inline constexpr const char* kSellAllText = "Frame/sellAll/Text";
inline constexpr const char* kClose = "Frame/btnClose";
inline constexpr const char* kSale = "dialogBan";
} // namespace paths::warehouse
namespace paths::sale {
inline constexpr const char* kFrame = "Frame";
inline constexpr const char* kIcon = "Frame/icon";
inline constexpr const char* kName = "Frame/txtName";
inline constexpr const char* kQuantity = "Frame/txtSL";
inline constexpr const char* kSlider = "Frame/Amount/slider";
inline constexpr const char* kMin = "Frame/Amount/txtMin";
inline constexpr const char* kMax = "Frame/Amount/txtMax";
inline constexpr const char* kPrice = "Frame/Price/txtGia";
inline constexpr const char* kSell = "Frame/btnBan";
inline constexpr const char* kClose = "Frame/btnClose";
} // namespace paths::sale

class DialogNhaKho : public Component {
public:
    // The category of a good in the panel's operations; `huy` marks the removal of a tick.
    enum class Loai { nongsan = 0, cayanqua = 1, vatnuoi = 2, spnhamay = 3, huy = 4 };

    static DialogNhaKho* instance;

    static constexpr const char* kName = "DialogNhaKho";
    static constexpr int kTabs = 5;

    explicit DialogNhaKho(Manager& manager);
    ~DialogNhaKho() override;

    // --- fields, in the game's order ---
    Template item;
    NodeRef content;
    std::vector<Ref<Image>> btnKho;
    std::string select = "svg:tab_active", unselect = "svg:tab";
    NodeRef sellAll;
    NodeRef dialogBan;
    Ref<Slider> slider;
    Ref<Label> txtName, txtSL, txtGia, txtMin, txtMax;
    Ref<Image> icon;
    // The line an empty tab shows over its list.
    Ref<Label> emptyText;
    int idKHoCurrent = 0;
    int Stt = 0;
    std::vector<int> mangStt;
    int tongCoin = 0;
    int gia1VP = 0;
    int slBan = 0;
    int idban = 0;
    Loai loaiBan = Loai::nongsan;

    // --- operations ---
    // Makes one card per catalogue record (crops, fruit trees, animals, factory products, in
    // catalogue order), drops the card template and leaves the panel closed. Run once, at creation.
    void sinhItem();
    // The warehouse button. Refused with notice 18 while the tutorial runs.
    void Open();
    void Close();
    // Tab idkho, 0 (all) to 4; clears the selection.
    void chonKho(int idkho);
    // A card's tick changed: adds slCoin to the running total, or takes it off for `huy`.
    void ChonBanNhieu(int id, Loai loai, int slCoin);
    // Sells the whole stock of every ticked card.
    void BanNhieu();
    // Opens the sale panel for good idvp of category loai.
    void MoDialogBan(int idvp, Loai loai);
    void DongDialogBan();
    // The slider's value-changed action.
    void changeValue();
    // Sells `slBan` units of the good in the sale panel.
    void BtnBan();

    // --- the goods, by category and catalogue index (`huy` or a bad index throws) ---
    int recordCount(Loai loai) const;
    std::string tenVP(Loai loai, int id) const;
    std::string iconVP(Loai loai, int id) const;
    int giaBan(Loai loai, int id) const;
    int soLuong(Loai loai, int id) const;
    void setSoLuong(Loai loai, int id, int count);

    // The cards in list order (index = idInContent).
    std::vector<ItemKho*> cards() const;
    // Whether the panel is showing (its children 0 and 1).
    bool isOpen() const;
    Manager& manager() const;

    void awake() override;
    void onDestroy() override;

private:
    void playClick() const;
    void playHarvest() const;
    void starAtPointer() const;
    // Lines the shown cards up again after their visibility changed.
    void relayout();
    // Writes the sale's price and centres it with its coin.
    void showSalePrice(const std::string& text);
    // Children 0 and 1: the backdrop and the panel.
    void setPanelShown(bool on);

    Ref<Manager> manager_;
};

// Builds the warehouse panel "DialogNhaKho" under the HUD canvas `gui`, hidden, with all its
// cards; DialogNhaKho::instance is set. The farm screen's manager must already be in the scene.
Node& buildWarehouse(Engine& engine, Node& gui);
// Makes the HUD's warehouse button open the panel (DialogNhaKho::Open, which refuses during the
// tutorial with notice 18), replacing its previous action. Throws std::invalid_argument when
// the node has no Button.
void wireWarehouseButton(Node& btnKho);

} // namespace farm
