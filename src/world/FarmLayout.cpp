// Reads content/layout/farm.json into FarmLayout, checking every field, and checks it as a whole.
#include "world/FarmLayout.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <sstream>

namespace farm {

namespace {

using nlohmann::json;

constexpr int kIntMax = std::numeric_limits<std::int32_t>::max();
// The largest grid side the layout may ask for: the ground lays one tile per cell.
constexpr int kMaxSide = 400;

std::string typeWithArticle(const json& j) {
    if (j.is_number_float()) return "a number with a fraction";
    if (j.is_number()) return "a number";
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::object:
            return "an object";
        case json::value_t::array:
            return "an array";
        case json::value_t::string:
            return "a string";
        case json::value_t::boolean:
            return "a boolean";
        default:
            return "a value";
    }
}

// One JSON value at a known place in the layout file, with the checked readers of its kinds.
class Value {
public:
    Value(const std::string& file, const json& j, std::string path)
        : file_(file), j_(j), path_(std::move(path)) {}

    [[noreturn]] void fail(const std::string& reason) const {
        throw LayoutError(file_ + ": " + (path_.empty() ? "/" : path_) + ": " + reason);
    }

    const json& raw() const { return j_; }
    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }

    int integer(int min, int max = kIntMax) const {
        if (!j_.is_number_integer()) fail("expected an integer, found " + typeWithArticle(j_));
        std::int64_t v = j_.get<std::int64_t>();
        if (v < min || v > max) {
            std::string range = max == kIntMax ? "at least " + std::to_string(min)
                                               : std::to_string(min) + " to " + std::to_string(max);
            fail(std::to_string(v) + " is out of range (" + range + ")");
        }
        return static_cast<int>(v);
    }

    float number(float min, float max) const {
        if (!j_.is_number()) fail("expected a number, found " + typeWithArticle(j_));
        double v = j_.get<double>();
        if (!(v >= min && v <= max)) {
            std::ostringstream s;
            s << v << " is out of range (" << min << " to " << max << ")";
            fail(s.str());
        }
        return static_cast<float>(v);
    }

    bool boolean() const {
        if (!j_.is_boolean()) fail("expected a boolean, found " + typeWithArticle(j_));
        return j_.get<bool>();
    }

    std::string text() const {
        if (!j_.is_string()) fail("expected a string, found " + typeWithArticle(j_));
        std::string s = j_.get<std::string>();
        if (s.empty()) fail("must not be empty");
        return s;
    }

    std::string picture() const {
        std::string s = text();
        bool emoji = s.rfind("emoji:", 0) == 0 && s.size() > 6;
        bool svg = s.rfind("svg:", 0) == 0 && s.size() > 4 &&
                   s.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_", 4) == std::string::npos;
        if (!emoji && !svg) fail("\"" + s + "\" is not a picture id (emoji:<glyph> or svg:<name>)");
        return s;
    }

    // "#rrggbb" or "#rrggbbaa".
    Color colour() const {
        std::string s = text();
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                  s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!ok) fail("\"" + s + "\" is not a colour (#rrggbb or #rrggbbaa)");
        auto byte = [&](std::size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16); };
        return Color::rgb(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
    }

    // An array of exactly `n` elements, each read by `fn`.
    void tuple(std::size_t n, const std::function<void(const Value&, int)>& fn) const {
        if (!j_.is_array()) fail("expected an array, found " + typeWithArticle(j_));
        if (j_.size() != n)
            fail("expected " + std::to_string(n) + " elements, found " + std::to_string(j_.size()));
        forEach(fn);
    }

    void forEach(const std::function<void(const Value&, int)>& fn) const {
        if (!j_.is_array()) fail("expected an array, found " + typeWithArticle(j_));
        for (std::size_t i = 0; i < j_.size(); ++i)
            fn(Value(file_, j_[i], path_ + "/" + std::to_string(i)), int(i));
    }

    LayoutNode node() const {
        int v[2] = {0, 0};
        tuple(2, [&](const Value& e, int i) { v[i] = e.integer(-kMaxSide, kMaxSide); });
        return {v[0], v[1]};
    }

    Vec3 vec3(float min, float max) const {
        float v[3] = {0, 0, 0};
        tuple(3, [&](const Value& e, int i) { v[i] = e.number(min, max); });
        return {v[0], v[1], v[2]};
    }

    // [low, high] with low <= high.
    std::pair<int, int> range() const {
        int v[2] = {0, 0};
        tuple(2, [&](const Value& e, int i) { v[i] = e.integer(0, kMaxSide); });
        if (v[0] > v[1])
            fail("the range runs backwards (" + std::to_string(v[0]) + " > " + std::to_string(v[1]) + ")");
        return {v[0], v[1]};
    }

