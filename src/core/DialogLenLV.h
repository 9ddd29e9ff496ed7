// The level-up panel: the new level, what it unlocks, the reward, and the button that closes it.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Types.h"

#include <string>

namespace farm {

class Manager;
class Node;

// Shown by Manager::ShowDialogUpLevel whenever experience raises the level. The manager fills the
// title and the cards (copies of the "itemLenLevel" template under `content`, after the fixed
// header); this component lines the cards up, holds the reward the level-up pays, and closes the
// panel: hidden again, the camera handed back through Manager::UnlockCam. It also remembers the
// HUD canvas the economy's interface effects (the star burst) are made under.
//
// The panel, hidden until a level-up:
//   "DialogLenLV"          a screen canvas of its own (outside the HUD "GUI2", which sowing
//                          hides) in the Popup layer of the stacking order, registered with the
//                          panel stack; a dim backdrop that keeps presses off the farm and the HUD
//     0 "Frame"            the wooden panel, a column under its ribbon
//       0 "Header"         the title ribbon
//         0 "txtLenLevel"  "Level up 2" / "Lên cấp 2"
//       1 "Star"           the level star on the corner
//       2 "content"        the list: child 0 "Header" (fixed text), then one card per unlock,
//                          each 0 "Icon" the picture and 1 "Name" what it is, on the card's strip
//       3 "Reward"         a row: 0 "Text", 1 "CoinIcon", 2 "txtCoin" "+100", 3 "DiamondIcon",
//                          4 "txtDiamond" "+5"
//       4 "btnOK"          green button, child 0 "Text" "OK"; closes
//       5 "btnClose"       round close button in the corner; closes
class DialogLenLV : public Component {
public:
    static DialogLenLV* instance;

    static constexpr const char* kName = "DialogLenLV";
    // What every level-up pays, in this order.
    static constexpr int kRewardCoin = 100;
    static constexpr int kRewardDiamond = 5;
    // Levels above this one unlock nothing and show an empty list.
    static constexpr int kLastUnlockLevel = 27;
    // One card of the list, and the largest picture its picture well shows unscaled.
    static constexpr Vec2 kCardSize = {110, 140};
    static constexpr float kCardSpacing = 14;
    static constexpr float kPictureBox = 80;
    static constexpr Vec2 kListSize = {560, 180};
    static constexpr Vec2 kFrameSize = {680, 470};

    explicit DialogLenLV(Manager& manager);
    ~DialogLenLV() override;

    // Builds the panel under `gui` (the HUD canvas), hidden, and points the manager's
    // dialogLenLV, content and txtLenLevel at it.
    static DialogLenLV& create(Manager& manager, Node& gui);

    // Hides the panel and hands the camera back (Manager::UnlockCam).
    void close();
    bool isOpen() const;
    // Lines up the cards (children 1 onward of `content`) in one centred row below the header,
    // shrinking the row when it is wider than the list, and fits each card's picture to its well.
    void layoutCards();

    // The HUD canvas the panel was made under; star bursts are made there.
    Node* gui() const { return gui_.get(); }

    void awake() override;
    void onDestroy() override;

private:
    Ref<Manager> manager_;
    NodeRef gui_;
};

// The name of what picture `picture` shows among the level-up's unlocks: a crop, a fruit tree,
// an animal, a factory, a decoration or a product of the catalogues; empty when none shows it.
std::string unlockName(const Manager& manager, const std::string& picture, bool vietnamese);

// The children of "DialogLenLV" the game and its scripts address (registered with the panel
// stack, which the panel sweep checks).
namespace paths::levelUp {
inline constexpr const char* kTitle = "Frame/Header/txtLenLevel";
inline constexpr const char* kList = "Frame/content";
inline constexpr const char* kRewardCoins = "Frame/Reward/txtCoin";
inline constexpr const char* kRewardDiamonds = "Frame/Reward/txtDiamond";
inline constexpr const char* kOk = "Frame/btnOK";
inline constexpr const char* kClose = "Frame/btnClose";
} // namespace paths::levelUp

} // namespace farm
