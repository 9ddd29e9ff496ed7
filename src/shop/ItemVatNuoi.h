// The shop's animal card and add-animal card: their labels and what buying does.
#pragma once

#include "farming/ChuongVatNuoi.h"
#include "shop/ShopCard.h"

namespace farm {

// An animal pen or the beehive; with `isVatNuoi`, the add-animal card (animal 1 into a pen).
class ItemVatNuoi : public ShopCard {
public:
    using ShopCard::ShopCard;
    Ref<Label> txtNameProduct, txtNameFood;
    bool isVatNuoi = false;
    NodeRef gui, tick;

    void setValue() override;
    // The add-animal card's labels: "Con gà" / "Chicken", the price "10".
    void setValueVatNuoi();
    void btnMua() override;
    int capmo() const override;

    // The price the add-animal card shows, charged by the pen when the animal goes in.
    static constexpr int kAddAnimalPrice = ChuongVatNuoi::kAddAnimalPrice;
};

} // namespace farm
