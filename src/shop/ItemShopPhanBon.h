// A card of the shop's supplies tab: one fertiliser or water, sold for diamonds one unit at a time.
#pragma once

#include "core/ProgressKinds.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

#include <string>

namespace farm {

class Engine;
class Image;
class Label;

// The card knows the stock key it adds to (`keyPref`), its price in diamonds (`kc`) and its texts,
// all from the content's supply list. A purchase takes the diamonds, adds one unit, refreshes the
// shop's money and the HUD's supply indicator, pops the supply's picture up over the card for a
// second and, for the two fertilisers, counts for the order board (kind 10, item 0).
//   "ItemShopPhanBon<i>"
//     0 "Mat"       the front, a column: 0 "txtName", 1 "icon", 2 "btnBuy" (a row: 0 "badge"
//                   diamond, 1 "txtKC" the price), 3 "btnThongTin" on the picture's corner
//     1 "MoTa"      the description side: 0 "btnDong" at its foot, 1 "title", 2 "txtDescribe"
class ItemShopPhanBon : public Component {
public:
    static constexpr int kOrderFertiliser = progress::order::BuyFertiliser;

    explicit ItemShopPhanBon(Engine& engine) : engine_(engine) {}

    // --- fields, in the game's order ---
    std::string keyPref;
    std::string nameVNI, nameENG;
    std::string describeVNi, describeENG;
    Ref<Label> txtName, txtDescribe, txtKC;
    int kc = 0;
    // The pop-up confirming a purchase is made by ItemSinh under the card; `spr` is its picture.
    std::string spr;

    void SetValue();
    void BtnBuy();
    void ClickThongTin();
    void DongThongTIn();
    Routine delay();
    Routine delay2();
    // Back to the front at once (the shop hides).
    void resetFace();

    Node* front() const;
    Node* back() const;

    // Builds the card's children (above) on `root` and puts the component on it.
    static ItemShopPhanBon& build(Engine& engine, Node& root);

private:
    void ItemSinh();
    Engine& engine_;
    RoutineHandle flip_;
};

} // namespace farm
