#include "FarmGenerator.h"

#include "core/Counters.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "game/FarmScreen.h"
#include "platform/engine/Engine.h"
#include "platform/render/PictureLibrary.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/store/MemoryStore.h"
#include "world/MoveObject.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace farm::farmgen {

namespace {

constexpr const char* kGroups[] = {"MangOdat", "MangNhaMay", "MangVatNuoi", "MangCayLauNam", "MangTrangTri"};

int share(int n, int perThousand) {
    return static_cast<int>(std::lround(double(n) * perThousand / 1000.0));
}

// `count` structures spread over `kinds` kinds in turn: how many of kind i.
int ofKind(int count, std::size_t kinds, std::size_t i) {
    if (kinds == 0) return 0;
    const int k = static_cast<int>(kinds);
    return count / k + (static_cast<int>(i) < count % k ? 1 : 0);
}

void frames(Engine& engine, int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60, false);
}

// Every structure of the farm with its footprint cells; true when none shares a cell with another
// or with an obstacle, and all stand on the unlocked land.
bool everyStructureOnFreeLand(Scene& scene, const FarmLayout& layout, const Manager& m, int& onLand) {
    std::set<std::pair<int, int>> taken;
    for (const LayoutObstacle& o : layout.obstacles)
        for (int i = 0; i < o.cellsX(); ++i)
            for (int j = 0; j < o.cellsZ(); ++j) taken.insert({o.node.x + i, o.node.z + j});
    bool all = true;
    onLand = 0;
    for (const char* group : kGroups) {
        Node* g = scene.find(group);
        if (!g) continue;
        for (const auto& child : g->children()) {
            const MoveObject* mo = child->get<MoveObject>();
            if (!mo) continue;
            bool here = true;
            for (auto cell : mo->footprintCells()) {
                const bool inside = cell.first >= std::max(m.xMin, 0) && cell.first <= m.xMax &&
                                    cell.second >= std::max(m.yMin, 0) && cell.second <= m.yMax;
                if (!inside || !taken.insert(cell).second) here = false;
            }
            onLand += here;
            all = all && here;
        }
    }
    return all;
}

// Puts the bought structures on free land nearest the middle of the starting land, where the
// camera opens, the kinds mixed evenly, and saves each place. Returns false when one found none.
bool placeNearTheMiddle(Scene& scene, Manager& m, PrefStore& s) {
    struct Item {
        MoveObject* mo;
        double order;
    };
    std::vector<Item> items;
    for (const char* group : kGroups) {
        Node* g = scene.find(group);
        if (!g) continue;
        std::vector<MoveObject*> kind;
        for (const auto& child : g->children())
            if (MoveObject* mo = child->get<MoveObject>(); mo && !mo->coSan) kind.push_back(mo);
        for (std::size_t k = 0; k < kind.size(); ++k)
            items.push_back({kind[k], (k + 0.5) / double(kind.size())});
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.order < b.order; });
    for (const Item& it : items) it.mo->RemoveArray();
    const int x0 = std::max(m.xMin, 0), x1 = std::min(m.xMax, m.sizeX - 1);
    const int z0 = std::max(m.yMin, 0), z1 = std::min(m.yMax, m.sizeZ - 1);
    std::vector<std::pair<int, int>> cells;
    for (int i = x0; i <= x1; ++i)
        for (int j = z0; j <= z1; ++j) cells.push_back({i, j});
    const double cx = (FarmScreen::kFreeMin + FarmScreen::kFreeMax) / 2.0, cz = cx;
    auto distance = [&](std::pair<int, int> c) {
        return (c.first - cx) * (c.first - cx) + (c.second - cz) * (c.second - cz);
    };
    std::stable_sort(cells.begin(), cells.end(), [&](auto a, auto b) { return distance(a) < distance(b); });
    // Cells before this index did not fit a footprint of that size, and land only fills up.
    std::map<std::pair<int, int>, std::size_t> firstCandidate;
    bool all = true;
    for (const Item& it : items) {
        MoveObject& mo = *it.mo;
        std::size_t& k = firstCandidate[{mo.sizeX, mo.sizeZ}];
        bool placed = false;
        for (; k < cells.size() && !placed; ++k) {
            Vec2 p = m.posStart(m.nodeToWorld(float(cells[k].first), float(cells[k].second)));
            mo.node().setPosition({p.x, p.y, 0});
            placed = true;
            for (auto c : mo.footprintCells())
                if (c.first < x0 || c.first > x1 || c.second < z0 || c.second > z1 ||
                    m.myArray[std::size_t(c.first)][std::size_t(c.second)] != 0)
                    placed = false;
            if (placed) break;
        }
        if (!placed) {
            all = false;
            continue;
        }
        mo.SetArray();
        const Vec3 p = mo.node().position();
        s.setFloat(keys::x(mo.node().name()), p.x);
        s.setFloat(keys::y(mo.node().name()), p.y);
    }
    return all;
}

struct Farm {
    MemoryStore store;
    FakeDeviceClock device;
    Engine engine{store, device};
    FarmScreen screen;
    Farm(const std::string& content, const LocalDateTime& at) : device(at, "vi"), screen(content) {
        PictureLibrary::instance().setArtDirectory(content + "/art");
    }
    void build() {
        screen.build(engine);
        frames(engine, 2);
    }
};

