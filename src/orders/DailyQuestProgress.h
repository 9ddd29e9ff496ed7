// The counting side of the daily quests: the day check, progress per quest type, claims and the badge.
#pragma once

#include "core/Catalogues.h"

#include <functional>
#include <vector>

namespace farm {

class DeviceClock;
class PrefStore;

// Game actions report daily-quest progress with `CheckMission(type, amount)`, the type being the
// quest's position in the list (0 harvest a plot ... 10 earn coins). Progress is "slnv"+i, a claim
// is the presence of "hoanthanhnv"+i; a claimed quest ignores reports until the next hand-out.
// The hand-out (`GiaoNV`) happens only in the day check at game start, on a later calendar day
// than "daydailymission" (gameclock::calendarDay): a game left running over midnight keeps
// yesterday's quests until it is started again, a clock set back changes nothing, and the day
// of the year alone is compared (day 35 of next year keeps this year's day 35).
//
// The daily quest panel owns one of these: it draws its rows from progress/claimed/reached and
// its badge from `thongBaoNv`, which `onBadge` reports whenever the counting sets it.
class DailyQuestProgress {
public:
    static DailyQuestProgress* instance;

    // Writes the one diagnostic line of a claim made too early to std::clog; off so that normal
    // runs print nothing.
    static inline bool logDiagnostics = false;

    // Sets `instance`; the store, the clock and the quest list must outlive this object.
    DailyQuestProgress(PrefStore& store, const DeviceClock& device, const std::vector<mangNV>& mangnv);
    ~DailyQuestProgress();
    DailyQuestProgress(const DailyQuestProgress&) = delete;
    DailyQuestProgress& operator=(const DailyQuestProgress&) = delete;

    // Today's day of the year on the device, 1 to 366.
    int today() const;
    // At game start: the same day, or a clock set back, refreshes the badge (check); a later day
    // hands out (GiaoNV).
    void dayCheck();
    // Hand-out: "daydailymission" = today; every "slnv"+i = 0 and every "hoanthanhnv"+i removed.
    void GiaoNV();
    // Progress: nothing once claimed today, else "slnv"+idNV += sl (no cap) and, when the count is
    // reached, the badge shown. A type the list has no quest for is not counted. Throws
    // std::invalid_argument for a negative amount.
    void CheckMission(int idNV, int sl);
    // The report sent to the current quest list, if there is one (what the progress hook calls).
    static void report(int idNV, int sl);
    // Badge: shown when some quest is reached and unclaimed; hidden when every reached quest is
    // claimed; unchanged when no quest has reached its count.
    void check();

    enum class Claim { AlreadyClaimed, NotReached, Claimed };
    // The claim's bookkeeping (ReceivedGift without its sound, notice and row): already claimed
    // and not yet reached change nothing; otherwise "hoanthanhnv"+idnv = 1, the reward paid
    // through the manager (TangDiamond or TangCoin, then TangKinhNghiem) and the badge checked.
    // Throws std::out_of_range for a quest the list lacks.
    Claim ReceivedGift(int idnv);

    int progress(int i) const;
    bool claimed(int i) const;
    // Progress at least slComplete.
    bool reached(int i) const;
    int questCount() const { return int(mangnv_.size()); }

    bool thongBaoNv = false;
    std::function<void(bool shown)> onBadge;

private:
    const mangNV& quest(int i) const;
    void setBadge(bool shown);

    PrefStore& store_;
    const DeviceClock& device_;
    const std::vector<mangNV>& mangnv_;
};

} // namespace farm
