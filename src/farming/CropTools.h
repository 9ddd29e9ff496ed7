// Puts the crop tools on the farm screen: the sickle panel, the crop timer and the supplies panel.
#pragma once

#include <string>

namespace farm {

class Engine;
class Node;

// Builds, shut and with their static instances set, the sickle panel "DialogLiem" (screen canvas),
// the crop timer "DialogTimeNS" (world canvas) and the supplies information panel "ttPhanbon"
// under the HUD canvas `gui` (the manager's ttPhanbon); makes the supply indicator "panelSupply"
// open that panel when tapped. The plots call the two panels through their instances. Call it on the farm
// screen after the HUD is built, before the first frame. A second call on the same scene hands back the first
// build's sickle panel. Throws std::logic_error when the screen has no "Manager".
//   ttPhanbon (under gui, over the whole screen, hidden; a Panel of the panel stack)
//     0 "Backdrop"    the dimmed farm, which keeps presses off it
//     1 "Frame"       a column: 0 "title" Label, 1 "rows" the four supplies, each a Button
//                     choosing it for the indicator (ChonLoai): 0 "phanbon1", 1 "phanbon2",
//                     2 "nuoc1", 3 "nuoc2", each 0 "sl" the stock, 1 "icon", 2 "name";
//                     2 "btnClose" on its corner
Node& buildCropTools(Engine& engine, Node& gui);

// The children of "ttPhanbon" the game and its scripts address.
namespace paths::supplies {
inline constexpr const char* kFrame = "Frame";
inline constexpr const char* kTitle = "Frame/title";
inline constexpr const char* kRows = "Frame/rows";
inline constexpr const char* kClose = "Frame/btnClose";
// Below a row: its stock.
inline constexpr const char* kCount = "sl";
// Row i (0 fertiliser 1, 1 fertiliser 2, 2 water 1, 3 water 2).
inline std::string row(int i) {
    static constexpr const char* names[] = {"phanbon1", "phanbon2", "nuoc1", "nuoc2"};
    return std::string(kRows) + "/" + names[i & 3];
}
} // namespace paths::supplies

} // namespace farm
