// The purchase panel of the next area of land: three requirements, and the coin or diamond price.
#pragma once

#include "core/Catalogues.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace farm {

class Engine;
class Label;
class Manager;

// One instance, on the screen canvas "DialogMoRongMap" under the HUD, a Panel of the panel stack;
// the live expansion sign opens it (MoRongMap). It lists the farm's level, the coins and ten of
// one factory product the area asks for, each with its progress and a tick once met. Buying
// checks the requirements again: a level too low gives notice 12 and the panel stays open; with
// all three met the land costs the coins (the products stay); otherwise it costs 5 diamonds per
// required level, and notice 1 when there are too few. Buying counts the expansion, opens the
// area on the map, widens the grid with confetti (Manager::MoMap) and counts for the orders.
//
//   "DialogMoRongMap"          screen canvas over the screen
//     0 "Backdrop"             dim backdrop
//     1 "Frame"                a column under the ribbon 0 "Header" (0 "Text"): 1 "Rows" (0
//                              "item1" level, 1 "item2" coins, 2 "item3" product),
//                              2 "txtDiamondNeed" (shown when diamonds are the price), 3 "btnMo"
//                              (a row: 0 "Icon", 1 "Text"); 4 "btnClose" on the corner
//   a row, left to right by position: 0 "Icon" (the product's picture in item3), 1 "Text" the
//   requirement, 2 "Progress" current/required, 3 "Tick"
class DialogMoRongMap : public Component {
public:
    static DialogMoRongMap* instance;
    static constexpr const char* kName = "DialogMoRongMap";
    static constexpr int kProducts = 10;
    static constexpr int kDiamondsPerLevel = 5;

    DialogMoRongMap(Engine& engine, Manager& manager, const DataVpNhaMay& products);
    ~DialogMoRongMap() override;

    // --- fields, in the game's order ---
    int capmo = 0;
    int coin = 0;
    int idvp = 0;
    Ref<Label> txtLevel, txtCoin, txtidvp, txtsllevel, txtslcoin, txtslvp, txtDiamondNeed;
    bool checkmo = false;
    NodeRef item1, item2, item3;

    // --- operations ---
    void Open(int cm, int tien, int id);
    void CLose();
    void check();
    void btnMo();

    bool isOpen() const;
    int diamondPrice() const { return kDiamondsPerLevel * capmo; }

    void awake() override { instance = this; }
    void onDestroy() override;

private:
    void expand();

    Engine& engine_;
    Ref<Manager> manager_;
    const DataVpNhaMay& products_;
};

// The children of "DialogMoRongMap" the game and its scripts address (registered with the panel
// stack, which the panel sweep checks).
namespace paths::land {
inline constexpr const char* kFrame = "Frame";
inline constexpr const char* kLevelRow = "Frame/Rows/item1";
inline constexpr const char* kCoinRow = "Frame/Rows/item2";
inline constexpr const char* kProductRow = "Frame/Rows/item3";
inline constexpr const char* kDiamondNeed = "Frame/txtDiamondNeed";
inline constexpr const char* kBuy = "Frame/btnMo";
inline constexpr const char* kBuyIcon = "Frame/btnMo/Icon";
inline constexpr const char* kBuyText = "Frame/btnMo/Text";
inline constexpr const char* kClose = "Frame/btnClose";
// The parts of a requirement row, below each row.
inline constexpr const char* kRowIcon = "Icon";
inline constexpr const char* kRowText = "Text";
inline constexpr const char* kRowProgress = "Progress";
inline constexpr const char* kRowTick = "Tick";
} // namespace paths::land

// Builds the panel under the HUD canvas `gui`, closed. The farm's manager must be in the scene;
// `products` must outlive the scene.
Node& buildDialogMoRongMap(Engine& engine, Node& gui, const DataVpNhaMay& products);

} // namespace farm
