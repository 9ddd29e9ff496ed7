// Builds the fixed parts of the farm scene from the layout: obstacles, scenery, expansion areas.
#pragma once

#include "world/FarmLayout.h"

#include <string>

namespace farm {

class Manager;
class Node;

// Draw orders of the flat things on the ground: above the grass tiles, below anything standing.
inline constexpr int kLandOrder = -990000;
inline constexpr int kPathOrder = -985000;
inline constexpr int kBorderOrder = -980000;

// The layout's obstacles under `parent` ("VatCan"), each a node named as in the layout at its
// node's world position with a ProhibitedZone of its footprint: a standing picture (pivot at its
// front corner, depth-ordered like a structure) or, when tiled, the picture on every cell.
void buildObstacles(const FarmLayout& layout, Manager& manager, Node& parent);

// The scenery trees and bushes under `parent` ("CayRung"): a picture on the front corner of its
// cell, with an OderCayRung.
void buildScenery(const FarmLayout& layout, Manager& manager, Node& parent);

// The expansion areas under `parent`, as the node "MapCoSan" with the children the land-expansion
// map addresses:
//   0 "Unlock": "Unlock0".."Unlock19", the opened land of each area (CellTiles), hidden
//   1 "Lock":   "Lock0".."Lock19", the locked land (CellTiles), shown
//   2 "Vien":   "Vien0".."Vien20", the borders (GridLines; 20 is the whole farm's), hidden
//   3 "MuiTen": "MuiTen0".."MuiTen19", the arrows, hidden
//   4 "MoRong": "MoRong0".."MoRong19", the signs (MoRongMap, with a hit area), each with child 0
//               "highlight" (hidden) and child 1 "Caption" (a world canvas: "Pill/Text" the level)
// then shows the state of `opened` purchases (showExpansions). Returns "MapCoSan".
Node& buildExpansions(const FarmLayout& layout, Manager& manager, Node& parent, int opened);

// With `opened` areas bought: areas below it show their opened land; the sign, arrow and border
// of area `opened` show (only the final border once all 20 are bought); areas above keep their
// locked land and show no sign.
void showExpansions(Node& mapCoSan, int opened);

// The picture GroundTiles lays on cell (i, j): none on expansion land (the areas draw it), grass
// on the free land, wild meadow on the land that is never bought.
std::string groundPicture(const FarmLayout& layout, int i, int j, bool free);

} // namespace farm
