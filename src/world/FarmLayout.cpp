// Reads content/layout/farm.json into FarmLayout, checking every field, and checks it as a whole.
#include "world/FarmLayout.h"

#include "core/JsonReader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace farm {

namespace {

using nlohmann::json;

// The largest grid side the layout may ask for: the ground lays one tile per cell.
constexpr int kMaxSide = 400;

using jsonread::Object;
using jsonread::Value;

// Turns the text of a layout into a FarmLayout, and separately judges a finished layout as a
// whole. loadLayout reads the file and hands it to parseLayout, which walks the JSON through small
// readers that check each field; the first bad one ends the parse with a LayoutError. checkLayout
// compares fields with one another, such as footprints against land and bands against the grid,
// and collects messages instead of stopping at the first. Loading does not run that second pass,
// so a caller that relies on its rules has to call it.
[[noreturn]] void layoutFail(const std::string& message) {
    throw LayoutError(message);
}

// "#rrggbb" or "#rrggbbaa".
Color readColour(const Value& v) {
    std::string s = v.text();
    // The length is tested first, so s[0] is read only from a string that has characters.
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
              s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!ok) v.fail("\"" + s + "\" is not a colour (#rrggbb or #rrggbbaa)");
    // Reads two hex digits at the given index: "#ff8000" gives 255, 128 and 0, and with no fourth
    // pair alpha becomes 255.
    auto byte = [&](std::size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16); };
    return Color::rgb(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
}

// Negative nodes are accepted because some things, such as scenery, may stand off the grid.
// Whether a node suits its use is left to checkLayout.
LayoutNode readNode(const Value& v) {
    int n[2] = {0, 0};
    v.tuple(2, [&](const Value& e, int i) { n[i] = e.integer(-kMaxSide, kMaxSide); });
    return {n[0], n[1]};
}

Vec3 readVec3(const Value& v, float min, float max) {
    float n[3] = {0, 0, 0};
    v.tuple(3, [&](const Value& e, int i) { n[i] = e.number(min, max); });
    return {n[0], n[1], n[2]};
}

// [low, high] with low <= high.
std::pair<int, int> readRange(const Value& v) {
    int n[2] = {0, 0};
    v.tuple(2, [&](const Value& e, int i) { n[i] = e.integer(0, kMaxSide); });
    // Equal ends are fine and mean one cell. A backwards pair would spoil LayoutRect::cells: 7 to
    // 5 would count 5 - 7 + 1 = -1.
    if (n[0] > n[1])
        v.fail("the range runs backwards (" + std::to_string(n[0]) + " > " + std::to_string(n[1]) + ")");
    return {n[0], n[1]};
}

LayoutBorder readBorder(Object& o) {
    LayoutBorder b;
    b.picture = o.picture("picture");
    o.objects("lines", [&](Object& l, const Value& v) {
        LayoutNode from = readNode(l.field("from")), to = readNode(l.field("to"));
        // Only a line that changes on both axes is refused here; (2, 5) to (9, 5) passes because z
        // is shared.
        if (from.x != to.x && from.z != to.z)
            v.fail("a border line runs along one axis (from and to share x or z)");
        // Identical nodes share both axes and so pass the test above, which is why a line of no
        // length needs its own.
        if (from == to) v.fail("a border line needs two different nodes");
        b.lines.push_back({from, to});
    });
    return b;
}

