// The structure templates of the farm and the world's share of the farm screen.
#include "assets/StateClips.h"
#include "core/Catalogues.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Skeleton.h"
#include "platform/contact/ContactArea.h"
#include "platform/engine/Engine.h"
#include "platform/input/HitArea.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "world/ButtonMoDat.h"
#include "world/DialogMove.h"
#include "world/FootprintTiles.h"
#include "world/MoveObject.h"
#include "world/StructureId.h"
#include "world/WorldParts.h"

#include <algorithm>
#include <stdexcept>

namespace farm {

namespace {

using Loai = MoveObject::Loai;

constexpr const char* kTile = "svg:footprint_tile";

// Cells on each side of a square footprint, from the picture's width.
int footprintCells(const std::string& picture) {
    float w = PictureLibrary::instance().nativeSize(picture).x;
    int cells = static_cast<int>(w / 100.f + 0.5f) / 2;
    return cells < 1 ? 1 : cells;
}

Vec2 pictureSize(const std::string& picture) {
    Vec2 s = PictureLibrary::instance().nativeSize(picture) * 0.01f;
    return s.x > 0 ? s : Vec2{2, 1};
}

// A picture standing with its footprint's middle on its node (the art's ground contact point).
Sprite& groundPicture(Node& n, const std::string& picture, int cells) {
    auto& s = n.add<Sprite>(picture);
    float h = PictureLibrary::instance().nativeSize(picture).y;
    s.pivot = {0.5f, h > 0 ? 50.f * static_cast<float>(cells) / h : 0.5f};
    return s;
}

Node& child(Node& parent, const char* name, Vec3 local = {}) {
    Node& n = parent.scene().create(name, &parent);
    n.setLocalPosition(local);
    return n;
}

// Child 0: the anchor in the middle of the footprint, with the press feedback clip.
Node& anchor(Node& root, const char* name, int cells) {
    return child(root, name, {0, 0.5f * static_cast<float>(cells), 0});
}

void addClick(Node& n) {
    StateClips::addTo(n.add<Animator>(), "anim_Click");
}

// The last child: one tile per footprint cell, hidden while the structure stands.
void overlayTiles(Node& root, int cells) {
    Node& o = child(root, "vung");
    o.add<FootprintTiles>(kTile, cells, MoveObject::kOverlayOrder, MoveObject::kTintTrong);
    o.setActive(false);
}

void pressAndContact(Node& root, const std::string& picture, int cells, const char* tag) {
    Vec2 size = pictureSize(picture);
    root.add<HitArea>(ContactShape::box(size.x * 0.8f, size.y * 0.9f, {0, size.y * 0.45f}));
    const float c = static_cast<float>(cells);
    root.add<ContactArea>(ContactShape::diamond(2.f * c, c, {0, 0.5f * c}), tag);
}

void plot(Node& root, Engine& engine) {
    const std::string picture = "svg:plot_soil";
    Node& hinh = anchor(root, "hinh", 1);
    groundPicture(hinh, picture, 1);
    // The crop's stages stand on the plot's bottom centre, as the art draws them.
    Node& cay = child(hinh, "cay", {0, -0.5f, 0});
    cay.add<Sprite>("").pivot = {0.5f, 0.f};
    addClick(hinh);
    overlayTiles(root, 1);
    root.add<MoveObject>(engine, Loai::odat, 1, 1);
    root.add<HitArea>(ContactShape::diamond(2.f, 1.f, {0, 0.5f}));
    root.add<ContactArea>(ContactShape::diamond(1.6f, 0.8f, {0, 0.5f}), "odat");
}

// A fruit tree: child 0 "cay" the skeleton, whose one part is the tree's picture "hinh" (the
// stage's picture, young at first), child 1 "DiemTren" over the crown.
void fruitTree(Node& root, Engine& engine, const std::string& shopPicture, const std::string& young,
               int index) {
    // The stages share one canvas, so the young picture measures them all.
    const std::string& picture = young.empty() ? shopPicture : young;
    const int cells = footprintCells(picture);
    Node& cay = anchor(root, "cay", cells);
    groundPicture(child(cay, "hinh"), picture, cells);
    cay.add<Skeleton>();
    addClick(cay);
    child(root, "DiemTren", {0, pictureSize(picture).y * 0.7f, 0});
    overlayTiles(root, cells);
    root.add<MoveObject>(engine, Loai::caylaunam, cells, cells);
    root.add<StructureId>(index);
    // The sickle and the waters are aimed at the crown as much as at the foot: the whole picture
    // takes them.
    const Vec2 size = pictureSize(picture);
    const ContactShape tree = ContactShape::box(size.x * 0.8f, size.y * 0.9f, {0, size.y * 0.45f});
    root.add<HitArea>(tree);
    root.add<ContactArea>(tree, "caylaunam");
}

void factory(Node& root, Engine& engine, const std::string& picture, int index) {
    const int cells = footprintCells(picture);
    const Vec2 size = pictureSize(picture);
    Node& body = anchor(root, "nhamay", cells);
    groundPicture(child(body, "than"), picture, cells);
    child(body, "hieuung", {0, size.y * 0.6f, 0});
    groundPicture(child(body, "truoc"), "", cells); // the front part, drawn over the body
    addClick(body);
    Node& bubble = child(root, "sanpham", {0, size.y * 0.85f, 0});
    child(bubble, "icon").add<Sprite>("");
    Node& done = child(root, "xong", {0, size.y * 0.5f, 0});
    child(done, "hang").add<Sprite>("");
    overlayTiles(root, cells);
    root.add<MoveObject>(engine, Loai::nhamay, cells, cells);
    root.add<StructureId>(index);
    pressAndContact(root, picture, cells, "nhamay");
}

// A pen, or the beehive. Children by position:
//   0 "chuong"   the anchor and main picture (notices appear here)
//   1 the animals (pen: "vatnuoi", child i is animal i, a Skeleton over its picture; animal 0
//     shown, the others as the count grows) or the bees' start and end point (hive: "posOng")
//   2 "thucan"   the feeding spot; its child 0 "mang" the eating marker (hidden while idle)
//   3 "sp"       the waiting products (pen) or honey jars (hive): child i is icon i, hidden
//   4 "vung"     the footprint overlay
void pen(Node& root, Engine& engine, const VatNuoi& animal, int index, bool beehive) {
    const std::string& picture = animal.iconchuong;
    const int cells = footprintCells(picture);
    const Vec2 size = pictureSize(picture);
    const float c = static_cast<float>(cells);
    Node& yard = anchor(root, "chuong", cells);
    groundPicture(child(yard, "hinh"), picture, cells);
    addClick(yard);
    if (beehive) {
        // The hive's entrance, where the bees leave and come home.
        child(root, "posOng", {0.15f * c, size.y * 0.45f, 0});
    } else {
        // The animals stand in the yard on a loose ring around its middle.
        Node& herd = child(root, "vatnuoi", {0, 0.5f * c, 0});
        const Vec3 spots[kPenMostAnimals] = {{-0.35f * c, 0.0f, 0},
                                             {0.4f * c, 0.1f * c, 0},
                                             {0.05f * c, -0.22f * c, 0},
                                             {-0.1f * c, 0.25f * c, 0},
                                             {0.6f * c, -0.15f * c, 0}};
        // Each animal is one picture (the draw order reaches child i of the animals), which its
        // skeleton bobs and squashes by the pose.
        for (int a = 0; a < kPenMostAnimals; ++a) {
            Node& one = child(herd, "con", spots[a]);
            auto& s = one.add<Sprite>(animal.iconvatnuoi);
            s.sizeOverride = {96.f, 96.f};
            s.pivot = {0.5f, 0.1f};
            one.add<Skeleton>();
            one.setActive(a == 0);
        }
    }
    // The trough in front (the hive has none), with the eating marker, a heap of feed in it,
    // that shows while a cycle runs.
    Node& feed = child(root, "thucan", {-0.45f * c, 0.3f * c, 0});
    if (!beehive) feed.add<Sprite>("svg:feed_trough").pivot = {0.5f, 0.3f};
    Node& marker = child(feed, "mang");
    marker.add<Sprite>(beehive ? "" : "svg:feed_heap").pivot = {0.5f, 0.3f};
    marker.setActive(false);
    // The waiting goods in a row over the roof.
    Node& goods = child(root, "sp", {0, size.y * 1.02f, 0});
    for (int k = 0; k < kPenQueue; ++k) {
        Node& icon = child(goods, "icon", {(static_cast<float>(k) - 1.f) * 0.55f, 0, 0});
        auto& s = icon.add<Sprite>(animal.iconsanpham);
        s.sizeOverride = {76.f, 76.f};
        icon.setActive(false);
    }
    overlayTiles(root, cells);
    root.add<MoveObject>(engine, Loai::chuongvatnuoi, cells, cells);
    root.add<StructureId>(index, beehive);
    pressAndContact(root, picture, cells, "chuongvatnuoi");
}

void decoration(Node& root, Engine& engine, const std::string& picture, int index) {
    const int cells = footprintCells(picture);
    Node& holder = anchor(root, "trangtri", cells);
    groundPicture(child(holder, "hinh"), picture, cells);
    addClick(holder);
    overlayTiles(root, cells);
    auto& mo = root.add<MoveObject>(engine, Loai::trangtri, cells, cells);
    mo.iDOB = index;
    pressAndContact(root, picture, cells, "trangtri");
}

} // namespace

void addStructureTemplates(TemplateRegistry& templates, Engine& engine, const Catalogues& c) {
    Engine* e = &engine;
    templates.add("odat", [e](Node& root) { plot(root, *e); });
    // The first record naming a template decides it.
    std::vector<std::string> seen;
    auto add = [&](const std::string& name, Template t) {
        if (name.empty() || std::find(seen.begin(), seen.end(), name) != seen.end()) return;
        seen.push_back(name);
        templates.add(name, std::move(t));
    };
    for (std::size_t i = 0; i < c.cln.data.size(); ++i) {
        std::string pic = c.cln.data[i].iconShop, young = c.cln.data[i].gd1;
        add(c.cln.data[i].Cay,
            [e, pic, young, i](Node& root) { fruitTree(root, *e, pic, young, static_cast<int>(i)); });
    }
    for (std::size_t i = 0; i < c.nm.data.size(); ++i) {
        std::string pic = c.nm.data[i].iconShop;
        add(c.nm.data[i].congtrinh, [e, pic, i](Node& root) { factory(root, *e, pic, static_cast<int>(i)); });
    }
    for (std::size_t i = 0; i < c.vn.data.size(); ++i) {
        const VatNuoi animal = c.vn.data[i];
        const bool hive = animal.chuong == kBeehiveTemplate;
        add(animal.chuong,
            [e, animal, i, hive](Node& root) { pen(root, *e, animal, static_cast<int>(i), hive); });
    }
    for (std::size_t i = 0; i < c.tt.data.size(); ++i) {
        std::string pic = c.tt.data[i].iconOpen;
        add(c.tt.data[i].VP, [e, pic, i](Node& root) { decoration(root, *e, pic, static_cast<int>(i)); });
    }
}

void addWorldToFarm(Engine& engine, Node& gui) {
    Scene& scene = engine.scene();
    for (const char* name : kLayoutStructures) {
        Node* n = scene.find(name);
        MoveObject* mo = n ? n->get<MoveObject>() : nullptr;
        if (!mo) throw std::logic_error(std::string("the farm layout has no structure \"") + name + "\"");
        mo->coSan = true;
    }
    buildDialogMove(engine, gui);
    Node* function = scene.find("btnFunction");
    Node* tick = scene.find("btnTick");
    if (!function || !tick) throw std::logic_error("the farm screen has no \"btnFunction\" or \"btnTick\"");
    setupButtonMoDat(engine, *function, *tick);
}

} // namespace farm
