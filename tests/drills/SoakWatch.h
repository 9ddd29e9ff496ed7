// The rules the soak checks between commands and across restarts (docs/reliability.md).
#pragma once

#include "app/ScenarioRunner.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "core/NumberText.h"
#include "core/Progress.h"
#include "farming/CayLauNam.h"
#include "farming/Odat.h"
#include "platform/engine/Engine.h"
#include "platform/render/Label.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/time/FrameClock.h"
#include "platform/time/Scheduler.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>

namespace farm::drills {

struct Plot {
    int id = 0;
    int time = 0;
};

// What the rules compare a restart with: the game as it stood when it was closed.
struct Closed {
    bool valid = false;
    std::map<std::string, Plot> plots; // planted plots
    std::map<std::string, int> trees;  // fruit trees that have started: seconds left
    std::map<std::string, int> counts; // stocks and the pens', hives' and factories' counts
    int level = 0;
    std::int64_t at = 0; // device seconds when it closed
};

constexpr const char* kStockPrefixes[] = {"slnongsan",  "slquacaylaunam", "slspvatnuoi",
                                          "slvpnhamay", "slphanbon",      "slnuoc"};
constexpr const char* kHeldPrefixes[] = {"slspchuong", "slthucanchuong", "slmatongchuong", "sanxuatxong",
                                         "dangsanxuat"};

// The rules, checked between commands on the runner's game.
class Watch {
public:
    explicit Watch(ScenarioRunner& runner) : runner_(runner), owner_(&watchScene_.create("SoakWatch")) {}

    // A new engine: its balance notices are counted from the start, whatever scenes it builds (the
    // listener's node is in a scene of the watch's own, which no scene change of the game ends).
    void attach(Engine& engine) {
        engine.news().subscribe<progress::BalanceChanged>(*owner_, [this](const progress::BalanceChanged& c) {
            if (c.kind < 0 || c.kind > 2) return;
            sum_[c.kind] += c.amount;
            ++grants_;
        });
    }

    // The script wrote saved keys itself: the balances start again from what they hold, and the
    // HUD shows them from the next start.
    void rebase() {
        rebase_ = true;
        hudStale_ = true;
    }
    long long grants() const { return grants_; }

    // Before a quit, kill or restart: the game as it is.
    void closing() {
        closed_ = {};
        Engine* e = runner_.engine();
        if (!e || !ready()) return;
        closed_.valid = true;
        PrefStore& store = e->store();
        for (Odat* o : e->scene().findComponents<Odat>(true))
            if (o->checktrong) closed_.plots[o->node().name()] = {o->idCayTrong, o->time};
        for (farming::CayLauNam* t : e->scene().findComponents<farming::CayLauNam>(true))
            if (store.has(keys::time(t->node().name()))) closed_.trees[t->node().name()] = t->time;
        for (const char* p : kStockPrefixes)
            for (auto& entry : store.entries(p)) closed_.counts[entry.key] = entry.i;
        for (const char* p : kHeldPrefixes)
            for (auto& entry : store.entries(p)) closed_.counts[entry.key] = entry.i;
        closed_.level = store.getInt(keys::level());
        closed_.at = runner_.device().now().civilSeconds();
    }
    void starting() { startAt_ = runner_.device().now().civilSeconds(); }
    // The device's clock set while the game runs, by this many seconds either way.
    void clockMoved(std::int64_t seconds) { movedWhileRunning_ += seconds < 0 ? -seconds : seconds; }
    std::int64_t closedAt() const { return closed_.at; }