void readGrid(Object& o, LayoutGrid& g) {
    // The sizes are read first because they limit the free land below, whose last possible index
    // is size - 1.
    g.sizeX = o.integer("sizeX", 1, kMaxSide);
    g.sizeZ = o.integer("sizeZ", 1, kMaxSide);
    g.xMin = o.integer("xMin", 0, g.sizeX - 1);
    Value xMax = o.field("xMax");
    // Using xMin as the lower limit keeps the inclusive range from being empty; yMax does the same
    // with yMin.
    g.xMax = xMax.integer(g.xMin, g.sizeX - 1);
    g.yMin = o.integer("yMin", 0, g.sizeZ - 1);
    g.yMax = o.field("yMax").integer(g.yMin, g.sizeZ - 1);
    g.cellSize = o.integer("cellSize", 2, 10000);
    g.W_H_RATE = o.field("W_H_RATE").number(0.05f, 4.f);
    g.position = readVec3(o.field("position"), -100000.f, 100000.f);
    g.scale = readVec3(o.field("scale"), -100.f, 100.f);
    // Scale z may be 0, since nodeToWorld does not use it. Negative scales pass too.
    if (g.scale.x == 0 || g.scale.y == 0) o.field("scale").fail("a grid scale of 0 folds the grid flat");
    g.showGrid = o.field("showGrid").boolean();
    g.gridColor = readColour(o.field("gridColor"));
}

} // namespace

bool LayoutExpansion::opensCell(int x, int z) const {
    for (const LayoutRect& r : opens)
        if (r.contains(x, z)) return true;
    return false;
}

// parseLayout refuses repeated names, so in a parsed layout the first match is the only one. The
// pointer goes into the vector and is lost if that vector reallocates.
const LayoutStructure* FarmLayout::structure(const std::string& name) const {
    for (const auto& s : structures)
        if (s.name == name) return &s;
    return nullptr;
}

const LayoutTarget* FarmLayout::target(const std::string& name) const {
    for (const auto& t : targets)
        if (t.name == name) return &t;
    return nullptr;
}

// Projects a node onto the diamond grid: nodeX leads right and up, nodeZ left and up. With
// cellSize 100 and W_H_RATE 0.5, node (3, 1) gives x = (300 - 100) * 0.01 = 2 and y = 0.5 * (300 +
// 100) * 0.01 = 2.
Vec2 FarmLayout::nodeToLocal(LayoutNode n) const {
    const int c = grid.cellSize;
    const float x = (static_cast<float>(c * n.x) - static_cast<float>(c * n.z)) * 0.01f;
    const float y = grid.W_H_RATE * (static_cast<float>(c * n.x) + static_cast<float>(c * n.z)) * 0.01f;
    return {x, y};
}

// Scales the local point before adding the grid's position. Depth is the grid's own z, the same
// for every node.
Vec3 FarmLayout::nodeToWorld(LayoutNode n) const {
    Vec2 p = nodeToLocal(n);
    return {grid.position.x + p.x * grid.scale.x, grid.position.y + p.y * grid.scale.y, grid.position.z};
}

// Goes by the rectangles each area lists, not by the band computed in checkLayout. If two areas
// list a cell, the one bought earlier wins.
int FarmLayout::expansionOf(int x, int z) const {
    for (std::size_t k = 0; k < expansions.size(); ++k)
        if (expansions[k].opensCell(x, z)) return static_cast<int>(k);
    return -1;
}

std::string defaultLayoutFile(const std::string& contentDir) {
    return contentDir + "/layout/farm.json";
}

