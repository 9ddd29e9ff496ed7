// The random-play soak: the player, the rules it checks, the replay and the shortening of a
// failing script.
#include "drills/Soak.h"
#include "drills/SoakWatch.h"

#include "app/Content.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "game/FarmGame.h"
#include "platform/ads/StandInPolicy.h"
#include "platform/engine/Engine.h"
#include "platform/input/HitArea.h"
#include "platform/render/Canvas.h"
#include "platform/render/PictureLibrary.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <sstream>

namespace farm::drills {

namespace {

using Op = ScenarioCommand::Op;

// A zero scale on the node or on a parent hides it although it is still active, so the whole
// parent chain is checked.
bool shown(const Node& n) {
    if (!n.activeInHierarchy()) return false;
    for (const Node* p = &n; p; p = p->parent())
        if (p->localScale().x == 0 || p->localScale().y == 0) return false;
    return true;
}

// A name the runner finds the node by: its own when no other node has it, else a child path from
// the nearest ancestor that has a name of its own. Empty when there is none.
std::string nameOf(Scene& scene, Node& node) {
    std::vector<std::size_t> path;
    for (Node* n = &node; n; n = n->parent()) {
        // A slash would read as a path separator and a space would split the script line, so such
        // names are passed over. find must also give back this very node, which rules out a name
        // that resolves to another one.
        if (!n->name().empty() && n->name().find('/') == std::string::npos &&
            n->name().find(' ') == std::string::npos && scene.find(n->name()) == n) {
            std::string s = n->name();
            // path was gathered from the node upwards, so it is written out backwards: child 2 of
            // child 0 of a node named Panel is stored as {2, 0} and reads Panel/0/2.
            for (auto it = path.rbegin(); it != path.rend(); ++it) s += "/" + std::to_string(*it);
            return scene.findPath(s) == &node ? s : std::string();
        }
        path.push_back(n->siblingIndex());
    }
    return {};
}

// One game under the runner with the watch on it.
class Session {
public:
    Session() : runner_(options(), out_, err_), watch_(runner_) {}
    ~Session() {
        try {
            runner_.finish();
        } catch (...) {}
    }

    ScenarioRunner& runner() { return runner_; }
    Watch& watch() { return watch_; }

    // Runs one line and checks the rules. Empty: all well; `skipped` when it could not run for a
    // reason a shortened script may have (an object that is not there, a game not running).
    std::string play(const std::string& line, bool& skipped, SoakSummary& s) {
        skipped = false;
        ScenarioScript parsed = ScenarioScript::parse(line);
        if (parsed.error || parsed.commands.empty()) return "malformed line: " + line;
        ScenarioCommand c = parsed.commands.front();
        const bool running = runner_.engine() != nullptr;
        // Told before the step, since afterwards the engine the watch is attached to may be gone.
        if (running && (c.op == Op::Quit || c.op == Op::Kill || c.op == Op::Restart)) watch_.closing();
        if (c.op == Op::Start || c.op == Op::Restart) watch_.starting();
        if (LocalDateTime t; c.op == Op::Clock && LocalDateTime::parse(c.value, t)) {
            // Measured before the step moves the device clock. A running game's watch gets the
            // signed seconds; with no game running the absolute amount goes to awayHours, so two
            // hours back adds 2.0.
            const std::int64_t moved = t.civilSeconds() - runner_.device().now().civilSeconds();
            if (running)
                watch_.clockMoved(moved);
            else
                s.awayHours += std::abs(double(moved)) / 3600;
        }
        // Emptied so that the text read below comes from this command alone.
        err_.str({});
        const double before = runner_.engine() ? runner_.engine()->clock().time() : 0;
        int code = 0;
        try {
            code = runner_.step(c);
        } catch (const std::exception& e) { return std::string("the command threw: ") + e.what(); }
        if (runner_.engine() && running) s.playedHours += (runner_.engine()->clock().time() - before) / 3600;
        // Code 2 is a command that could not run. The reasons listed can arise from random or
        // shortened scripts and just skip the line; another reason is a failure.
        if (code == 2) {
            const std::string e = err_.str();
            for (const char* harmless :
                 {"no object '", "is not a registered panel", "the game is not running", "already running",
                  "screen must come before"})
                if (e.find(harmless) != std::string::npos) {
                    skipped = true;
                    return {};
                }
            return "the command could not run: " + e;
        }
        if (code == 1) return "an expectation failed: " + err_.str();
        ++s.actions;
        // These commands change the game's values from outside its play, so the watch is told
        // before always() runs its checks.
        if (c.op == Op::Set || c.op == Op::Delete || c.op == Op::Fresh) watch_.rebase();
        if (c.op == Op::Start || c.op == Op::Restart) {
            if (s.actions > 1) ++s.restarts;
            if (std::string why = watch_.afterStart(); !why.empty()) return "after the start: " + why;
        }
        if (c.op == Op::Kill) ++s.kills;
        ++s.checks;
        if (std::string why = watch_.always(); !why.empty()) return why;
        return {};
    }

private:
    ScenarioRunner::Options options() {
        ScenarioRunner::Options o = farmOptions();
        // The hook uses watch_, which is built after runner_, so it must not run until the
        // constructor has finished.
        o.onEngine = [this](Engine& e) { watch_.attach(e); };
        return o;
    }

