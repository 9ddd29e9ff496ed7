// Where the crop plot reaches the panels and effects that other parts of the farm own.
#pragma once

#include "platform/scene/Types.h"

#include <functional>
#include <string>

namespace farm {
class Odat;
} // namespace farm

namespace farm::farming {

// The plot reacts to taps, sowing and tools, but the panels it opens (seed picker, sickle panel,
// crop timer), the fertiliser effect, the supplies counter, the supply shop and the beehives are
// built elsewhere. Each of them plugs its reaction in here when it is created and clears it when it
// goes. An empty hook is skipped, so a plot works on its own in tests and before those exist.

// DialogHatGiong.Open(plot name): the seed picker for an empty plot that was tapped.
inline std::function<void(Odat& plot)> onOpenSeedPicker;
// DialogHatGiong.tangSLIcon: one more plot sown in this sowing run.
inline std::function<void()> onSeedSown;
// DialogLiem.Open(x, y) at the ripe plot's anchor, and DialogLiem.Close.
inline std::function<void(Vec3 anchor)> onOpenSickle;
inline std::function<void()> onCloseSickle;
// DialogTimeNS.Open(x, y, plot name), DialogTimeNS.setTime(time, timeGoc, crop), DialogTimeNS.Close.
inline std::function<void(Vec3 anchor, const std::string& plotName)> onOpenTimer;
inline std::function<void(int time, int timeGoc, int crop)> onSetTimer;
inline std::function<void()> onCloseTimer;
// Manager.DungPhanBon at the plot's position, and Manager.SetSLPhanNuoc (supplies counter).
inline std::function<void(Vec3 plotPosition)> onFertiliserEffect;
inline std::function<void()> onRefreshSupplies;
// DialogShop.Open then DialogShop.chonshop(5): the supplies tab, when a fertiliser ran out.
inline std::function<void()> onOpenSupplyShop;
// ToOng.checkOnglayMat on every beehive of the map: a clover plot has ripened.
inline std::function<void()> onCloverRipe;

inline void openSeedPicker(Odat& plot) {
    if (onOpenSeedPicker) onOpenSeedPicker(plot);
}
inline void seedSown() {
    if (onSeedSown) onSeedSown();
}
inline void openSickle(Vec3 anchor) {
    if (onOpenSickle) onOpenSickle(anchor);
}
inline void closeSickle() {
    if (onCloseSickle) onCloseSickle();
}
inline void openTimer(Vec3 anchor, const std::string& plotName) {
    if (onOpenTimer) onOpenTimer(anchor, plotName);
}
inline void setTimer(int time, int timeGoc, int crop) {
    if (onSetTimer) onSetTimer(time, timeGoc, crop);
}
inline void closeTimer() {
    if (onCloseTimer) onCloseTimer();
}
inline void fertiliserEffect(Vec3 plotPosition) {
    if (onFertiliserEffect) onFertiliserEffect(plotPosition);
}
inline void refreshSupplies() {
    if (onRefreshSupplies) onRefreshSupplies();
}
inline void openSupplyShop() {
    if (onOpenSupplyShop) onOpenSupplyShop();
}
inline void cloverRipe() {
    if (onCloverRipe) onCloverRipe();
}

} // namespace farm::farming
