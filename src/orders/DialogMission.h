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
//     1 "Frame"               0 "Header" (0 "Text"), 1 "txtName" the order's name, 2 "Goals"
//                             ("Goal0".."Goal2"), 3 "Reward" (0 "Title", 1 "txtSlCoin" (0 its
//                             icon), 2 "txtSlExp" (0 its icon)), 4 "btnReceive" (0 "Text"),
//                             5 "btnClose"
//   a goal row "Goal<r>", by position: 0 "Icon", 1 "Text", 2 "Progress" "p/count", 3 "Reached"
//   the mark, 4 "btnHint" (0 "Icon", 1 "Text")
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

// The first factory object that makes product `idvp`, by the factories' recipes: "NhaMayBot" (the
// type standing on the farm from the start) or "nhamay"+type+"0"; empty for a product no factory
// makes.
std::string factoryForProduct(const DataNhaMay& factories, int idvp);

// Builds the board under the HUD canvas `gui`, closed, and the three order buttons
// "btnMission0".."btnMission2" in `buttons` (a HUD group), each opening its order. The farm's
// manager must be in the scene; `catalogues` must outlive the scene.
Node& buildMissionBoard(Engine& engine, Node& gui, Node& buttons, const Catalogues& catalogues);

} // namespace farm
