// The daily quest panel: one row per quest with its progress, reward and claim, and the badge.
#pragma once

#include "core/Catalogues.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace farm {

class DailyQuestProgress;
class Engine;
class Label;
class Manager;

// One instance, on the screen canvas "DialogDailyQuest" under the HUD, a Panel of the panel
// stack; the HUD's "btnDailyQuest" opens it (refused with notice 18 during the tutorial). The
// counting lives in DailyQuestProgress (its `instance`, made with the farm); this panel draws its
// rows from it, claims through it (notice 8 for a second claim; coins or diamonds paid at once,
// a coin reward counting as income for quest 10) and shows its badge "thongBaoNv" on the HUD
// button while a reached quest waits to be claimed.
//
//   "DialogDailyQuest"        screen canvas over the screen
//     0 "Backdrop"            dim backdrop
//     1 "Frame"               0 "Header" (0 "Text"), 1 "List" (scroll list; "Viewport/Content"
//                             holds the rows "ItemNV0" ...), 2 "btnClose" on the corner
//     2 "Detail"              the detail window, a SubPanel: 0 "Frame", a column: 0 "txtDetail",
//                             1 "Rewards" (a row: 0 "RewardIcon", 1 "txtTien", 2 "ExpIcon",
//                             3 "txtExp"); 2 "btnClose" on the corner
//   a row "ItemNV<i>", left to right by position: 0 "Icon", 1 "txtMota", 2 "Reward" the amount
//   (0 its icon), then one of 3 "btnClaim" (0 "Text"), 4 "Claimed" the mark over the reward's
//   place too (0 "Tick", 1 "Text") and 5 "Progress" (0 "Text" "p/count", 1 "Bar" with 0 "Fill");
//   6 "btnDetail"
class DialogDailyQuest : public Component {
public:
    static DialogDailyQuest* instance;
    static constexpr const char* kName = "DialogDailyQuest";

    DialogDailyQuest(Engine& engine, Manager& manager, const std::vector<mangNV>& quests);
    ~DialogDailyQuest() override;

    // --- fields, in the game's order ---
    const std::vector<mangNV>& mangnv;
    std::vector<NodeRef> ItemNV;
    std::string coin = "svg:badge_coin", diamond = "svg:badge_diamond";
    NodeRef Detail;
    Ref<Label> txtDetail, txtTien, txtExp;
    NodeRef thongBaoNv;

    // --- operations ---
    // Progress report, forwarded to the counting.
    void CheckMission(int idNV, int sl);
    // Refreshes the badge from the counting.
    void check();
    void Open();
    void LoadNV();
    void ReceivedGift(int idnv);
    void ShowDetail(int idnv);
    void CloseDetail();
    void Close();

    bool isOpen() const;
    bool detailOpen() const;

    void update(float dt) override;
    void awake() override { instance = this; }
    void onDestroy() override;

private:
    // Follows the counting's badge (the counting may be made after this panel).
    void follow(DailyQuestProgress* counting);
    void setBadge(bool shown);

    Engine& engine_;
    Ref<Manager> manager_;
    DailyQuestProgress* followed_ = nullptr;
};

// The children of "DialogDailyQuest" the game and its scripts address (registered with the panel
// stack, which the panel sweep checks). The rows are found by their own names too ("ItemNV3").
namespace paths::dailyQuest {
inline constexpr const char* kFrame = "Frame";
inline constexpr const char* kList = "Frame/List/Viewport/Content";
inline constexpr const char* kClose = "Frame/btnClose";
inline constexpr const char* kDetail = "Detail";
inline constexpr const char* kDetailText = "Detail/Frame/txtDetail";
inline constexpr const char* kDetailReward = "Detail/Frame/Rewards/txtTien";
inline constexpr const char* kDetailRewardIcon = "Detail/Frame/Rewards/RewardIcon";
inline constexpr const char* kDetailExp = "Detail/Frame/Rewards/txtExp";
inline constexpr const char* kDetailClose = "Detail/Frame/btnClose";
// The parts of a row, below row(i, part).
inline constexpr const char* kRowIcon = "Icon";
inline constexpr const char* kRowText = "txtMota";
inline constexpr const char* kRowReward = "Reward";
inline constexpr const char* kRowClaim = "btnClaim";
inline constexpr const char* kRowClaimed = "Claimed";
inline constexpr const char* kRowProgress = "Progress/Text";
inline constexpr const char* kRowDetail = "btnDetail";
inline std::string row(int i, const char* part) {
    std::string path = kList;
    path.append("/ItemNV").append(std::to_string(i)).append("/").append(part);
    return path;
}
} // namespace paths::dailyQuest

// Builds the panel under the HUD canvas `gui`, closed, with one row per quest, puts the badge on
// "btnDailyQuest" and makes that button open the panel. The farm's manager must be in the scene;
// `quests` must outlive the scene.
Node& buildDailyQuest(Engine& engine, Node& gui, const std::vector<mangNV>& quests);

} // namespace farm
