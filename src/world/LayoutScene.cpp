/*
 * Turns the farm layout into scene nodes in separate passes: obstacles, scenery and the land for
 * sale. Layout nodes pass through the Manager to become world points; standing pictures take their
 * draw order from their height, while flat tiles and border lines use the fixed orders. The land
 * pass makes sibling groups whose children share one index per area, then hands over to
 * showExpansions, which finds them again by that index. Creation order is therefore part of the
 * contract between the two.
 */
#include "world/LayoutScene.h"

#include "core/GroundTiles.h"
#include "core/Manager.h"
#include "platform/input/HitArea.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Build.h"
#include "world/CellTiles.h"
#include "world/GridLines.h"
#include "world/MoRongMap.h"
#include "world/OderCayRung.h"
#include "world/ProhibitedZone.h"

namespace farm {

namespace {

Vec3 nodeWorld(const Manager& m, LayoutNode n) {
    return m.nodeToWorld(static_cast<float>(n.x), static_cast<float>(n.z));
}

// Unlike nodeWorld, which gives a cell's corner node, this gives the middle of the cell, where a
// flat tile has to lie.
Vec3 cellCentre(const Manager& m, int x, int z) {
    Vec2 c = m.NodeToCenterLocalPos(static_cast<float>(x), static_cast<float>(z));
    return m.node().localToWorld({c.x, c.y, 0});
}

// A picture standing on its front corner, ordered by its height like the structures.
Sprite& standing(Node& n, const std::string& picture) {
    // The order is read from the node's position here, so the node must be placed before this is
    // called.
    auto& s = n.add<Sprite>(picture, OderCayRung::depthValue(n.position().y));
    s.pivot = {0.5f, 0.f};
    return s;
}

Node& group(Scene& scene, const char* name, Node& parent) {
    return scene.create(name, &parent);
}

} // namespace

void buildObstacles(const FarmLayout& layout, Manager& manager, Node& parent) {
    Scene& scene = parent.scene();
    for (const LayoutObstacle& o : layout.obstacles) {
        Node& n = scene.create(o.name, &parent);
        n.setPosition(nodeWorld(manager, o.node));
        if (o.mirrored) n.setLocalScale({-1, 1, 1});
        if (o.tiled) {
            auto& tiles = n.add<CellTiles>();
            tiles.picture = o.picture;
            tiles.order = kPathOrder;
            std::vector<Vec3> cells;
            // A tiled obstacle covers its footprint from its own node upwards: node (4, 7) with
            // sizes 2 and 1 fills cells (4, 7) and (5, 7).
            for (int i = 0; i < o.sizeX; ++i)
                for (int j = 0; j < o.sizeZ; ++j)
                    cells.push_back(cellCentre(manager, o.node.x + i, o.node.z + j));
            tiles.setCells(std::move(cells));
        } else {
            standing(n, o.picture);
        }
        auto& zone = n.add<ProhibitedZone>(o.sizeX, o.sizeZ);
        // The zone takes the layout's grid geometry so that its footprint lines up with the cells
        // the obstacle was placed on.
        zone.cellSize = layout.grid.cellSize;
        zone.W_H_RATE = layout.grid.W_H_RATE;
        zone.showGrid = layout.grid.showGrid;
    }
}

void buildScenery(const FarmLayout& layout, Manager& manager, Node& parent) {
    Scene& scene = parent.scene();
    for (const LayoutScenery& s : layout.scenery) {
        Node& n = scene.create(s.name, &parent);
        n.setPosition(nodeWorld(manager, s.node));
        standing(n, s.picture);
        n.add<OderCayRung>();
    }
}

Node& buildExpansions(const FarmLayout& layout, Manager& manager, Node& parent, int opened) {
    Scene& scene = parent.scene();
    Node& map = scene.create("MapCoSan", &parent);
    // These five groups must be created in this order, because showExpansions fetches them as
    // children 0 to 4.
    Node& unlock = group(scene, "Unlock", map);
    Node& lock = group(scene, "Lock", map);
    Node& vien = group(scene, "Vien", map);
    Node& arrows = group(scene, "MuiTen", map);
    Node& signs = group(scene, "MoRong", map);
    auto toWorld = [&](int x, int z) { return nodeWorld(manager, {x, z}); };
    const bool vi = manager.CheckNgonNgu();
    auto border = [&](const LayoutBorder& b, const std::string& name) {
        Node& n = scene.create(name, &vien);
        auto& lines = n.add<GridLines>();
        lines.picture = b.picture;
        lines.order = kBorderOrder;
        for (const auto& [from, to] : b.lines) lines.addLine(from.x, from.z, to.x, to.z, toWorld);
        // Borders start hidden, and showExpansions turns on the one whose index equals the number
        // of areas bought.
        n.setActive(false);
    };
    for (std::size_t k = 0; k < layout.expansions.size(); ++k) {
        const LayoutExpansion& e = layout.expansions[k];
        const std::string id = std::to_string(k);
        std::vector<Vec3> cells;
        // Both ends of a rectangle are included: x 2 to 4 and z 0 to 1 give 3 x 2 = 6 cells.
        for (const LayoutRect& r : e.opens)
            for (int x = r.x0; x <= r.x1; ++x)
                for (int z = r.z0; z <= r.z1; ++z) cells.push_back(cellCentre(manager, x, z));
        // The opened and the locked land of an area cover the same cells with different pictures,
        // so buying it only swaps which node is active.
        auto land = [&](Node& under, const char* prefix, const std::string& picture, bool shown) {
            Node& n = scene.create(prefix + id, &under);
            auto& tiles = n.add<CellTiles>();
            tiles.picture = picture;
            tiles.order = kLandOrder;
            tiles.setCells(cells);
            n.setActive(shown);
        };
        land(unlock, "Unlock", e.opened, false);
        land(lock, "Lock", e.locked, true);
        border(e.border, "Vien" + id);

        Node& arrow = scene.create("MuiTen" + id, &arrows);
        arrow.setPosition(nodeWorld(manager, e.arrow) + Vec3{0, 0.5f, 0});
        // Replaces the order set by standing() with the same depth value raised by 5000, which
        // lifts the arrow over things at a similar height.
        standing(arrow, e.arrowPicture).order = OderCayRung::depthValue(arrow.position().y) + 5000;
        arrow.setActive(false);

        Node& sign = scene.create("MoRong" + id, &signs);
        sign.setPosition(nodeWorld(manager, e.sign.node));
        standing(sign, e.sign.picture);
        sign.add<HitArea>(ContactShape::box(1.6f, 1.9f, {0, 0.95f}));
        sign.add<MoRongMap>(manager.engine(), int(k), e.sign.capmo, e.sign.sotien, e.sign.idvp);
        // The glow has to be the sign's first child, since MoRongMap blinks child 0.
        Node& glow = scene.create("highlight", &sign);
        glow.setLocalPosition({0, 1.1f, 0});
        // Sign, glow and caption take consecutive orders, so they stack in that sequence while
        // staying at the sign's depth.
        auto& g = glow.add<Sprite>("svg:glow", OderCayRung::depthValue(sign.position().y) + 1);
        g.tint = Color::rgb(255, 240, 160, 200);
        glow.setActive(false);
        // Child 1: the level the area asks for, on a pill above the sign, readable from afar.
        Node& caption = Canvas::createWorld(scene, "Caption", &sign, 70.f, "Default",
                                            OderCayRung::depthValue(sign.position().y) + 2);
        caption.setLocalPosition({0, 2.3f, 0});
        Node& pill = ui::panel(caption, "Pill", {170, 56}, "svg:hud_pill");
        // The pill takes no pointer hits, as MoRongMap drops a release that falls over the
        // interface.
        if (auto* img = pill.get<Image>()) img->raycastTarget = false;
        Label& level = ui::label(pill, "Text", (vi ? "Cấp " : "Level ") + std::to_string(e.sign.capmo), 30,
                                 Color::white(), HAlign::Center, {160, 50});
        level.bold = true;
        level.minFontSize = 18;
    }
    // The closing border gets the index after the last area, so it shows exactly when the opened
    // count equals the number of areas.
    border(layout.finalBorder, "Vien" + std::to_string(layout.expansions.size()));
    showExpansions(map, opened);
    return map;
}

void showExpansions(Node& map, int opened) {
    Node* unlock = map.child(std::size_t{0});
    Node* lock = map.child(std::size_t{1});
    Node* vien = map.child(std::size_t{2});
    Node* arrows = map.child(std::size_t{3});
    Node* signs = map.child(std::size_t{4});
    // A map without all five groups is left untouched.
    if (!unlock || !lock || !vien || !arrows || !signs) return;
    // With opened = 2, areas 0 and 1 show their opened land, area 2 shows its sign and arrow, and
    // area 3 onwards keeps its locked land without a sign. Locked land is only ever hidden here,
    // so the count is expected to grow from one call to the next.
    for (std::size_t k = 0; k < lock->childCount(); ++k) {
        const bool bought = static_cast<int>(k) < opened;
        if (bought) {
            lock->child(k)->setActive(false);
            if (Node* u = unlock->child(k)) u->setActive(true);
        }
        // Only the next area's sign stands: the land is bought in turn.
        if (Node* s = signs->child(k)) s->setActive(static_cast<int>(k) == opened);
        if (Node* a = arrows->child(k)) a->setActive(static_cast<int>(k) == opened);
    }
    for (std::size_t k = 0; k < vien->childCount(); ++k)
        vien->child(k)->setActive(static_cast<int>(k) == opened);
}

std::string groundPicture(const FarmLayout& layout, int i, int j, bool free) {
    // Expansion land is tested first, so it gets no ground picture even when `free` is set or the
    // cell falls inside the starting range.
    if (layout.expansionOf(i, j) >= 0) return {};
    const LayoutGrid& g = layout.grid;
    if (free || (i >= g.xMin && i <= g.xMax && j >= g.yMin && j <= g.yMax)) return GroundTiles::grassOf(i, j);
    return "svg:tile_wild";
}

} // namespace farm
