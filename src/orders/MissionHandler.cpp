// The mission rotation: the pool, the draw, the checks and culls, and the two saved lists.
#include "orders/MissionHandler.h"

#include "core/Keys.h"
#include "platform/engine/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/store/PrefStore.h"

#include <algorithm>
#include <functional>
#include <set>

namespace farm::rotation {

// Runs a small set of on-screen missions whose state survives restarts through two name lists in
// the preference store. At creation the handler gathers the missions below its canvas into a pool,
// hides them, takes out the retired names, and shows the saved active ones again. From then on a
// caller draws missions into the free slots, checks them, and culls the done ones. The pool, the
// active list and each mission's accomplished flag are the shared state: the flag set by a check
// decides what a cull removes and which list a save puts the name in.
MissionHandler* MissionHandler::missionHandler = nullptr;

// Cuts at each comma and keeps a piece only when it has length, so "a,,b," gives "a" and "b", and
// an empty string gives an empty vector.
std::vector<std::string> splitMissionNames(const std::string& saved) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from <= saved.size()) {
        const std::size_t comma = saved.find(',', from);
        const std::size_t end = comma == std::string::npos ? saved.size() : comma;
        if (end > from) out.push_back(saved.substr(from, end - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return out;
}

namespace {

// Inverse of splitMissionNames. It relies on names being non-empty and free of commas, which
// collect() enforces for the pool.
std::string joinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) {
        if (!out.empty()) out += ',';
        out += n;
    }
    return out;
}

// Depth-first, parent before children; the starting node itself is not passed to fn.
void forEachBelow(Node& n, const std::function<void(Node&)>& fn) {
    for (const auto& c : n.children()) {
        fn(*c);
        forEachBelow(*c, fn);
    }
}

} // namespace

MissionHandler::MissionHandler(Engine& engine) : engine_(engine) {}

MissionHandler::~MissionHandler() {
    // Only the registered handler clears the pointer, so a duplicate going away leaves the first
    // one registered.
    if (missionHandler == this) missionHandler = nullptr;
}

void MissionHandler::awake() {
    // 1. One rotation: a second handler removes itself before it touches anything.
    if (missionHandler && missionHandler != this) {
        node().scene().destroy(node());
        return;
    }
    // 2.
    missionHandler = this;
    // Set only on the registered handler; onDestroy tests it, so a rejected duplicate never writes
    // the lists.
    cleanUp = true;
    // 3.
    Node* canvas = node().child(std::string_view(kCanvas));
    missionCanvas = canvas;
    if (canvas) canvas->setActive(true);
    // 4, 5.
    collect();
    // The order matters: everything is hidden first, then retired names leave the pool, so that a
    // name found in both saved lists is not shown again by ReactivateOld.
    TurnOffAll();
    RemoveAccomplished();
    ReactivateOld();
    // The lists as read, without the names skipped.
    SaveActiveMissions();
    SaveAccomplishedMissions();
}

void MissionHandler::collect() {
    allMissions.clear();
    refused_.clear();
    Node* canvas = missionCanvas.get();
    if (!canvas) return;
    std::set<std::string> seen;
    forEachBelow(*canvas, [&](Node& n) {
        Mission* m = n.get<Mission>();
        if (!m) return;
        // When a name repeats, the first mission met in the walk keeps it and later ones are
        // refused.
        const std::string& name = n.name();
        // The name is the mission's identity in the saved lists.
        if (name.empty() || name.find(',') != std::string::npos || !seen.insert(name).second) {
            refused_.push_back(name);
            return;
        }
        allMissions.emplace_back(m);
    });
}

void MissionHandler::TurnOffAll() {
    for (const Ref<Mission>& m : allMissions)
        if (Mission* p = m.get()) p->node().setActive(false);
    // Left out of the rotation, and so never shown.
    if (Node* canvas = missionCanvas.get())
        forEachBelow(*canvas, [](Node& n) {
            if (n.get<Mission>()) n.setActive(false);
        });
}

Mission* MissionHandler::inPool(const std::string& name) const {
    for (const Ref<Mission>& m : allMissions)
        if (Mission* p = m.get(); p && p->node().name() == name) return p;
    return nullptr;
}

void MissionHandler::removeFromPool(const std::string& name) {
    auto it = std::find_if(allMissions.begin(), allMissions.end(),
                           [&](const Ref<Mission>& m) { return m.get() && m->node().name() == name; });
    if (it != allMissions.end()) allMissions.erase(it);
}

bool MissionHandler::isActive(const Mission& m) const {
    return std::any_of(activeMissions.begin(), activeMissions.end(),
                       [&](const Ref<Mission>& a) { return a.get() == &m; });
}

void MissionHandler::RemoveAccomplished() {
    if (!saveAccomplishedMissions) return;
    for (const std::string& name : splitMissionNames(engine_.store().getString(keys::Accomplished()))) {
        Mission* m = inPool(name);
        if (!m) continue; // a name the canvas does not have
        // Marked, so the next save keeps it retired.
        m->accomplished = true;
        removeFromPool(name);
    }
}

void MissionHandler::ReactivateOld() {
    activeMissions.clear();
    if (!saveActiveMissions) return;
    for (const std::string& name : splitMissionNames(engine_.store().getString(keys::ActiveMissions()))) {
        // The limit holds for saved lists too: with a maximum of 3, a saved "a,b,c,d" shows a, b
        // and c, and the save at the end of awake drops d.
        if (int(activeMissions.size()) >= maxActiveMissions) break;
        Mission* m = inPool(name);
        if (!m || isActive(*m)) continue;
        activeMissions.emplace_back(m);
        m->node().setActive(true);
    }
}