FarmLayout parseLayout(const std::string& text, const std::string& file) {
    json doc = jsonread::parseDocument(text, file, layoutFail);
    Value rootValue(file, doc, "", layoutFail);
    Object root(rootValue);
    FarmLayout L;
    root.object("grid", [&](Object& o) { readGrid(o, L.grid); });

    // One set serves structures, obstacles, scenery and targets, so a name must be unique across
    // all four and not just within its own list.
    std::set<std::string> names;
    auto uniqueName = [&](Object& o) {
        Value v = o.field("name");
        std::string n = v.text();
        if (!names.insert(n).second) v.fail("the name \"" + n + "\" is used twice");
        return n;
    };
    auto footprint = [](Object& o, int& sx, int& sz) {
        int size[2] = {1, 1};
        o.field("size").tuple(2, [&](const Value& e, int i) { size[i] = e.integer(1, kMaxSide); });
        sx = size[0];
        sz = size[1];
    };
    root.objects("structures", [&](Object& o, const Value&) {
        LayoutStructure s;
        s.name = uniqueName(o);
        s.node = readNode(o.field("node"));
        footprint(o, s.sizeX, s.sizeZ);
        L.structures.push_back(s);
    });
    root.objects("obstacles", [&](Object& o, const Value&) {
        LayoutObstacle ob;
        ob.name = uniqueName(o);
        ob.picture = o.picture("picture");
        ob.node = readNode(o.field("node"));
        footprint(o, ob.sizeX, ob.sizeZ);
        // Both flags are optional; when absent, the struct's default of false stands.
        if (o.has("tiled")) ob.tiled = o.field("tiled").boolean();
        if (o.has("mirrored")) ob.mirrored = o.field("mirrored").boolean();
        L.obstacles.push_back(ob);
    });
    root.objects("scenery", [&](Object& o, const Value&) {
        LayoutScenery s;
        s.name = uniqueName(o);
        s.picture = o.picture("picture");
        s.node = readNode(o.field("node"));
        L.scenery.push_back(s);
    });
    root.objects("targets", [&](Object& o, const Value&) {
        L.targets.push_back({uniqueName(o), readNode(o.field("node"))});
    });
    root.object("camera", [&](Object& o) {
        LayoutCamera& c = L.camera;
        c.start = readNode(o.field("start"));
        // The order matters: the minimum limits the maximum, and the two together limit the
        // starting size.
        c.minOrthoSize = o.field("minOrthoSize").number(0.1f, 1000.f);
        c.maxOrthoSize = o.field("maxOrthoSize").number(c.minOrthoSize, 1000.f);
        c.orthoSize = o.field("orthoSize").number(c.minOrthoSize, c.maxOrthoSize);
        o.object("bounds", [&](Object& b) {
            c.boundsFrom = readNode(b.field("from"));
            Value to = b.field("to");
            c.boundsTo = readNode(to);
            // Equal coordinates are refused as well, so the bounds have some extent on both axes.
            if (c.boundsTo.x <= c.boundsFrom.x || c.boundsTo.z <= c.boundsFrom.z)
                to.fail("the bounds need \"to\" above \"from\" on both axes");
        });
    });
    // The order in the file is the order of purchase, and the index in this list is the number
    // expansionOf returns.
    root.objects("expansions", [&](Object& o, const Value&) {
        LayoutExpansion e;
        o.objects("opens", [&](Object& r, const Value&) {
            auto [x0, x1] = readRange(r.field("x"));
            auto [z0, z1] = readRange(r.field("z"));
            e.opens.push_back({x0, x1, z0, z1});
        });
        e.locked = o.picture("locked");
        e.opened = o.picture("opened");
        o.object("border", [&](Object& b) { e.border = readBorder(b); });
        o.object("arrow", [&](Object& a) {
            e.arrowPicture = a.picture("picture");
            e.arrow = readNode(a.field("node"));
        });
        o.object("sign", [&](Object& s) {
            e.sign.picture = s.picture("picture");
            e.sign.node = readNode(s.field("node"));
            e.sign.capmo = s.integer("capmo", 1);
            e.sign.sotien = s.integer("sotien", 0);
            e.sign.idvp = s.integer("idvp", 0);
        });
        L.expansions.push_back(std::move(e));
    });
    root.object("finalBorder", [&](Object& b) { L.finalBorder = readBorder(b); });
    // Comes last, after every section has been read, because a field not yet read would look like
    // an unknown one.
    root.done();
    return L;
}

FarmLayout loadLayout(const std::string& path) {
    // Binary mode hands the bytes to the parser unchanged, without line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LayoutError(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return parseLayout(text.str(), path);
}

namespace {

std::string cellText(int x, int z) {
    return "(" + std::to_string(x) + ", " + std::to_string(z) + ")";
}

} // namespace