private:
    const std::string& file_;
    const json& j_;
    std::string path_;
};

// An object whose fields are read one by one; done() rejects fields nobody read (typing mistakes).
class Object {
public:
    explicit Object(const Value& v) : v_(v) {
        if (!v.raw().is_object()) v.fail("expected an object, found " + typeWithArticle(v.raw()));
    }

    Value field(const std::string& key) {
        auto it = v_.raw().find(key);
        if (it == v_.raw().end()) v_.fail("missing field \"" + key + "\"");
        read_.insert(key);
        return Value(v_.file(), *it, v_.path() + "/" + key);
    }
    bool has(const std::string& key) const { return v_.raw().contains(key); }

    int integer(const std::string& key, int min, int max = kIntMax) { return field(key).integer(min, max); }
    std::string text(const std::string& key) { return field(key).text(); }
    std::string picture(const std::string& key) { return field(key).picture(); }
    LayoutNode node(const std::string& key) { return field(key).node(); }

    // Reads a sub-object with `fn` and checks it has nothing else.
    void object(const std::string& key, const std::function<void(Object&)>& fn) {
        Value v = field(key);
        Object o(v);
        fn(o);
        o.done();
    }
    // Reads an array of objects.
    void objects(const std::string& key, const std::function<void(Object&, const Value&)>& fn) {
        field(key).forEach([&](const Value& v, int) {
            Object o(v);
            fn(o, v);
            o.done();
        });
    }

    void done() const {
        for (auto it = v_.raw().begin(); it != v_.raw().end(); ++it)
            if (!read_.count(it.key())) v_.fail("unknown field \"" + it.key() + "\"");
    }

    const Value& value() const { return v_; }

private:
    const Value& v_;
    std::set<std::string> read_;
};

std::string parsePosition(const std::string& text, std::size_t byte) {
    int line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string parseReason(const json::parse_error& e) {
    // nlohmann's text is "[json.exception.parse_error.101] parse error at line 1, column 5: <reason>".
    std::string what = e.what();
    auto colon = what.find(": ", what.find("parse error"));
    return colon == std::string::npos ? "invalid JSON" : "invalid JSON: " + what.substr(colon + 2);
}

LayoutBorder readBorder(Object& o) {
    LayoutBorder b;
    b.picture = o.picture("picture");
    o.objects("lines", [&](Object& l, const Value& v) {
        LayoutNode from = l.node("from"), to = l.node("to");
        if (from.x != to.x && from.z != to.z)
            v.fail("a border line runs along one axis (from and to share x or z)");
        if (from == to) v.fail("a border line needs two different nodes");
        b.lines.push_back({from, to});
    });
    return b;
}

void readGrid(Object& o, LayoutGrid& g) {
    g.sizeX = o.integer("sizeX", 1, kMaxSide);
    g.sizeZ = o.integer("sizeZ", 1, kMaxSide);
    g.xMin = o.integer("xMin", 0, g.sizeX - 1);
    Value xMax = o.field("xMax");
    g.xMax = xMax.integer(g.xMin, g.sizeX - 1);
    g.yMin = o.integer("yMin", 0, g.sizeZ - 1);
    g.yMax = o.field("yMax").integer(g.yMin, g.sizeZ - 1);
    g.cellSize = o.integer("cellSize", 2, 10000);
    g.W_H_RATE = o.field("W_H_RATE").number(0.05f, 4.f);
    g.position = o.field("position").vec3(-100000.f, 100000.f);
    g.scale = o.field("scale").vec3(-100.f, 100.f);
    if (g.scale.x == 0 || g.scale.y == 0) o.field("scale").fail("a grid scale of 0 folds the grid flat");
    g.showGrid = o.field("showGrid").boolean();
    g.gridColor = o.field("gridColor").colour();
}

} // namespace

