// The named progress kinds every action reports: order-board goal kinds and daily-quest types.
#pragma once

namespace farm::progress {

// What an order's goal counts (`ItemMission.LoaiNV`), reported with the object's catalogue index
// and an amount through progress::reportOrder. The numbers are the order catalogue's.
namespace order {
enum Kind : int {
    PlantCrop = 0,        // a crop planted on a plot; index: the crop
    HarvestCrop = 1,      // a crop harvested; index: the crop
    PlaceFruitTree = 2,   // a bought fruit tree placed; index: the tree
    HarvestFruitTree = 3, // a fruit tree harvested; index: the tree
    PlacePen = 4,         // a bought pen or beehive placed; index: the animal (the bee is 0)
    CollectAnimal = 5,    // animal products or honey collected; index: the animal; amount: how many
    StartFactory = 6,     // a factory product started; index: the product
    CollectFactory = 7,   // a factory product collected; index: the product
    PlaceFactory = 8,     // a bought factory placed; index: the factory type
    ExpandLand = 9,       // the land widened; index 0
    BuyFertiliser = 10,   // fertiliser bought in the supply shop; index 0
    WaterFruitTree = 11,  // a fruit tree watered; index 0
    FeedPen = 12,         // a pen fed one unit; index: the animal
};
inline constexpr int kKinds = 13;
} // namespace order

// What a daily quest counts (its index in the quest list), reported with an amount through
// progress::reportDailyQuest. The first eleven quests of the list follow this order.
namespace quest {
enum Type : int {
    HarvestCrop = 0,      // a crop plot harvested
    PlantCrop = 1,        // a crop planted
    CollectHoney = 2,     // one honey jar collected
    DailyBonus = 3,       // the daily login bonus claimed
    HarvestFruitTree = 4, // a fruit tree harvested
    PenCycle = 5,         // a pen starts a production cycle after feeding
    CollectAnimal = 6,    // one animal product collected
    CollectFactory = 7,   // one factory product collected
    Fertilise = 8,        // fertiliser used on a plot
    WaterFruitTree = 9,   // a fruit tree watered
    EarnCoins = 10,       // coins earned; amount: the coins
};
inline constexpr int kTypes = 11;
} // namespace quest

} // namespace farm::progress