    // After a start: what the closed game held is there, and its timers went on from where they were.
    std::string afterStart() {
        Engine* e = runner_.engine();
        prevPlots_.clear();
        hudStale_ = false;
        if (!e || !closed_.valid || !ready()) return {};
        const Closed before = closed_;
        closed_ = {};
        PrefStore& store = e->store();
        const std::int64_t away = startAt_ - before.at;
        const std::int64_t movedWhileRunning = movedWhileRunning_;
        movedWhileRunning_ = 0;
        const std::int64_t loading = runner_.device().now().civilSeconds() - startAt_;
        std::ostringstream why;
        // Seconds left now against seconds left at the close less the time away and the loading.
        auto timer = [&](const std::string& what, int was, int now) {
            if (was <= 0) {
                if (now > 0) why << what << " was ripe and grows again (" << now << " s left); ";
                return;
            }
            // A clock moved while the game ran counts for a timer only if it had not saved since.
            const std::int64_t want = std::int64_t(was) - away - loading;
            const std::int64_t lo = std::max<std::int64_t>(0, want - 3 - movedWhileRunning);
            const std::int64_t hi = std::max<std::int64_t>(0, want + 2 + movedWhileRunning);
            if (now < lo || now > hi)
                why << what << " has " << now << " s left, " << was << " s at the close, " << away
                    << " s away and " << loading << " s loading; ";
        };
        std::map<std::string, Odat*> plots;
        for (Odat* o : e->scene().findComponents<Odat>(true)) plots[o->node().name()] = o;
        for (auto& [name, p] : before.plots) {
            auto it = plots.find(name);
            if (it == plots.end() || !it->second->checktrong) {
                why << name << " had crop " << p.id << " and is empty; ";
                continue;
            }
            if (it->second->idCayTrong != p.id)
                why << name << " had crop " << p.id << ", now " << it->second->idCayTrong << "; ";
            timer(name, p.time, it->second->time);
        }
        for (auto& [name, o] : plots)
            if (o->checktrong && !before.plots.count(name)) why << name << " was empty and has a crop; ";
        for (farming::CayLauNam* t : e->scene().findComponents<farming::CayLauNam>(true)) {
            auto it = before.trees.find(t->node().name());
            if (it != before.trees.end()) timer(t->node().name(), it->second, t->time);
        }
        const bool levelled = store.getInt(keys::level()) != before.level;
        std::map<std::string, int> now;
        for (const char* p : kStockPrefixes)
            for (auto& entry : store.entries(p)) now[entry.key] = entry.i;
        for (auto& [key, was] : before.counts) {
            if (key.rfind("sl", 0) != 0 || key.rfind("slspchuong", 0) == 0 ||
                key.rfind("slthucanchuong", 0) == 0 || key.rfind("slmatongchuong", 0) == 0)
                continue;
            // Reaching level 2 restocks crop 1.
            if (levelled && key == keys::slnongsan(1)) continue;
            if (now[key] != was) why << key << " was " << was << " at the close, " << now[key] << " after; ";
        }
        auto held = [&](const std::string& key) {
            auto it = before.counts.find(key);
            return it == before.counts.end() ? 0 : it->second;
        };
        // Products: a pen's fed and waiting, a factory's queued and finished, are the same after
        // the catch-up, moved from one to the other; a hive's jars only grow.
        for (auto& [key, was] : before.counts) {
            if (key.rfind("slspchuong", 0) == 0) {
                const std::string name = key.substr(4);
                const int fed = held(keys::slthucan(name)), fedNow = store.getInt(keys::slthucan(name));
                const int ready = store.getInt(key);
                if (ready < was || ready + fedNow != was + fed)
                    why << name << " had " << was << " products and " << fed << " feeds, now " << ready
                        << " and " << fedNow << "; ";
            } else if (key.rfind("sanxuatxong", 0) == 0) {
                const std::string name = key.substr(11);
                const int queued = held(keys::dangsanxuat(name)),
                          queuedNow = store.getInt(keys::dangsanxuat(name));
                const int done = store.getInt(key);
                if (done < was || done + queuedNow != was + queued)
                    why << name << " had " << was << " finished and " << queued << " queued, now " << done
                        << " and " << queuedNow << "; ";
            } else if (key.rfind("slmatongchuong", 0) == 0) {
                if (store.getInt(key) < was)
                    why << key << " was " << was << ", now " << store.getInt(key) << "; ";
            }
        }
        return why.str();
    }

