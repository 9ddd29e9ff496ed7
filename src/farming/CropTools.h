// Puts the crop tools on the farm screen: the sickle panel, the crop timer and the supplies panel.
#pragma once

namespace farm {

class Engine;
class Node;

// Builds, shut and with their static instances set, the sickle panel "DialogLiem" (screen canvas),
// the crop timer "DialogTimeNS" (world canvas) and the supplies information panel "ttPhanbon"
// under the HUD canvas `gui` (the manager's ttPhanbon); makes the supply indicator "panelSupply"
// open that panel when tapped. The plots call the two panels through their instances. Call it on the farm
// screen after the HUD is built, before the first frame. A second call on the same scene hands back the first
// build's sickle panel. Throws std::logic_error when the screen has no "Manager".
//   ttPhanbon (under gui, hidden; a Panel of the panel stack, like the other two)
//     0 "rows"        the four supplies, each a Button choosing it for the indicator (ChonLoai):
//       0 "phanbon1", 1 "phanbon2", 2 "nuoc1", 3 "nuoc2": 0 Label the stock, 1 Image, 2 Label name
//     1 "title"       Label
//     2 "btnClose"    Button
Node& buildCropTools(Engine& engine, Node& gui);

} // namespace farm