std::vector<std::string> checkLayout(const FarmLayout& L) {
    std::vector<std::string> out;
    const LayoutGrid& g = L.grid;
    auto inGrid = [&](int x, int z) { return x >= 0 && z >= 0 && x < g.sizeX && z < g.sizeZ; };
    // The grid's yMin and yMax bound nodeZ, not a height. Both ends belong to the free land.
    auto freeLand = [&](int x, int z) { return x >= g.xMin && x <= g.xMax && z >= g.yMin && z <= g.yMax; };
    const int n = FarmLayout::kExpansions;

    // Each purchase moves both low edges down by two cells, so 20 of them need 40. Starting at 38
    // would put the last band at -2.
    if (g.xMin < 2 * n || g.yMin < 2 * n)
        out.push_back("grid: the free land starts at (" + std::to_string(g.xMin) + ", " +
                      std::to_string(g.yMin) + "); " + std::to_string(n) + " expansions need both at least " +
                      std::to_string(2 * n));
    if (static_cast<int>(L.expansions.size()) != n)
        out.push_back("expansions: " + std::to_string(L.expansions.size()) + " areas, the game opens " +
                      std::to_string(n));

    // Each area opens exactly the band the grid frees when it is bought.
    for (std::size_t k = 0; k < L.expansions.size(); ++k) {
        const LayoutExpansion& e = L.expansions[k];
        const std::string who = "expansion " + std::to_string(k);
        // The low corner of the land after purchase k. With xMin 40, area 0 starts at 38 and area
        // 19 at 0.
        const int x0 = g.xMin - 2 * static_cast<int>(k + 1), z0 = g.yMin - 2 * static_cast<int>(k + 1);
        int wrong = 0, missing = 0;
        for (const LayoutRect& r : e.opens)
            for (int x = r.x0; x <= r.x1; ++x)
                for (int z = r.z0; z <= r.z1; ++z) {
                    // The band is L-shaped: the two new columns and two new rows, with their
                    // shared corner. If x0 and z0 are 38, cell (40, 39) belongs to it and (40, 40)
                    // does not, being free already.
                    bool band =
                        x >= x0 && x <= g.xMax && z >= z0 && z <= g.yMax && (x < x0 + 2 || z < z0 + 2);
                    if (!band) ++wrong;
                }
        // Starts at 0 at the lowest, because the parser accepts no negative range. A band reaching
        // below node 0 gets its own message further down.
        for (int x = std::max(x0, 0); x <= g.xMax; ++x)
            for (int z = std::max(z0, 0); z <= g.yMax; ++z)
                if ((x < x0 + 2 || z < z0 + 2) && !e.opensCell(x, z)) ++missing;
        int listed = 0;
        // The rectangles' areas are summed here and distinct cells counted below, so a difference
        // reveals an overlap: two rectangles of 4 cells sharing one give 8 against 7.
        for (const LayoutRect& r : e.opens) listed += r.cells();
        int unique = 0;
        for (int x = std::max(x0, 0); x <= g.xMax; ++x)
            for (int z = std::max(z0, 0); z <= g.yMax; ++z)
                if (e.opensCell(x, z)) ++unique;
        if (wrong) out.push_back(who + ": " + std::to_string(wrong) + " cells lie outside the band it opens");
        if (missing)
            out.push_back(who + ": " + std::to_string(missing) + " cells of its band are not listed");
        // Only compared when no cell is out of the band, since unique skips cells beyond the land
        // and the two counts would then differ without an overlap.
        if (!wrong && listed != unique) out.push_back(who + ": its rectangles overlap");
        if (x0 < 0 || z0 < 0) out.push_back(who + ": its band reaches below node 0");
        if (!e.opensCell(e.sign.node.x, e.sign.node.z))
            out.push_back(who + ": the sign at " + cellText(e.sign.node.x, e.sign.node.z) +
                          " is not on its land");
        if (!e.opensCell(e.arrow.x, e.arrow.z))
            out.push_back(who + ": the arrow at " + cellText(e.arrow.x, e.arrow.z) + " is not over its land");
    }

    // Everything that stands gets a positive depth value: below world y 40.
    auto below40 = [&](const std::string& what, LayoutNode node) {
        float y = L.nodeToWorld(node).y;
        // Written as a negation so that a NaN height is reported too.
        if (!(y < 40.f)) {
            std::ostringstream s;
            s << what << ": stands at world y " << y << ", at or above 40";
            out.push_back(s.str());
        }
    };

    // Fixed things by cell: the first one to claim a cell keeps it.
    std::map<std::pair<int, int>, std::string> owner;
    auto claim = [&](const std::string& what, int x, int z) {
        // emplace leaves an existing entry alone and returns it, so the message can name the
        // holder. Structures claim first, then obstacles, then scenery, and the later one is
        // reported.
        auto [it, fresh] = owner.emplace(std::make_pair(x, z), what);
        if (!fresh) out.push_back(what + ": cell " + cellText(x, z) + " is already taken by " + it->second);
    };

    for (const LayoutStructure& s : L.structures) {
        below40(s.name, s.node);
        for (int i = 0; i < s.sizeX; ++i)
            for (int j = 0; j < s.sizeZ; ++j) {
                const int x = s.node.x + i, z = s.node.z + j;
                // A cell off the grid or off the free land is reported but not claimed, so it
                // gives one message and causes no follow-up conflict.
                if (!inGrid(x, z))
                    out.push_back(s.name + ": cell " + cellText(x, z) + " is outside the grid");
                else if (!freeLand(x, z))
                    out.push_back(s.name + ": cell " + cellText(x, z) + " is not on the free land");
                else
                    claim(s.name, x, z);
            }
    }
    // Extra structures are accepted; only a missing one of these eight is a problem.
    for (const char* name : {"odat0", "odat1", "odat2", "odat3", "odat4", "odat5", "NhaMayBot", "CayTao"})
        if (!L.structure(name)) out.push_back(std::string("structures: \"") + name + "\" is missing");

    for (const LayoutObstacle& o : L.obstacles) {
        below40(o.name, o.node);
        // Goes through cellsX and cellsZ because mirroring swaps the sides: a mirrored 1 by 3
        // obstacle covers 3 cells along nodeX and 1 along nodeZ.
        for (int i = 0; i < o.cellsX(); ++i)
            for (int j = 0; j < o.cellsZ(); ++j) {
                int x = o.node.x + i, z = o.node.z + j;
                if (!inGrid(x, z)) {
                    out.push_back(o.name + ": cell " + cellText(x, z) + " is outside the grid");
                    continue;
                }
                claim(o.name, x, z);
                int k = L.expansionOf(x, z);
                if (k >= 0)
                    out.push_back(o.name + ": cell " + cellText(x, z) + " lies in expansion " +
                                  std::to_string(k) + ", which would free it until the next start");
            }
    }
    for (const LayoutScenery& s : L.scenery) {
        below40(s.name, s.node);
        // Scenery off the grid is allowed. On the grid it must avoid both the free land and the
        // land still to be bought.
        if (inGrid(s.node.x, s.node.z) &&
            (freeLand(s.node.x, s.node.z) || L.expansionOf(s.node.x, s.node.z) >= 0))
            out.push_back(s.name + ": cell " + cellText(s.node.x, s.node.z) +
                          " is farm land; scenery stands outside it");
        // Claims its single node even off the grid, so two pieces of scenery on the same spot are
        // reported.
        claim(s.name, s.node.x, s.node.z);
    }
    for (const char* name : {"PosHuongDan7", "PosHuongDan9"}) {
        const LayoutTarget* t = L.target(name);
        if (!t)
            out.push_back(std::string("targets: \"") + name + "\" is missing");
        else if (!inGrid(t->node.x, t->node.z))
            out.push_back(std::string(name) + ": node " + cellText(t->node.x, t->node.z) +
                          " is outside the grid");
    }
    for (std::size_t k = 0; k < L.expansions.size(); ++k) {
        const LayoutSign& s = L.expansions[k].sign;
        below40("expansion " + std::to_string(k) + " sign", s.node);
        // Equal levels pass: 5, 5, 7 is accepted, while 5 followed by 4 is reported. The first
        // area has nothing before it to compare with.
        if (k > 0 && s.capmo < L.expansions[k - 1].sign.capmo)
            out.push_back("expansion " + std::to_string(k) +
                          ": its sign asks for a lower level than the one before");
    }
    return out;
}

} // namespace farm