    // The order matters: runner_ writes to the streams and watch_ refers to runner_, so they are
    // built in this order and destroyed in reverse.
    std::ostringstream out_, err_;
    ScenarioRunner runner_;
    Watch watch_;
};

// Picks the next action from what the scene offers.
class Player {
public:
    Player(std::uint32_t seed, int longestWait) : rng_(seed), longestWait_(std::max(1, longestWait)) {}

    // Returns the lines to play in order, often just one. With no engine the game is closed, so it
    // must be started, in six cases of ten after a clock jump. Otherwise an open seed picker, then
    // a tool on show, is used with an even chance each; failing that, a weighted roll decides.
    std::vector<std::string> next(ScenarioRunner& runner) {
        Engine* e = runner.engine();
        if (!e) {
            std::vector<std::string> out;
            if (chance(0.6)) out.push_back("clock " + jump(runner));
            out.push_back("start");
            return out;
        }
        Scene& scene = e->scene();
        // Farm work first when it is on offer: a seed chosen in the picker, a tool dragged over
        // the farm.
        if (Node* seeds = scene.findPath("DialogHatGiong/dialog/list/Viewport/Content");
            seeds && shown(*seeds) && chance(0.5)) {
            std::vector<std::string> cards;
            // The fifth child of a card is what gets tapped; cards where it is absent, not shown
            // or cannot be named are left out.
            for (std::size_t i = 0; i < seeds->childCount(); ++i)
                if (Node* buy = seeds->child(i) ? seeds->child(i)->child(std::size_t{4}) : nullptr;
                    buy && shown(*buy))
                    if (std::string n = nameOf(scene, *buy); !n.empty()) cards.push_back(n);
            if (!cards.empty()) return {"tap " + pick(cards)};
        }
        if (auto tools = this->tools(scene); !tools.empty() && chance(0.5)) {
            const std::string tool = pick(tools);
            if (tool.find("ItemVP") != std::string::npos) return {"drag " + tool + " DialogNhaMay/1/Slots"};
            auto places = structures(scene);
            std::string line = "drag " + tool;
            for (int i = range(1, 5); i > 0 && !places.empty(); --i) line += " " + pick(places);
            return {line};
        }
        // One roll over 100 shares out the actions: 0 to 23 taps a button (24%), 24 to 41 a
        // structure (18%), and so on down to 97 for a clock jump. Where a band finds nothing to
        // act on, and for 98 and 99, control falls through to the short wait at the end.
        const int roll = range(0, 99);
        if (roll < 24) {
            if (auto t = pick(buttons(scene)); !t.empty()) return {"tap " + t};
        } else if (roll < 42) {
            if (auto t = pick(structures(scene)); !t.empty()) return {"tap " + t};
        } else if (roll < 54) {
            auto tools = this->tools(scene);
            auto places = structures(scene);
            if (!tools.empty() && !places.empty()) {
                std::string line = "drag " + pick(tools);
                if (line.find("ItemVP") != std::string::npos) return {line + " DialogNhaMay/1/Slots"};
                for (int i = range(1, 4); i > 0; --i) line += " " + pick(places);
                return {line};
            }
        } else if (roll < 58) {
            if (auto t = pick(structures(scene)); !t.empty()) {
                // A long press: held for 0.6 to 1.6 s, moved through up to three points, then
                // released. The lines go out as one batch so that no other action is drawn before
                // the release.
                std::vector<std::string> out{"press " + t, "wait " + decimal(0.6, 1.6)};
                for (int i = range(0, 3); i > 0; --i) out.push_back("move " + screenPoint());
                out.push_back("release");
                return out;
            }
        } else if (roll < 62) {
            return {"drag " + screenPoint() + " " + screenPoint()};
        } else if (roll < 66) {
            return {"tap " + screenPoint()};
        } else if (roll < 71) {
            return {"back"};
        } else if (roll < 85) {
            return {"wait " + decimal(0.1, 5)};
        } else if (roll < 89) {
            // The lower bound drops with a small limit so that the range stays valid: a limit of
            // 600 gives 20 to 600, a limit of 10 gives 10.
            return {"wait " + std::to_string(range(std::min(20, longestWait_), longestWait_))};
        } else if (roll < 93) {
            return {"frames " + std::to_string(range(1, 30))};
        } else if (roll < 96) {
            return {range(0, 1) ? "kill" : "quit"};
        } else if (roll < 97) {
            return {"restart"};
        } else if (roll < 98) {
            return {"clock " + jump(runner)};
        }
        return {"wait " + decimal(0.1, 2)};
    }

private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    int range(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    std::string decimal(double lo, double hi) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", std::uniform_real_distribution<double>(lo, hi)(rng_));
        return buf;
    }
    std::string pick(const std::vector<std::string>& v) {
        // An empty list gives an empty string, which callers test for; range(0, -1) would be
        // invalid.
        return v.empty() ? std::string() : v[static_cast<std::size_t>(range(0, int(v.size()) - 1))];
    }
    std::string screenPoint() {
        return "screen:" + std::to_string(range(0, 1279)) + "," + std::to_string(range(0, 719));
    }
    // The clock moved by seconds, minutes, hours or days, mostly forward.
    std::string jump(ScenarioRunner& runner) {
        // Out of ten draws, four give seconds, three minutes, two hours and one days. A kind of 7
        // with 5 drawn gives 5 * 3600 = 18000 s.
        const int kind = range(0, 9);
        std::int64_t d = kind < 4   ? range(1, 59)
                         : kind < 7 ? range(1, 59) * 60
                         : kind < 9 ? range(1, 23) * 3600
                                    : range(1, 3) * 86400;
        if (chance(0.25)) d = -d;
        return LocalDateTime::fromCivilSeconds(runner.device().now().civilSeconds() + d).toString();
    }
    std::vector<std::string> buttons(Scene& scene) {
        std::vector<std::string> out;
        for (Button* b : scene.findComponents<Button>(false))
            if (shown(b->node()))
                if (std::string n = nameOf(scene, b->node()); !n.empty()) out.push_back(n);
        return out;
    }
    std::vector<std::string> structures(Scene& scene) {
        std::vector<std::string> out;
        for (HitArea* h : scene.findComponents<HitArea>(false)) {
            Node& n = h->node();
            if (!shown(n)) continue;
            // Hit areas on a screen canvas are left out; those under no canvas, or under one of
            // another mode, stay.
            if (Canvas* c = n.getInParents<Canvas>(); c && c->mode == Canvas::Mode::Screen) continue;
            if (std::string name = nameOf(scene, n); !name.empty()) out.push_back(name);
        }
        return out;
    }
    std::vector<std::string> tools(Scene& scene) {
        std::vector<std::string> out;
        for (const char* path :
             {"GieoHat", "DialogLiem/panel/IconLiem/liem", "DialogTimeNS/phan1", "DialogTimeNS/phan2",
              "DialogTimeCayLauNam/nuoc1", "DialogTimeCayLauNam/nuoc2"})
            if (Node* n = scene.findPath(path); n && shown(*n)) out.push_back(path);
        if (Node* list = scene.findPath("DialogNhaMay/1/List/Viewport/Content"); list && shown(*list))
            for (std::size_t i = 0; i < list->childCount(); ++i)
                if (Node* card = list->child(i); card && shown(*card))
                    if (std::string n = nameOf(scene, *card); !n.empty()) out.push_back(n);
        return out;
    }