bool LayoutExpansion::opensCell(int x, int z) const {
    for (const LayoutRect& r : opens)
        if (r.contains(x, z)) return true;
    return false;
}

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

Vec2 FarmLayout::nodeToLocal(LayoutNode n) const {
    const int c = grid.cellSize;
    const float x = (static_cast<float>(c * n.x) - static_cast<float>(c * n.z)) * 0.01f;
    const float y = grid.W_H_RATE * (static_cast<float>(c * n.x) + static_cast<float>(c * n.z)) * 0.01f;
    return {x, y};
}

Vec3 FarmLayout::nodeToWorld(LayoutNode n) const {
    Vec2 p = nodeToLocal(n);
    return {grid.position.x + p.x * grid.scale.x, grid.position.y + p.y * grid.scale.y, grid.position.z};
}

int FarmLayout::expansionOf(int x, int z) const {
    for (std::size_t k = 0; k < expansions.size(); ++k)
        if (expansions[k].opensCell(x, z)) return static_cast<int>(k);
    return -1;
}

std::string defaultLayoutFile(const std::string& contentDir) {
    return contentDir + "/layout/farm.json";
}

FarmLayout parseLayout(const std::string& text, const std::string& file) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        throw LayoutError(file + ": " + parsePosition(text, e.byte) + ": " + parseReason(e));
    }
    Value rootValue(file, doc, "");
    Object root(rootValue);
    FarmLayout L;
    root.object("grid", [&](Object& o) { readGrid(o, L.grid); });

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
        s.node = o.node("node");
        footprint(o, s.sizeX, s.sizeZ);
        L.structures.push_back(s);
    });
    root.objects("obstacles", [&](Object& o, const Value&) {
        LayoutObstacle ob;
        ob.name = uniqueName(o);
        ob.picture = o.picture("picture");
        ob.node = o.node("node");
        footprint(o, ob.sizeX, ob.sizeZ);
        if (o.has("tiled")) ob.tiled = o.field("tiled").boolean();
        if (o.has("mirrored")) ob.mirrored = o.field("mirrored").boolean();
        L.obstacles.push_back(ob);
    });
    root.objects("scenery", [&](Object& o, const Value&) {
        LayoutScenery s;
        s.name = uniqueName(o);
        s.picture = o.picture("picture");
        s.node = o.node("node");
        L.scenery.push_back(s);
    });
    root.objects("targets", [&](Object& o, const Value&) {
        L.targets.push_back({uniqueName(o), o.node("node")});
    });
    root.object("camera", [&](Object& o) {
        LayoutCamera& c = L.camera;
        c.start = o.node("start");
        c.minOrthoSize = o.field("minOrthoSize").number(0.1f, 1000.f);
        c.maxOrthoSize = o.field("maxOrthoSize").number(c.minOrthoSize, 1000.f);
        c.orthoSize = o.field("orthoSize").number(c.minOrthoSize, c.maxOrthoSize);
        o.object("bounds", [&](Object& b) {
            c.boundsFrom = b.node("from");
            Value to = b.field("to");
            c.boundsTo = to.node();
            if (c.boundsTo.x <= c.boundsFrom.x || c.boundsTo.z <= c.boundsFrom.z)
                to.fail("the bounds need \"to\" above \"from\" on both axes");
        });
    });
    root.objects("expansions", [&](Object& o, const Value&) {
        LayoutExpansion e;
        o.objects("opens", [&](Object& r, const Value&) {
            auto [x0, x1] = r.field("x").range();
            auto [z0, z1] = r.field("z").range();
            e.opens.push_back({x0, x1, z0, z1});
        });
        e.locked = o.picture("locked");
        e.opened = o.picture("opened");
        o.object("border", [&](Object& b) { e.border = readBorder(b); });
        o.object("arrow", [&](Object& a) {
            e.arrowPicture = a.picture("picture");
            e.arrow = a.node("node");
        });
        o.object("sign", [&](Object& s) {
            e.sign.picture = s.picture("picture");
            e.sign.node = s.node("node");
            e.sign.capmo = s.integer("capmo", 1);
            e.sign.sotien = s.integer("sotien", 0);
            e.sign.idvp = s.integer("idvp", 0);
        });
        L.expansions.push_back(std::move(e));
    });
    root.object("finalBorder", [&](Object& b) { L.finalBorder = readBorder(b); });
    root.done();
    return L;
}

