// The five-day login bonus: the day check at start, the row of five gift boxes, the claim.
#pragma once

#include "core/ProgressKinds.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace farm {

class Engine;
class Label;
class Manager;
class PrefStore;
struct LocalDateTime;

// The start-up day check on the saved keys "bonus" (days claimed in the cycle, 0..5), "day" (day
// of the year of the last claim or of the cycle's start) and "received" (today's gift taken).
// Brings them up to today and says whether the panel opens:
// - a finished cycle ("bonus" 5) or a damaged one ("bonus" outside 0..5, or "received" with
//   "bonus" 0) is cleared and starts again at day 1, at once;
// - no cycle: "day" = today, "bonus" = 0, and the panel opens;
// - the next calendar day (gameclock::calendarDay, 31 December to 1 January included): "received"
//   is deleted and the panel opens on the next gift;
// - the same day, or a clock set back: nothing changes, nothing opens;
// - a missed day: the cycle starts again at day 1 and the panel opens.
// While the tutorial runs ("huongdan") the keys move the same way but the panel never opens: the
// tutorial's end opens it. `elapsedSince`, when given, measures the seconds since a saved game
// clock with the moment the game last ran (Manager::elapsedSince): a clock set back across the
// turn of the year then counts as set back, not as a missed day.
bool dailyBonusDayCheck(PrefStore& store, const LocalDateTime& now,
                        const std::function<int(int savedTimeThuc)>& elapsedSince = {});

// One instance, on the screen canvas "DialogDailyBonus" under the HUD, a Panel of the panel
// stack. It opens by itself at start when a gift is due (dailyBonusDayCheck) and at the end of
// the tutorial. The claim marks the day at once (a second press says notice 6), fills the box's
// claimed overlay, and then, in one frame, writes the claim ("day", "bonus" + 1, "received"),
// counts daily quest 3 and sends the coins flying through the manager's ledger of rewards in
// flight, and closes: a kill before that frame leaves the gift unclaimed and unpaid, one after
// it pays the coins at the next start, exactly once.
//
//   "DialogDailyBonus"       screen canvas over the screen
//     0 "Backdrop"           dim backdrop that keeps presses off the farm
//     1 "Frame"              the window
//       0 "Header"           0 "Text" the title; under it a column of:
//       1 "Subtitle"         the line under it
//       2 "Days"             a row of "Day0" .. "Day4", the boxes of days 1 to 5, each a column
//                            (by position): 0 "Highlight" the glow of the box to claim (or
//                            claimed today) and 1 "Card" behind, 2 "Title" "Ngày n" / "Day n",
//                            3 "GiftCell" (0 "Gift" the gift box, pulsing with the highlight),
//                            4 "Reward" (0 "Coin", 1 "Text"), 5 "Claimed" the overlay in front,
//                            filled when claimed (0 "Tick")
//       3 "btnCollect"       the claim button; 0 "Text" = txtCollect
//       4 "btnClose"         on the corner
class DialogDailyBonus : public Component {
public:
    static DialogDailyBonus* instance;
    static constexpr const char* kName = "DialogDailyBonus";
    static constexpr int kDays = 5;
    // Daily quest type of a claimed gift.
    static constexpr int kQuestDailyBonus = progress::quest::DailyBonus;

    DialogDailyBonus(Engine& engine, Manager& manager, std::vector<int> gifts);
    ~DialogDailyBonus() override;

    // --- fields, in the game's order ---
    std::array<NodeRef, kDays> Day;
    std::vector<int> gift; // coins of days 1 to 5
    Ref<Label> txtCollect;

    // --- operations ---
    // Refused with notice 18 while the tutorial runs.
    void Open();
    // Draws the boxes for `i` days claimed.
    void ShowToDay(int i);
    // The claim button.
    void ReceivedGift();
    // Deletes "received" and "bonus".
    void ResetGift();
    void Close();

    bool isOpen() const;
    // A claim is filling its box and has not been written yet.
    bool claiming() const { return claiming_; }

    void awake() override { instance = this; }
    // The day check of the game's start.
    void start() override;
    void onDestroy() override;

private:
    Routine NhanQua(int day);
    void setShown(bool on);
    void setCollectLabel(bool collected);

    Engine& engine_;
    Ref<Manager> manager_;
    bool claiming_ = false;
};

// The children of "DialogDailyBonus" the game and its scripts address (registered with the panel
// stack, which the panel sweep checks).
namespace paths::dailyBonus {
inline constexpr const char* kFrame = "Frame";
inline constexpr const char* kSubtitle = "Frame/Subtitle";
inline constexpr const char* kDays = "Frame/Days";
inline constexpr const char* kCollect = "Frame/btnCollect";
inline constexpr const char* kClose = "Frame/btnClose";
// The parts of a day's box, below day(k, part).
inline constexpr const char* kDayHighlight = "Highlight";
inline constexpr const char* kDayTitle = "Title";
inline constexpr const char* kDayGift = "GiftCell/Gift";
inline constexpr const char* kDayReward = "Reward/Text";
inline constexpr const char* kDayClaimed = "Claimed";
inline std::string day(int k, const char* part) {
    std::string path = kDays;
    path.append("/Day").append(std::to_string(k)).append("/").append(part);
    return path;
}
} // namespace paths::dailyBonus

// Builds the panel under the HUD canvas `gui`, closed; sets DialogDailyBonus::instance. The
// farm's manager must be in the scene.
Node& buildDailyBonus(Engine& engine, Node& gui, const std::vector<int>& gifts);

} // namespace farm