    // Supplies every draw, so a seed repeats its choices as long as the scene offers the same. The
    // standard fixes mt19937 but not the distributions, so another standard library may draw
    // differently; the recorded script, not the seed, is what to replay.
    std::mt19937 rng_;
    int longestWait_;
};

// A new game; odd seeds skip the tutorial and start at level 6 with a fuller purse.
std::vector<std::string> opening(std::uint32_t seed) {
    std::vector<std::string> s{"lang en", "start"};
    if (seed % 2 == 1)
        for (const char* line : {"delete huongdan", "set level int 6", "set kinhnghiemmax int 130",
                                 "set coin int 60000", "set diamond int 400", "restart"})
            s.push_back(line);
    return s;
}

} // namespace

ScenarioRunner::Options farmOptions() {
    // Loaded once and shared by every session, since shortening a script creates many. The art
    // directory is set before the content is checked.
    static const content::Checked& content = []() -> const content::Checked& {
        PictureLibrary::instance().setArtDirectory(content::artDirectory());
        return content::checked();
    }();
    ScenarioRunner::Options o;
    o.language = "en";
    o.videoNetwork = std::make_shared<ads::StandInNetwork>();
    // Holds on to the network so that each game made from these options talks to the same one.
    o.makeGame = [network = o.videoNetwork] {
        auto game =
            std::make_unique<FarmGame>(content.report.catalogues, content.report.notices, content.layout);
        GameAds ads;
        ads.network = network;
        game->setAds(std::move(ads));
        return game;
    };
    return o;
}

SoakRun playSoak(std::uint32_t seed, long long actions, int longestWait) {
    SoakRun run;
    run.summary.seed = seed;
    Session session;
    Player player(seed, longestWait);
    auto playLine = [&](const std::string& line) {
        bool skipped = false;
        std::string why = session.play(line, skipped, run.summary);
        // A skipped line is left out of the script, so what is recorded is what ran or failed.
        if (skipped) return true;
        run.script.push_back(line);
        if (!why.empty()) {
            run.failure = SoakFailure{run.script.size() - 1, why};
            return false;
        }
        return true;
    };
    for (const std::string& line : opening(seed))
        if (!playLine(line)) break;
    // The limit is tested between batches, so a batch can run past it: with 99 of 100 done, a long
    // press of six lines ends at 105.
    while (!run.failure && run.summary.actions < actions)
        for (const std::string& line : player.next(session.runner()))
            if (!playLine(line)) break;
    run.summary.grants = session.watch().grants();
    return run;
}

SoakRun replaySoak(const std::vector<std::string>& script) {
    SoakRun run;
    Session session;
    for (std::size_t i = 0; i < script.size(); ++i) {
        bool skipped = false;
        std::string why = session.play(script[i], skipped, run.summary);
        // Skipped lines are kept here, unlike in playSoak, so a failure's index fits the script
        // passed in.
        run.script.push_back(script[i]);
        if (!why.empty()) {
            run.failure = SoakFailure{i, why};
            break;
        }
    }
    run.summary.grants = session.watch().grants();
    return run;
}

// Each trial replays a whole script in a new session, and a shorter script is kept when it breaks
// the same rule. The result still fails that way but need not be the shortest possible.
std::vector<std::string> shortestFailing(const std::vector<std::string>& script, const SoakFailure& failure,
                                         int budget) {
    // The same rule: the failure's text up to its first number.
    auto rule = [](const std::string& why) {
        const auto cut = why.find_first_of("0123456789");
        // "coins fell by 5" and "coins fell by 12" would both give "coins fell by ", so differing
        // amounts still match. A text without digits is compared whole.
        return why.substr(0, cut);
    };
    const std::string wanted = rule(failure.what);
    auto fails = [&](const std::vector<std::string>& s) {
        // Once the budget of replays is spent a trial counts as not failing, so best keeps its
        // last accepted form.
        if (budget-- <= 0) return false;
        SoakRun r = replaySoak(s);
        return r.failure && rule(r.failure->what) == wanted;
    };
    // Commands after the failing one cannot have caused it, so they are cut: a failure at index 11
    // keeps the first 12 lines.
    std::vector<std::string> best(
        script.begin(), script.begin() + static_cast<long>(std::min(script.size(), failure.command + 1)));
    // Delta debugging: drop chunks, halving their size when no chunk can go.
    std::size_t chunk = std::max<std::size_t>(1, best.size() / 2);
    while (budget > 0 && best.size() > 1) {
        bool dropped = false;
        for (std::size_t at = 0; at < best.size() && budget > 0;) {
            std::vector<std::string> trial(best.begin(), best.begin() + static_cast<long>(at));
            trial.insert(trial.end(), best.begin() + static_cast<long>(std::min(best.size(), at + chunk)),
                         best.end());
            if (!trial.empty() && fails(trial)) {
                // at stays put, since the next chunk has now moved into this place.
                best = std::move(trial);
                dropped = true;
            } else {
                at += chunk;
            }
        }
        // The size is halved after a full pass that dropped nothing, and such a pass at size 1
        // ends the search. Twelve lines that cannot be shortened are tried in chunks of 6, 3 and
        // 1.
        if (!dropped) {
            if (chunk == 1) break;
            chunk = std::max<std::size_t>(1, chunk / 2);
        }
    }
    return best;
}

std::string summaryLine(const SoakSummary& s, bool passed) {
    char buf[400];
    // lost is a flag, 1 for a failed run, and not a count. snprintf cuts an overlong line to fit
    // the buffer.
    std::snprintf(buf, sizeof buf,
                  "soak seed=%u actions=%lld restarts=%lld kills=%lld played_h=%.2f away_h=%.1f checks=%lld "
                  "grants=%lld lost=%d result=%s",
                  s.seed, s.actions, s.restarts, s.kills, s.playedHours, s.awayHours, s.checks, s.grants,
                  passed ? 0 : 1, passed ? "pass" : "FAIL");
    return buf;
}

} // namespace farm::drills
