#include "orders/DailyQuestProgress.h"

#include "core/Counters.h"
#include "core/GameClock.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "platform/store/PrefStore.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <string>

namespace farm {

DailyQuestProgress* DailyQuestProgress::instance = nullptr;

DailyQuestProgress::DailyQuestProgress(PrefStore& store, const DeviceClock& device,
                                       const std::vector<mangNV>& mangnv)
    : store_(store), device_(device), mangnv_(mangnv) {
    instance = this;
}

DailyQuestProgress::~DailyQuestProgress() {
    if (instance == this) instance = nullptr;
}

const mangNV& DailyQuestProgress::quest(int i) const {
    if (i < 0 || std::size_t(i) >= mangnv_.size())
        throw std::out_of_range("daily quest " + std::to_string(i) + " is not in the list (" +
                                std::to_string(mangnv_.size()) + " quests)");
    return mangnv_[std::size_t(i)];
}

int DailyQuestProgress::today() const {
    return gameclock::dayOfYear(device_.now());
}

void DailyQuestProgress::dayCheck() {
    using gameclock::CalendarDay;
    CalendarDay d = CalendarDay::Missed;
    if (store_.has(keys::daydailymission())) {
        const int saved = store_.getInt(keys::daydailymission());
        // The manager knows the moment the game last ran: a clock set back across the turn of
        // the year is told from a year away. Its clock is asked only of a day of the year: any
        // other day counts as missed.
        d = Manager::instance
                ? gameclock::calendarDay(
                      saved, device_.now(),
                      Manager::instance->elapsedSince(std::clamp(saved, 1, 366) * gameclock::kSecondsPerDay))
                : gameclock::calendarDay(saved, device_);
    }
    // A clock set back keeps today's quests and claims: back a day and forward again hands
    // nothing out twice.
    if (d == CalendarDay::Same || d == CalendarDay::SetBack)
        check();
    else
        GiaoNV();
}

void DailyQuestProgress::GiaoNV() {
    store_.setInt(keys::daydailymission(), today());
    for (int i = 0; i < questCount(); ++i) {
        store_.setInt(keys::slnv(i), 0);
        store_.remove(keys::hoanthanhnv(i));
    }
}

void DailyQuestProgress::CheckMission(int idNV, int sl) {
    if (sl < 0)
        throw std::invalid_argument("daily quest " + std::to_string(idNV) + ": negative amount " +
                                    std::to_string(sl));
    // Panel tests run on short quest lists; a report no quest asks for is simply not counted.
    if (idNV < 0 || idNV >= questCount()) return;
    if (claimed(idNV)) return;
    const std::string key = keys::slnv(idNV);
    addToCounter(store_, key, sl);
    if (reached(idNV)) setBadge(true);
}

void DailyQuestProgress::report(int idNV, int sl) {
    if (instance) instance->CheckMission(idNV, sl);
}

void DailyQuestProgress::check() {
    bool anyReached = false, waiting = false;
    for (int i = 0; i < questCount(); ++i) {
        if (!reached(i)) continue;
        anyReached = true;
        if (!claimed(i)) waiting = true;
    }
    if (anyReached) setBadge(waiting);
}

DailyQuestProgress::Claim DailyQuestProgress::ReceivedGift(int idnv) {
    const mangNV& q = quest(idnv);
    if (claimed(idnv)) return Claim::AlreadyClaimed;
    if (!reached(idnv)) {
        if (logDiagnostics) std::clog << "Chua hoan thanh nv\n";
        return Claim::NotReached;
    }
    store_.setInt(keys::hoanthanhnv(idnv), 1);
    if (Manager* m = Manager::instance) {
        if (q.loaiThuong != 0)
            m->TangDiamond(q.slThuong);
        else
            m->TangCoin(q.slThuong);
        m->TangKinhNghiem(q.exp);
    }
    check();
    return Claim::Claimed;
}

int DailyQuestProgress::progress(int i) const {
    return store_.getInt(keys::slnv(i));
}

bool DailyQuestProgress::claimed(int i) const {
    return store_.has(keys::hoanthanhnv(i));
}

bool DailyQuestProgress::reached(int i) const {
    return progress(i) >= quest(i).slComplete;
}

void DailyQuestProgress::setBadge(bool shown) {
    thongBaoNv = shown;
    if (onBadge) onBadge(shown);
}

} // namespace farm
