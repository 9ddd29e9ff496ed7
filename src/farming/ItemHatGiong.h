// One seed card of the seed picker: a crop's name, icon, growth time, stock and seed price.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>

namespace farm {

class Engine;

// On each card of the seed picker's list, one per crop of the crop catalogue in catalogue order.
// Its price button (child 4) is what the player presses to choose the seed: MuaHG refuses a crop
// above the player's level with notice 12, otherwise shows the seed icon over the plot that opened
// the picker and enters sowing mode ("move" 2) with that crop as "chonhatgiong". It charges nothing:
// each plot pays for its own seed when it is sown.
class ItemHatGiong : public Component {
public:
    explicit ItemHatGiong(Engine& engine) : engine_(engine) {}

    int id = 0;
    // The seed icon "GieoHat", the HUD "GUI2" and the done button "btnTick", shared by all cards.
    NodeRef iconHG;
    NodeRef gui;
    NodeRef tick;

    void MuaHG();

private:
    Engine& engine_;
};

// The growth time as the card shows it: whole minutes (never folded into hours), then the
// remaining seconds, no leading zeros ("2m 30s" for 150, "0m 59s", "60m 0s").
std::string seedGrowthText(int seconds);

// Builds a seed card on `root`, which must sit under an interface canvas. The price button's
// picture is `lockedPicture` until the player's level unlocks the crop.
//   0 "txtName"   Label, the crop's name
//   1 "icon"      Image, the crop at its native size
//   2 "txtTime"   Label, the growth time
//   3 "txtSl"     Label, the warehouse stock "x<n>"
//   4 "btnMua"    Button, the price button (locked or unlocked picture); action MuaHG; a row:
//       0 "txtGia"    Label, the seed price        } shown while the crop is unlocked
//       1 "coin"      Image, the coin badge        }
//       2 "lock"      Image, the padlock           } shown while it is locked
//       3 "lockLevel" Label, "Level 5" / "Cấp 5"   }
void buildSeedCard(Engine& engine, Node& root, const std::string& lockedPicture);
// Shows on a seed card's price button its price, or, while `locked`, the level that unlocks it.
void showSeedLock(Node& card, bool locked, int level, bool vietnamese);

} // namespace farm
