// The counting side of the order board: which orders are on offer and how reports add to their goals.
#pragma once

#include "core/Catalogues.h"

#include <functional>
#include <vector>

namespace farm {

class PrefStore;

// Every action an order can ask for reports itself here (`CheckNhiemVu`); the amount is added to
// each matching goal of the orders on offer, and to nothing else, so progress only counts while an
// order is offered. The offer (`CheckSlNhiemVu`) is the first three orders in catalogue order that
// the player's level unlocks and that were not claimed; it is recomputed when the board is created,
// after a claim and at every level-up, and otherwise stays fixed. Progress lives in the saved keys
// "slhoanthanh"+order+goal (never capped, never reset); a claimed order is "missioncomplete"+order.
//
// The order board panel owns one of these and draws from it: `onOfferChanged` is where it lays out
// its buttons (SetIcon), `onOrderReached` where it shows the mark of an offered order's button.
class MissionProgress {
public:
    static MissionProgress* instance;

    static constexpr int kMaxOffered = 3;

    // Sets `instance`; the store and the catalogue must outlive this object.
    MissionProgress(PrefStore& store, const DataMission& ms);
    ~MissionProgress();
    MissionProgress(const MissionProgress&) = delete;
    MissionProgress& operator=(const MissionProgress&) = delete;

    // Offer: the first kMaxOffered orders with capMo <= "level" and no "missioncomplete" key, in
    // catalogue order; then onOfferChanged.
    void CheckSlNhiemVu();
    // Progress report: `sl` more of kind `loaiNV` about object `idVP`, added to every goal of an
    // offered order with that kind and id; onOrderReached(button) for each offered order whose
    // goals are then all reached. Throws std::invalid_argument for a negative amount.
    void CheckNhiemVu(int loaiNV, int idVP, int sl);
    // The report sent to the current board, if there is one (what the progress hooks call).
    static void report(int loaiNV, int idVP, int sl);

    // The claim's bookkeeping: "missioncomplete"+order = 1, then the offer again. The rewards fly
    // from the panel. Throws std::out_of_range for an order the catalogue lacks.
    void complete(int order);

    // The offered orders, at most kMaxOffered, in catalogue order.
    const std::vector<int>& mangIDNhiemVu() const { return offered_; }
    // "slhoanthanh"+order+goal.
    int progress(int order, int goal) const;
    // Every goal of the order has reached its count. Throws std::out_of_range for a bad order.
    bool reached(int order) const;
    bool done(int order) const;

    std::function<void()> onOfferChanged;
    std::function<void(int button)> onOrderReached;
    // After a report that added to a goal of an offered order (the buttons show its progress).
    std::function<void()> onProgress;

private:
    const Mission& order(int i) const;

    PrefStore& store_;
    const DataMission& ms_;
    std::vector<int> offered_;
};

} // namespace farm
