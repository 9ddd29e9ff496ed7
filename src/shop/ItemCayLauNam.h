// The shop's fruit-tree card: its labels and the purchase of a tree.
#pragma once

#include "shop/ShopCard.h"

namespace farm {

class ItemCayLauNam : public GrowingCard {
public:
    using GrowingCard::GrowingCard;

    void setValue() override;
    void btnMua() override;
    int capmo() const override;
};

} // namespace farm
