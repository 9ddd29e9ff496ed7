// The shop's crop card: its labels and the purchase that starts sowing.
#pragma once

#include "shop/ShopCard.h"

namespace farm {

// A crop: buying enters sowing mode on the first empty plot (each sowing is paid by the plot).
class ItemNongSan : public GrowingCard {
public:
    using GrowingCard::GrowingCard;
    NodeRef iconHG, gui, tick;

    void setValue() override;
    void btnMua() override;
    int capmo() const override;
};

} // namespace farm