FarmLayout loadLayout(const std::string& path) {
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
    auto freeLand = [&](int x, int z) { return x >= g.xMin && x <= g.xMax && z >= g.yMin && z <= g.yMax; };
    const int n = FarmLayout::kExpansions;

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
        const int x0 = g.xMin - 2 * static_cast<int>(k + 1), z0 = g.yMin - 2 * static_cast<int>(k + 1);
        int wrong = 0, missing = 0;
        for (const LayoutRect& r : e.opens)
            for (int x = r.x0; x <= r.x1; ++x)
                for (int z = r.z0; z <= r.z1; ++z) {
                    bool band =
                        x >= x0 && x <= g.xMax && z >= z0 && z <= g.yMax && (x < x0 + 2 || z < z0 + 2);
                    if (!band) ++wrong;
                }
        for (int x = std::max(x0, 0); x <= g.xMax; ++x)
            for (int z = std::max(z0, 0); z <= g.yMax; ++z)
                if ((x < x0 + 2 || z < z0 + 2) && !e.opensCell(x, z)) ++missing;
        int listed = 0;
        for (const LayoutRect& r : e.opens) listed += r.cells();
        int unique = 0;
        for (int x = std::max(x0, 0); x <= g.xMax; ++x)
            for (int z = std::max(z0, 0); z <= g.yMax; ++z)
                if (e.opensCell(x, z)) ++unique;
        if (wrong) out.push_back(who + ": " + std::to_string(wrong) + " cells lie outside the band it opens");
        if (missing)
            out.push_back(who + ": " + std::to_string(missing) + " cells of its band are not listed");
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
        if (!(y < 40.f)) {
            std::ostringstream s;
            s << what << ": stands at world y " << y << ", at or above 40";
            out.push_back(s.str());
        }
    };

    // Fixed things by cell: the first one to claim a cell keeps it.
    std::map<std::pair<int, int>, std::string> owner;
    auto claim = [&](const std::string& what, int x, int z) {
        auto [it, fresh] = owner.emplace(std::make_pair(x, z), what);
        if (!fresh) out.push_back(what + ": cell " + cellText(x, z) + " is already taken by " + it->second);
    };

    for (const LayoutStructure& s : L.structures) {
        below40(s.name, s.node);
        for (int i = 0; i < s.sizeX; ++i)
            for (int j = 0; j < s.sizeZ; ++j) {
                const int x = s.node.x + i, z = s.node.z + j;
                if (!inGrid(x, z))
                    out.push_back(s.name + ": cell " + cellText(x, z) + " is outside the grid");
                else if (!freeLand(x, z))
                    out.push_back(s.name + ": cell " + cellText(x, z) + " is not on the free land");
                else
                    claim(s.name, x, z);
            }
    }
    for (const char* name : {"odat0", "odat1", "odat2", "odat3", "odat4", "odat5", "NhaMayBot", "CayTao"})
        if (!L.structure(name)) out.push_back(std::string("structures: \"") + name + "\" is missing");

    for (const LayoutObstacle& o : L.obstacles) {
        below40(o.name, o.node);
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
        if (inGrid(s.node.x, s.node.z) &&
            (freeLand(s.node.x, s.node.z) || L.expansionOf(s.node.x, s.node.z) >= 0))
            out.push_back(s.name + ": cell " + cellText(s.node.x, s.node.z) +
                          " is farm land; scenery stands outside it");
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
        if (k > 0 && s.capmo < L.expansions[k - 1].sign.capmo)
            out.push_back("expansion " + std::to_string(k) +
                          ": its sign asks for a lower level than the one before");
    }
    return out;
}

} // namespace farm
