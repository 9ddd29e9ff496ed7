// The shop's factory card: its rising price, its labels and the purchase of a factory.
#pragma once

#include "shop/ShopCard.h"

namespace farm {

// A factory: the n-th of a kind (from 0) costs giamua x (n + 1).
class ItemNhaMay : public ShopCard {
public:
    using ShopCard::ShopCard;

    void setValue() override;
    void btnMua() override;
    int capmo() const override;
    bool hasInfo() const override { return false; }
    void shownAnew() override;
    // giamua x (1 + "slnhamay" + id), held to the range of a saved int.
    int price() const;
};

} // namespace farm
