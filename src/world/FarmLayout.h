// The farm layout: the grid, the starting structures, obstacles, scenery, camera and land expansions.
#pragma once

#include "platform/scene/Types.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace farm {

// A broken layout file: one message naming the file, the JSON path and what is wrong.
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A grid node (nodeX, nodeZ).
struct LayoutNode {
    int x = 0, z = 0;
    constexpr bool operator==(const LayoutNode&) const = default;
};

// The cells x0..x1 by z0..z1, both ends included.
struct LayoutRect {
    int x0 = 0, x1 = 0, z0 = 0, z1 = 0;
    bool contains(int x, int z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
    int cells() const { return (x1 - x0 + 1) * (z1 - z0 + 1); }
};

// The manager's grid fields and the grid owner's place in the world.
struct LayoutGrid {
    int sizeX = 0, sizeZ = 0;
    int xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    int cellSize = 100;
    float W_H_RATE = 0.5f;
    Vec3 position;
    Vec3 scale{1, 1, 1};
    bool showGrid = false;
    Color gridColor = Color::rgb(255, 255, 255, 120);
};

// A structure that is on the farm from the start ("odat0".."odat5", "NhaMayBot", "CayTao"), with
// the footprint its template gives it (the layout reserves those cells).
struct LayoutStructure {
    std::string name;
    LayoutNode node;
    int sizeX = 1, sizeZ = 1;
};

// A fixed obstacle (ProhibitedZone): its picture stands on its lowest node, or, when `tiled`,
// is laid flat on every cell of the footprint (paths). A mirrored one (x scale -1, its door
// turned to the lower left) covers sizeZ cells along nodeX and sizeX along nodeZ.
struct LayoutObstacle {
    std::string name;
    std::string picture;
    LayoutNode node;
    int sizeX = 1, sizeZ = 1;
    bool tiled = false;
    bool mirrored = false;
    // The cells it covers: (sizeX x sizeZ, swapped when mirrored) from its node.
    int cellsX() const { return mirrored ? sizeZ : sizeX; }
    int cellsZ() const { return mirrored ? sizeX : sizeZ; }
};

// A scenery tree or bush around the farm (OderCayRung); it blocks nothing.
struct LayoutScenery {
    std::string name;
    std::string picture;
    LayoutNode node;
};

// A named point the game moves the camera to ("PosHuongDan7", "PosHuongDan9").
struct LayoutTarget {
    std::string name;
    LayoutNode node;
};

// The camera: where it looks first, its zoom limits and the nodes its view stays within.
struct LayoutCamera {
    LayoutNode start;
    float orthoSize = 4.5f, minOrthoSize = 2.5f, maxOrthoSize = 8.f;
    LayoutNode boundsFrom, boundsTo;
};

// A border: cell-edge lines between nodes, each along one axis, drawn with one picture per edge.
struct LayoutBorder {
    std::string picture;
    std::vector<std::pair<LayoutNode, LayoutNode>> lines;
};

// The sign on a locked area: the level, coins and factory product (DataVpNhaMay index) that
// buying it asks for.
struct LayoutSign {
    std::string picture;
    LayoutNode node;
    int capmo = 1, sotien = 0, idvp = 0;
};

// One expansion area, bought in turn: the cells it opens (the two-cell band along the low edges of
// the land before it), the tile of each cell while locked and once opened, the border drawn while
// it is the next one, the arrow pointing at it then, and its sign.
struct LayoutExpansion {
    std::vector<LayoutRect> opens;
    std::string locked, opened;
    LayoutBorder border;
    std::string arrowPicture;
    LayoutNode arrow;
    LayoutSign sign;
    bool opensCell(int x, int z) const;
};

struct FarmLayout {
    static constexpr int kExpansions = 20;
    LayoutGrid grid;
    std::vector<LayoutStructure> structures;
    std::vector<LayoutObstacle> obstacles;
    std::vector<LayoutScenery> scenery;
    std::vector<LayoutTarget> targets;
    LayoutCamera camera;
    std::vector<LayoutExpansion> expansions;
    // Shown once every area is bought.
    LayoutBorder finalBorder;

    const LayoutStructure* structure(const std::string& name) const;
    const LayoutTarget* target(const std::string& name) const;
    // The position of a node in the grid owner's frame and in the world (the manager's formulas).
    Vec2 nodeToLocal(LayoutNode n) const;
    Vec3 nodeToWorld(LayoutNode n) const;
    // The expansion whose band holds the cell, or -1.
    int expansionOf(int x, int z) const;
};

// The layout file under a content folder: "<contentDir>/layout/farm.json".
std::string defaultLayoutFile(const std::string& contentDir);

// Parses and validates the text of a layout (types, ranges, unknown and missing fields, picture
// ids, two-node lines along one axis). `file` names it in messages. Throws LayoutError on the
// first problem: "<file>: <JSON path>: <reason>".
FarmLayout parseLayout(const std::string& text, const std::string& file = "layout/farm.json");
// Reads and parses a file; an unreadable file is a LayoutError too.
FarmLayout loadLayout(const std::string& path);

// What the game expects of the layout as a whole, one message per problem (empty when sound): 20
// expansions that open exactly the growth bands of the grid, the free land at least 40 cells from
// the low edges, every structure, obstacle and scenery below world y 40, the starting structures,
// obstacles and targets inside the grid, the starting structures on the free land, no two fixed
// things on one cell, no obstacle in an expansion band (it would be free from that purchase until
// the next start), signs and arrows in their areas.
std::vector<std::string> checkLayout(const FarmLayout& layout);

} // namespace farm
