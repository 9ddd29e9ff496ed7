// Where the crop tools reach the supply shop, which is built later than they are.
#pragma once

#include <functional>

namespace farm::progress {

// A fertiliser (or, later, a water) that runs out in the middle of a drag sends the player to the
// shop's supplies tab. The shop is not part of the farm yet; when it is, it sets this hook to open
// itself on that tab (DialogShop.Open, then chonshop(5)) and clears it when it goes. An empty
// hook is skipped. buildCropTools routes the plots' farming::onOpenSupplyShop here.
inline std::function<void()> onOpenSupplyShop;

inline void openSupplyShop() {
    if (onOpenSupplyShop) onOpenSupplyShop();
}

} // namespace farm::progress