void sowAndStart(Farm& farm, const Mix& mix) {
    PrefStore& s = farm.store;
    const Catalogues& c = farm.screen.catalogues();
    Manager& m = *Manager::instance;
    const int clock = m.TimeThuc();
    // Plots: each crop in turn, sown a moment ago.
    for (int n = 0; n < mix.plots; ++n) {
        const std::string name = keys::names::odat(n);
        const int crop = static_cast<int>(std::size_t(n) % c.ns.data.size());
        s.setInt(keys::id(name), crop);
        saveTimer(s, name, std::max(1, c.ns.data[std::size_t(crop)].time), clock);
    }
    // Pens: full of animals, three feeds queued, the first one running; a beehive makes a jar.
    for (std::size_t i = 0; i < c.vn.data.size(); ++i) {
        const VatNuoi& v = c.vn.data[i];
        for (int j = 0; j < s.getInt(keys::slchuong(int(i))); ++j) {
            const std::string name = keys::names::chuong(int(i), j);
            if (i == 0) {
                s.setInt(keys::slmatong(name), 0);
                saveTimer(s, name, std::max(1, v.time), clock, TimerClock::timethoat);
                continue;
            }
            s.setInt(keys::slvatnuoi(name), kPenMostAnimals);
            s.setInt(keys::slthucan(name), kPenQueue);
            s.setInt(keys::slsp(name), 0);
            const int cycle = std::max(1, v.time - kPenSecondsPerAnimal * (kPenMostAnimals - 1));
            saveTimer(s, name, cycle, clock, TimerClock::timethoat);
        }
    }
    // Factories, the scene's own included: five slots, five products queued in the panel's order.
    auto fill = [&](const std::string& name, const NhaMay& f) {
        if (f.vatPhams.empty()) return;
        s.setInt(keys::soosanxuat(name), 5);
        s.setInt(keys::dangsanxuat(name), 5);
        s.setInt(keys::sanxuatxong(name), 0);
        for (int k = 0; k < 5; ++k)
            s.setInt(keys::iddangsanxuat(k, name), f.vatPhams[std::size_t(k) % f.vatPhams.size()].idvatpham);
        const int head = f.vatPhams.front().idvatpham;
        const int need = head >= 0 && std::size_t(head) < c.vpnm.data.size()
                             ? std::max(1, c.vpnm.data[std::size_t(head)].timesanxuat)
                             : 1;
        saveTimer(s, name, need, clock);
    };
    for (std::size_t i = 0; i < c.nm.data.size(); ++i)
        for (int j = 0; j < s.getInt(keys::slnhamay(int(i))); ++j)
            fill(keys::names::nhamay(int(i), j), c.nm.data[i]);
    if (!c.nm.data.empty()) fill("NhaMayBot", c.nm.data.front());
}

} // namespace

Mix Mix::ofStructures(int n) {
    Mix m;
    m.plots = std::max(6, share(n, 600));
    m.pens = share(n, 150);
    m.trees = share(n, 100);
    m.factories = share(n, 100);
    m.decorations = share(n, 50);
    return m;
}

Result generate(const std::string& contentDir, const Mix& mix, const LocalDateTime& at, PrefStore& out) {
    Farm farm(contentDir, at);
    PrefStore& s = farm.store;
    // A new game first: the defaults and every counter.
    farm.build();
    const Catalogues& c = farm.screen.catalogues();
    s.remove(keys::huongdan());
    s.setInt(keys::level(), 30);
    s.setInt(keys::kinhnghiemmax(), 1'000'000);
    s.setInt(keys::coin(), 1'000'000);
    s.setInt(keys::diamond(), 10'000);
    s.setInt(keys::slmorong(), 20);
    s.setInt(keys::slodat(), std::max(6, mix.plots));
    for (std::size_t i = 0; i < c.vn.data.size(); ++i)
        s.setInt(keys::slchuong(int(i)), ofKind(mix.pens, c.vn.data.size(), i));
    for (std::size_t i = 0; i < c.cln.data.size(); ++i)
        s.setInt(keys::slcaylaunam(int(i)), ofKind(mix.trees, c.cln.data.size(), i));
    for (std::size_t i = 0; i < c.nm.data.size(); ++i)
        s.setInt(keys::slnhamay(int(i)), ofKind(mix.factories, c.nm.data.size(), i));
    for (std::size_t i = 0; i < c.tt.data.size(); ++i)
        s.setInt(keys::sltrangtri(int(i)), ofKind(mix.decorations, c.tt.data.size(), i));
    // Fifty of every crop in stock, so the pens' feeds and the recipes read like a played farm.
    for (std::size_t i = 0; i < c.ns.data.size(); ++i) s.setInt(keys::slnongsan(int(i)), 50);
    // The restore puts each structure without a place on the first free land its footprint fits
    // on (row by row from a far corner) and saves that place; trees start growing there.
    farm.build();
    // Then each moves to the free land nearest the middle, where the camera opens.
    placeNearTheMiddle(farm.engine.scene(), *Manager::instance, s);
    farm.build();
    Result r;
    r.mix = mix;
    r.fits = everyStructureOnFreeLand(farm.engine.scene(), farm.screen.layout(), *Manager::instance,
                                      r.structuresOnLand);
    sowAndStart(farm, mix);
    // Today's login bonus taken, so the farm opens with no panel over it (on the day it was made).
    s.setInt(keys::bonus(), 1);
    s.setInt(keys::day(), at.dayOfYear);
    s.setInt(keys::received(), 1);
    // Restored once more, as the game would open it: what a restore writes is in the save too.
    farm.build();
    out.removeAll();
    out.setEntries(s.entries());
    r.keys = out.size();
    return r;
}

int mostThatFit(const std::string& contentDir, const LocalDateTime& at) {
    auto fits = [&](int n) {
        MemoryStore scratch;
        return generate(contentDir, Mix::ofStructures(n), at, scratch).fits;
    };
    int lo = 100, hi = 400;
    while (fits(hi)) {
        lo = hi;
        hi *= 2;
    }
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

} // namespace farm::farmgen
