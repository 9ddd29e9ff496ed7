/*
 * Counts reports toward the goals of the orders on offer and keeps counts and claims in the store.
 * CheckSlNhiemVu fills offered_, CheckNhiemVu adds only to the orders listed there, and complete
 * marks a claim and fills the list again. The list itself lives only in memory, so a new object
 * counts nothing until CheckSlNhiemVu has run once.
 */
#include "orders/MissionProgress.h"

#include "core/Counters.h"
#include "core/Keys.h"
#include "platform/store/PrefStore.h"

#include <stdexcept>
#include <string>

namespace farm {

MissionProgress* MissionProgress::instance = nullptr;

MissionProgress::MissionProgress(PrefStore& store, const DataMission& ms) : store_(store), ms_(ms) {
    instance = this;
}

MissionProgress::~MissionProgress() {
    // A newer object may have taken over the pointer; destroying the older one must then leave it
    // alone.
    if (instance == this) instance = nullptr;
}

const Mission& MissionProgress::order(int i) const {
    if (i < 0 || std::size_t(i) >= ms_.data.size())
        throw std::out_of_range("order " + std::to_string(i) + " is not in DataMission (" +
                                std::to_string(ms_.data.size()) + " orders)");
    return ms_.data[std::size_t(i)];
}

void MissionProgress::CheckSlNhiemVu() {
    offered_.clear();
    const int level = store_.getInt(keys::level());
    // At level 5, with capMo 1, 3, 8, 4, 5 and order 0 claimed, the offer is 1, 3, 4.
    for (std::size_t i = 0; i < ms_.data.size() && offered_.size() < kMaxOffered; ++i) {
        if (level < ms_.data[i].capMo) continue;
        if (store_.has(keys::missioncomplete(int(i)))) continue;
        offered_.push_back(int(i));
    }
    if (onOfferChanged) onOfferChanged();
}

void MissionProgress::CheckNhiemVu(int loaiNV, int idVP, int sl) {
    if (sl < 0)
        throw std::invalid_argument("order progress of kind " + std::to_string(loaiNV) + " for " +
                                    std::to_string(idVP) + ": negative amount " + std::to_string(sl));
    bool added = false;
    for (std::size_t b = 0; b < offered_.size(); ++b) {
        const int o = offered_[b];
        const Mission& m = order(o);
        for (std::size_t j = 0; j < m.slNvNho.size(); ++j) {
            const ItemMission& goal = m.slNvNho[j];
            if (goal.id != idVP || goal.LoaiNV != loaiNV) continue;
            const std::string key = keys::slhoanthanh(o, int(j));
            addToCounter(store_, key, sl);
            added = true;
        }
        // Reads the store, so it must follow the additions. It is tested even for orders this
        // report did not touch, so a finished order is signalled again at each report; b is the
        // place in the offer, not the catalogue index.
        if (reached(o) && onOrderReached) onOrderReached(int(b));
    }
    if (added && onProgress) onProgress();
}

void MissionProgress::report(int loaiNV, int idVP, int sl) {
    if (instance) instance->CheckNhiemVu(loaiNV, idVP, sl);
}

void MissionProgress::complete(int o) {
    // Called for its range check: a bad index throws before a claim is written.
    order(o);
    store_.setInt(keys::missioncomplete(o), 1);
    CheckSlNhiemVu();
}

int MissionProgress::progress(int o, int goal) const {
    return store_.getInt(keys::slhoanthanh(o, goal));
}

bool MissionProgress::reached(int o) const {
    const Mission& m = order(o);
    for (std::size_t j = 0; j < m.slNvNho.size(); ++j)
        if (progress(o, int(j)) < m.slNvNho[j].slHoanThanhNV) return false;
    return true;
}

bool MissionProgress::done(int o) const {
    order(o);
    return store_.has(keys::missioncomplete(o));
}

} // namespace farm