void MissionHandler::tint(Mission& m, bool done) {
    const Color c = done ? finished : unfinished;
    if (auto* img = m.node().get<Image>())
        img->color = c;
    else if (auto* s = m.node().get<Sprite>())
        s->tint = c;
}

void MissionHandler::CheckMissions() {
    for (const Ref<Mission>& a : activeMissions) {
        Mission* m = a.get();
        if (!m) continue;
        const IMissionCheck* check = m->node().get<IMissionCheck>();
        // A mission without an IMissionCheck counts as not done. The flag is recomputed at each
        // check, so until it is culled a mission can go back to not done.
        m->accomplished = check && check->MissionStatus();
        tint(*m, m->accomplished);
    }
    // What the destruction's cull would save: a done mission is no longer shown, and a done
    // mission that does not recur is retired.
    SaveActiveMissions();
    SaveAccomplishedMissions();
}

void MissionHandler::CullAccomplished() {
    bool changed = false;
    for (auto it = activeMissions.begin(); it != activeMissions.end();) {
        Mission* m = it->get();
        if (!m || !m->accomplished) {
            // An entry whose mission no longer exists is dropped here without counting as a
            // change; one still open stays.
            it = m ? it + 1 : activeMissions.erase(it);
            continue;
        }
        m->node().setActive(false);
        if (m->recurring)
            m->accomplished = false;
        else
            removeFromPool(m->node().name());
        it = activeMissions.erase(it);
        changed = true;
    }
    if (!changed) return;
    SaveActiveMissions();
    SaveAccomplishedMissions();
}

void MissionHandler::RandomizeMissions() {
    // The pool includes the missions already shown. With a pool of 5, a maximum of 3 and 1 shown,
    // the first draw picks among 4 and the second among 3, and the shown one stays.
    if (int(allMissions.size()) >= maxActiveMissions) {
        // Drawn among the pool missions not shown yet, so each draw adds a new one.
        while (int(activeMissions.size()) < maxActiveMissions) {
            std::vector<Mission*> free;
            for (const Ref<Mission>& m : allMissions)
                if (Mission* p = m.get(); p && !isActive(*p)) free.push_back(p);
            // Pool entries can outlive their missions, so the size test above does not guarantee a
            // free one; without this break the loop would not end.
            if (free.empty()) break;
            Mission* pick = free[std::size_t(engine_.randomRange(0, int(free.size()) - 1))];
            pick->node().setActive(true);
            activeMissions.emplace_back(pick);
        }
    } else {
        // Too few to choose from, so the whole pool is shown. The list is rebuilt from empty to
        // avoid adding a mission that is already active twice.
        activeMissions.clear();
        for (const Ref<Mission>& m : allMissions)
            if (Mission* p = m.get()) {
                p->node().setActive(true);
                activeMissions.emplace_back(p);
            }
    }
    SaveActiveMissions();
}

void MissionHandler::ResetMissions() {
    PrefStore& store = engine_.store();
    store.remove(keys::ActiveMissions());
    store.remove(keys::Accomplished());
    store.flush();
    // Collecting again brings retired missions back into the pool, and only then does the loop
    // below reach them to clear their flags. Nothing is shown afterwards until RandomizeMissions
    // is called.
    collect();
    for (const Ref<Mission>& m : allMissions)
        if (Mission* p = m.get()) p->accomplished = false;
    TurnOffAll();
    activeMissions.clear();
}

void MissionHandler::ShowMissions() {
    if (Node* c = missionCanvas.get()) c->setActive(true);
}

void MissionHandler::HideMissions() {
    if (Node* c = missionCanvas.get()) c->setActive(false);
}

void MissionHandler::SaveActiveMissions() {
    if (!saveActiveMissions) return;
    std::vector<std::string> names;
    for (const Ref<Mission>& a : activeMissions)
        if (Mission* m = a.get(); m && !m->accomplished) names.push_back(m->node().name());
    engine_.store().setString(keys::ActiveMissions(), joinNames(names));
    engine_.store().flush();
}

void MissionHandler::SaveAccomplishedMissions() {
    if (!saveAccomplishedMissions) return;
    std::vector<std::string> names;
    // Searches the canvas because retired missions are no longer in allMissions. A mission that is
    // done but not yet culled is written as well, so it stays retired if the game stops before the
    // cull.
    if (Node* canvas = missionCanvas.get()) {
        std::set<std::string> refused(refused_.begin(), refused_.end());
        forEachBelow(*canvas, [&](Node& n) {
            Mission* m = n.get<Mission>();
            if (m && m->accomplished && !m->recurring && !refused.count(n.name())) names.push_back(n.name());
        });
    }
    engine_.store().setString(keys::Accomplished(), joinNames(names));
    engine_.store().flush();
}

void MissionHandler::onDestroy() {
    if (!cleanUp || missionHandler != this) return;
    missionHandler = nullptr;
    // Every change was saved as it happened; when the whole scene goes, its missions may be gone
    // before this, and there is nothing left to cull.
    if (!missionCanvas.get()) return;
    CullAccomplished();
    SaveActiveMissions();
    SaveAccomplishedMissions();
}

} // namespace farm::rotation
