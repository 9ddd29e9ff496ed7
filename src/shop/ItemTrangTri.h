// The shop's decoration card: its labels and the purchase of a decoration.
#pragma once

#include "shop/ShopCard.h"

namespace farm {

class ItemTrangTri : public ShopCard {
public:
    using ShopCard::ShopCard;

    void setValue() override;
    void btnMua() override;
    int capmo() const override;
    bool hasInfo() const override { return false; }
    void shownAnew() override;
};

} // namespace farm
