// The seed picker: the side panel of seed cards, sowing mode, and the shared done button.
#pragma once

#include "core/Catalogues.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"
#include "platform/time/Routine.h"

#include <string>

namespace farm {

class Engine;

// One instance, on the screen canvas "DialogHatGiong"; the tap on an empty plot opens it with the
// plot's name. It lists one card per crop (ItemHatGiong), slides in from the left while the HUD
// slides aside, and refreshes the cards' stock at each opening and their lock state at start-up
// and at every level-up. Choosing a card leaves it for sowing mode: the seed icon "GieoHat" follows
// the finger over the plots, each plot sown calls tangSLIcon, and the done button "btnTick"
// (tatTrongCay) ends sowing mode as well as the animal-placing and rearrange modes.
//   DialogHatGiong (screen canvas, a Panel of the panel stack)
//     0 "dialog"       the sliding panel, hidden while closed; a column:
//       0 "title"        Label
//       1 "btnClose"     Button, Close, on the panel's corner
//       2 "list"         ScrollList; its Viewport/Content holds the cards ("item0", "item1", ...,
//                        see buildSeedCard)
// The paths below "DialogHatGiong" the game and its scripts address are paths::seeds.
namespace paths::seeds {
inline constexpr const char* kPanel = "dialog";
inline constexpr const char* kTitle = "dialog/title";
inline constexpr const char* kClose = "dialog/btnClose";
inline constexpr const char* kContent = "dialog/list/Viewport/Content";
// The parts of a card, below card(i, part).
inline constexpr const char* kName = "txtName";
inline constexpr const char* kTime = "txtTime";
inline constexpr const char* kStock = "txtSl";
inline constexpr const char* kBuy = "btnMua";
inline constexpr const char* kLevel = "btnMua/lockLevel";
inline std::string card(int i, const char* part) {
    return std::string(kContent) + "/item" + std::to_string(i) + "/" + part;
}
} // namespace paths::seeds

class DialogHatGiong : public Component {
public:
    static DialogHatGiong* instance;
    static constexpr float kOpenX = -348, kClosedX = -620; // dialog's local x
    static constexpr float kGuiAsideX = 242;               // HUD's shift while open
    static constexpr double kSlideTime = 0.5;
    static constexpr double kLockCheckDelay = 0.3;

    explicit DialogHatGiong(Engine& engine) : engine_(engine) {}

    NodeRef dialog;
    NodeRef gui;
    NodeRef content;
    // The card builder; dropped once the list is built.
    Template item;
    NodeRef iconTrong;
    NodeRef tick;
    std::string tenOdat;
    std::string UnLock = "svg:btn_green";
    int dem = 0;

    void sinhList();
    void checkCapDo();
    void Open(const std::string& name);
    void Close();
    void DongKhicoHD();
    void CheckSl();
    void tatTrongCay();
    void tangSLIcon();

    // Ends a placement mode: hides the done button, brings the HUD back, "move" = 1.
    void endMode();
    bool isOpen() const;
    // Where the HUD rests when the panel is shut (its local position at build time).
    Vec3 guiHome() const { return guiHome_; }

    void awake() override { instance = this; }
    void onDestroy() override;

private:
    friend Node& buildSeedPicker(Engine& engine, Node& gui);
    void slide(float dialogX, float guiOffsetX);
    Routine checkCapDoLater();

    Engine& engine_;
    const DataNongSan* crops_ = nullptr; // the manager's crop catalogue
    Vec3 guiHome_{};
};

// The picture of a locked card's price button.
inline constexpr const char* kSeedLockedPicture = "svg:btn_blue_disabled";

// Builds the seed picker "DialogHatGiong" (hidden, its static instance set, the cards made from the
// crop catalogue) and the seed icon "GieoHat", takes over the done button "btnTick"'s action, and
// subscribes the picker to the level-up's progress::SeedCardsStale (ending with the picker). Call it on the
// farm screen after the world's part (addWorldToFarm, which moves "btnTick" onto its own canvas "GUITick" so
// that hiding "GUI2" leaves it on screen) and before the first frame; `gui` is "GUI2". Throws
// std::logic_error when the screen has no "btnTick" or no "Manager".
Node& buildSeedPicker(Engine& engine, Node& gui);

} // namespace farm
