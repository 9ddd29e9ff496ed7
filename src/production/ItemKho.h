// One card of the warehouse list: a good's icon, name, count and unit price, its tick and sell button.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace farm {

// The children of a warehouse card the game and its scripts address.
namespace paths::warehouseCard {
inline constexpr const char* kIcon = "icon";
inline constexpr const char* kName = "txtName";
inline constexpr const char* kCount = "txtSL";
inline constexpr const char* kPrice = "Price/txtGia";
inline constexpr const char* kTick = "btnChon";
inline constexpr const char* kTickMark = "btnChon/tick";
inline constexpr const char* kSell = "btnBan";
inline constexpr const char* kSellText = "btnBan/Face/Text";
} // namespace paths::warehouseCard

class Image;
class Label;

// One card per catalogue record, made once by DialogNhaKho::sinhItem from the panel's card
// template and never re-made. The card reads and writes only its good's stock counter; every
// other effect (the running total, the sale panel) goes through DialogNhaKho::instance.
//
// The card (template "ItemKho", named "ItemKho_<category><index>", e.g. "ItemKho_nongsan1") is a
// tile of the warehouse's grid, svg:card drawn 158 x 200 so it keeps its shape:
//   "ItemKho_..."   the card's frame
//     0 "icon"      the good's picture, big in the middle of the picture well (its natural size
//                   enlarged a little; crops scaled 0.7 of that)
//     1 "txtName"   the good's name in the player's language, under the well; long names
//                   shrink, the longest take two lines
//     2 "txtSL"     a dark pill in the well's top-right corner that grows with the number;
//                   child 0 "Text" the count, drawn smaller when it is longer than the pill can grow
//     3 "Price"     at the foot of the well: 0 "Coin" the coin badge, 1 "txtGia" the unit price
//     4 "btnChon"   the tick box, pressed anywhere in an 84-unit square over the well's top-left
//                   corner: 0 "box" the empty box drawn in the corner, 1 "tick" the tick mark,
//                   shown while ticked
//     5 "btnBan"    the sell button, pressed anywhere in the card's bottom 84 units; child 0
//                   "Face" the green strip drawn at the foot, its child "Text"; opens the sale panel
class ItemKho : public Component {
public:
    // The warehouse categories a card can hold: DialogNhaKho::Loai without `huy`.
    enum class Loai { nongsan = 0, cayanqua = 1, vatnuoi = 2, spnhamay = 3 };

    int id = 0;
    Loai loai = Loai::nongsan;
    Ref<Label> txtName, txtSL, txtGia;
    Ref<Image> icon;
    NodeRef tick;
    bool checkTick = false;
    int tongCoin = 0;
    int slvp = 0;
    int idInContent = 0;

    // Fills the card once after it is made: icon, name, count and unit price.
    void setVPNhaMay();
    // Reads the stock: count label, slvp, the stock's value; shown iff the count is above 0;
    // clears checkTick (the tick mark itself stays as it is).
    void checkSL();
    // Clears checkTick and hides the tick mark.
    void LoadLai();
    // The tick box: ticks or unticks the card and tells the panel's running total.
    void selectTick();
    // Empties the good's stock (a sell-all of the ticked cards).
    void LoadBanNhieu();
    // The sell button: opens the panel's sale panel for this good.
    void btnBan();

    // The panel's category of this card's good.
    int category() const { return static_cast<int>(loai); }

    // Builds a card's children (listed above) on `root` and puts the component on it.
    static void build(Node& root);
};

} // namespace farm
