// The order board: the three order buttons on the HUD, the order window with its goal rows and
// claim, and the hints that lead the player to where a goal's action is done.
#pragma once

#include "core/Catalogues.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace farm {

class Engine;
class Label;
class Manager;
class MissionProgress;

// One instance, on the screen canvas "DialogMission" under the HUD, a Panel of the panel stack.
// The counting lives in MissionProgress (its `instance`, made with the farm); this panel lays out
// the order buttons from its offer (SetIcon, at creation, after a claim and at every level-up),
// shows an order's goals (ShowMission, refused with notice 18 during the tutorial), pays a claim
// through the flying coins and experience (ReceivedReward; notice 11 while a goal is open) and
// points at the place of a goal's action (ShowSugget: the camera and a hand on the plot, tree,
// pen, factory or sign, or the shop on its tab; notices 19, 20 and 22 when the structure is
// missing).
//
//   "DialogMission"           screen canvas over the screen
//     0 "Backdrop"            dim backdrop
//     1 "Frame"               a column under the ribbon 0 "Header" (0 "Text"): 1 "txtName" the
//                             order's name, 2 "Goals" (a column of "Goal0".."Goal2", the shown
//                             ones centred), 3 "Reward" (a row: 0 "Title", 1 "CoinIcon",
//                             2 "txtSlCoin", 3 "ExpIcon", 4 "txtSlExp"), 4 "btnReceive"
//                             (0 "Text"); 5 "btnClose" on the corner
//   a goal row "Goal<r>", by position: 0 "Icon", 1 "Text", 2 "Progress" "p/count", 3 "Reached"
//   the mark, 4 "btnHint" (0 "Face": 0 "Icon", 1 "Text"); the mark takes the hint's slot
//   an order button "btnMission<b>" on the HUD: 0 "Icon" the order's picture, 1 "Reached" the
//   mark, 2 "Text" "p/count" of its first open goal (hidden once all are reached)
class DialogMission : public Component {
public:
    static DialogMission* instance;
    static constexpr const char* kName = "DialogMission";
    static constexpr int kButtons = 3;

    DialogMission(Engine& engine, Manager& manager, const Catalogues& catalogues);
    ~DialogMission() override;

    // --- fields, in the game's order ---
    std::vector<NodeRef> mangBtnNhiemVu;
    std::vector<NodeRef> mangDescrible;
    Ref<Label> txtName, txtSlCoin, txtSlExp;
    bool checkReceive = false;
    std::string banTay = "banTay";
    int idCurrent = -1;
    NodeRef ob, obj;

    // Opens the shop on a tab (the shop lives in a layer above the orders; the farm screen wires it).
    std::function<void(int tab)> openShopTab;

    // --- operations ---
    void CheckNhiemVu(int loaiNV, int idVP, int sl);
    void CheckSlNhiemVu();
    void SetIcon();
    void ShowMission(int idMission);
    void ReceivedReward();
    void Close();
    void ShowSugget(int loai, int id);
    void ShowMissonFactory(int idvp);

    bool isOpen() const;

    void update(float dt) override;
    void awake() override { instance = this; }
    void onDestroy() override;

private:
    void follow(MissionProgress* counting);
    void markButton(int button);
    // Camera to the object and the hint hand at `at` (its world position) for 3 s.
    void pointAt(Node& target, Node& at);

    Engine& engine_;
    Ref<Manager> manager_;
    const Catalogues& catalogues_;
    MissionProgress* followed_ = nullptr;
};

// The children of "DialogMission" the game and its scripts address (registered with the panel
// stack, which the panel sweep checks).
namespace paths::mission {
inline constexpr const char* kFrame = "Frame";
inline constexpr const char* kName = "Frame/txtName";
inline constexpr const char* kGoals = "Frame/Goals";
inline constexpr const char* kRewardCoins = "Frame/Reward/txtSlCoin";
inline constexpr const char* kRewardExp = "Frame/Reward/txtSlExp";
inline constexpr const char* kClaim = "Frame/btnReceive";
inline constexpr const char* kClose = "Frame/btnClose";
// The parts of a goal row, below goal(r, part).
inline constexpr const char* kGoalIcon = "Icon";
inline constexpr const char* kGoalText = "Text";
inline constexpr const char* kGoalProgress = "Progress";
inline constexpr const char* kGoalReached = "Reached";
inline constexpr const char* kGoalHint = "btnHint";
inline std::string goal(int r, const char* part) {
    std::string path = kGoals;
    path.append("/Goal").append(std::to_string(r)).append("/").append(part);
    return path;
}
} // namespace paths::mission

// The first factory object that makes product `idvp`, by the factories' recipes: "NhaMayBot" (the
// type standing on the farm from the start) or "nhamay"+type+"0"; empty for a product no factory
// makes.
std::string factoryForProduct(const DataNhaMay& factories, int idvp);

// Builds the board under the HUD canvas `gui`, closed, and the three order buttons
// "btnMission0".."btnMission2" in `buttons` (a HUD group), each opening its order. The farm's
// manager must be in the scene; `catalogues` must outlive the scene.
Node& buildMissionBoard(Engine& engine, Node& gui, Node& buttons, const Catalogues& catalogues);

} // namespace farm