    // After every command while the farm runs.
    std::string always() {
        Engine* e = runner_.engine();
        if (!e || !ready()) return {};
        PrefStore& store = e->store();
        std::ostringstream why;
        const long long totals[3] = {
            experience(store) + store.getInt(keys::dangbaykinhnghiem()),
            static_cast<long long>(store.getInt(keys::coin())) + store.getInt(keys::dangbaycoin()),
            static_cast<long long>(store.getInt(keys::diamond())) + store.getInt(keys::dangbaydiamond())};
        if (rebase_) {
            for (int k = 0; k < 3; ++k) base_[k] = totals[k] - sum_[k];
            rebase_ = false;
        }
        static const char* kNames[3] = {"experience", "coins", "diamonds"};
        for (int k = 0; k < 3; ++k)
            if (totals[k] != base_[k] + sum_[k])
                why << kNames[k] << " (with those in flight) are " << totals[k] << ", but "
                    << base_[k] + sum_[k] << " were given less spent; ";
        for (auto& entry : store.entries("sl"))
            if (entry.type == PrefType::Int && entry.i < 0) why << entry.key << " is " << entry.i << "; ";
        if (store.getInt(keys::coin()) < 0) why << "coins are " << store.getInt(keys::coin()) << "; ";
        if (store.getInt(keys::diamond()) < 0)
            why << "diamonds are " << store.getInt(keys::diamond()) << "; ";
        if (store.getInt(keys::level()) < level_)
            why << "the level went from " << level_ << " to " << store.getInt(keys::level()) << "; ";
        level_ = store.getInt(keys::level());
        // The plots the scene shows are the plots saved.
        int plots = 0;
        std::map<std::string, Plot> nowPlots;
        for (Odat* o : e->scene().findComponents<Odat>(true)) {
            ++plots;
            const std::string& n = o->node().name();
            const bool saved =
                store.has(keys::id(n)) && store.has(keys::time(n)) && store.has(keys::timethuc(n));
            if (o->checktrong != saved)
                why << n
                    << (o->checktrong ? " shows a crop that is not saved; "
                                      : " is empty but saved planted; ");
            else if (saved && store.getInt(keys::id(n)) != o->idCayTrong)
                why << n << " shows crop " << o->idCayTrong << ", saved " << store.getInt(keys::id(n))
                    << "; ";
            if (!o->checktrong) continue;
            nowPlots[n] = {o->idCayTrong, o->time};
            auto prev = prevPlots_.find(n);
            if (prev == prevPlots_.end() || prev->second.id != o->idCayTrong) continue;
            if (prev->second.time <= 0 && o->time > 0) why << n << " was ripe and grows again; ";
            if (o->time > prev->second.time)
                why << n << "'s timer went back from " << prev->second.time << " to " << o->time << "; ";
        }
        prevPlots_ = std::move(nowPlots);
        // A plot being placed is counted when it is put down.
        if (store.getInt(keys::move()) == 1 && plots != store.getInt(keys::slodat()))
            why << "the scene has " << plots << " plots, slodat is " << store.getInt(keys::slodat()) << "; ";
        if (Node* n = hudStale_ ? nullptr : e->scene().find("txtCoin"))
            if (Label* l = n->get<Label>(); l && l->text != numberText(store.getInt(keys::coin()), false))
                why << "the HUD shows " << l->text << " coins, " << store.getInt(keys::coin()) << " saved; ";
        return why.str();
    }

private:
    bool ready() const {
        Engine* e = runner_.engine();
        return e && Manager::instance && Manager::instance->started() && e->scene().find("GUI2");
    }
    // Every point of experience ever gained, from the level, what the level needed and the rest.
    static long long experience(const PrefStore& store) {
        long long total = store.getInt(keys::kinhnghiem());
        long long need = store.getInt(keys::kinhnghiemmax());
        for (int level = store.getInt(keys::level()); level >= 2; --level) {
            need -= Manager::experienceStep(level);
            total += need;
        }
        return total;
    }
    ScenarioRunner& runner_;
    FrameClock watchClock_;
    Scheduler watchScheduler_{watchClock_};
    Scene watchScene_{watchClock_, watchScheduler_};
    Node* owner_;
    long long sum_[3] = {0, 0, 0};
    long long base_[3] = {0, 0, 0};
    bool rebase_ = true;
    bool hudStale_ = false;
    long long grants_ = 0;
    int level_ = 0;
    std::map<std::string, Plot> prevPlots_;
    Closed closed_;
    std::int64_t startAt_ = 0;
    std::int64_t movedWhileRunning_ = 0;
};

} // namespace farm::drills
