// The manager's hand pointers and the tutorial's resume after a restart.
#include "assets/ParticlePresets.h"
#include "core/BanTay.h"
#include "core/FarmParts.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/engine/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace farm {

namespace {

// The fingertip of hand_pointer.svg (96 x 96, tip at 34, 10 from the top left) is the point.
constexpr Vec2 kFingertip{34.f / 96.f, 1.f - 10.f / 96.f};

// Child 0 the hand picture, child 1 a glow with a sparkle effect as its child 0. The pictures
// draw on the "canvas" layer so the hand stays above the farm whatever its order.
void handTemplate(Node& root, BanTay::Motion motion, bool pointingDown) {
    Scene& scene = root.scene();
    Node& hand = scene.create("Hand", &root);
    auto& s = hand.add<Sprite>("svg:hand_pointer");
    s.layer = "canvas";
    // The pivot has to follow the flip. Upright, the fingertip sits at 86/96 of the height; in the
    // flipped picture it sits at 10/96, so the tip still lands on the target.
    s.pivot = pointingDown ? Vec2{kFingertip.x, 1.f - kFingertip.y} : kFingertip;
    s.flipY = pointingDown;
    Node& glow = scene.create("Glow", &root);
    auto& g = glow.add<ParticleEmitter>(ParticlePresets::handPointerGlow());
    g.layer = "canvas";
    Node& sparkle = scene.create("Sparkle", &glow);
    auto sparkleSettings = ParticlePresets::harvestSparkles("svg:sparkle");
    // The preset is reused without its burst: the sparkles come at a rate of 3 instead.
    sparkleSettings.burstCount = 0;
    sparkleSettings.rate = 3;
    sparkleSettings.duration = 0;
    sparkleSettings.followEmitter = true;
    auto& sp = sparkle.add<ParticleEmitter>(sparkleSettings);
    sp.layer = "canvas";
    root.add<BanTay>(motion);
}

// Relies on the child layout that handTemplate builds: hand, glow, and the sparkle inside the glow
// all get the same order. A child or part that is absent is skipped. The item carried by the
// sweeping hand is not reached from here.
void setOrder(Node& pointer, int oder) {
    if (Node* pic = pointer.child(std::size_t{0}))
        if (auto* s = pic->get<Sprite>()) s->order = oder;
    if (Node* fx = pointer.child(std::size_t{1})) {
        if (auto* e = fx->get<ParticleEmitter>()) e->order = oder;
        if (Node* inner = fx->child(std::size_t{0}))
            if (auto* e = inner->get<ParticleEmitter>()) e->order = oder;
    }
}

// A node without children answers with its own position, so callers need no check.
Vec3 childZeroPosition(Node& n) {
    Node* c = n.child(std::size_t{0});
    return (c ? *c : n).position();
}

} // namespace

// The four hands share one layout and differ in motion and direction. setOrder and ShowBanTayLia
// find the parts by child index, so a change in the order of creation must be matched there.
void addTutorialTemplates(TemplateRegistry& templates, Engine&) {
    templates.add("banTay", [](Node& root) { handTemplate(root, BanTay::Motion::Tap, false); });
    templates.add("banTayLia", [](Node& root) {
        handTemplate(root, BanTay::Motion::Sweep, false);
        // Child 0 -> child 0: the item the sweeping hand carries (a seed, the sickle).
        Node& item = root.scene().create("Item", root.child(std::size_t{0}));
        // The offset is relative to the hand picture, so the item moves along with it.
        // ShowBanTayLia puts the picture in.
        item.setLocalPosition({0.25f, 0.35f, 0});
        item.add<Sprite>("").layer = "canvas";
    });
    templates.add("banTayKeoLen", [](Node& root) { handTemplate(root, BanTay::Motion::Pull, false); });
    templates.add("banTayChiXuong", [](Node& root) { handTemplate(root, BanTay::Motion::Bob, true); });
}

// Every pointer operation first clears both slots, so at most one pointer is shown.
static void clearPointers(Manager& m) {
    Scene& scene = m.engine().scene();
    if (Node* o = m.ob.get()) scene.destroy(*o);
    if (Node* o = m.obChon.get()) scene.destroy(*o);
    // The slots are emptied too, so neither goes on referring to a pointer that was just
    // destroyed.
    m.ob = {};
    m.obChon = {};
}

// For targets in the world: the pointer has no parent and stays at the given point with z 0, drawn
// at the order passed in.
void Manager::ShowBanTay(Vec2 target, int oder) {
    clearPointers(*this);
    Node& p = create(banTay, banTay, nullptr, {target.x, target.y, 0});
    setOrder(p, oder);
    ob = p;
}

// For targets that are nodes of the interface: the pointer becomes a child of the element. The
// position given to create is replaced below by local zero, which is the element's own origin, and
// the order stays as the template set it.
static Node& underElement(Manager& m, const std::string& templateName, Node& element) {
    clearPointers(m);
    Node& p = m.create(templateName, templateName, &element, element.position());
    p.setLocalScale({100, 100, 100});
    p.setLocalPosition({0, 0, 0});
    m.ob = p;
    return p;
}

void Manager::ShowBanTayCanvas(Node& element) {
    underElement(*this, banTay, element);
}

void Manager::ShowBanTayTrenXuong(Node& element) {
    underElement(*this, banTayChiXuong, element);
}

// The item is child 0 of child 0, as the "banTayLia" template builds it. If a link of that chain
// is absent, the hand is still shown and only the picture is left alone.
void Manager::ShowBanTayLia(Node& element, const std::string& spr) {
    Node& p = underElement(*this, banTayLia, element);
    if (Node* hand = p.child(std::size_t{0}))
        if (Node* item = hand->child(std::size_t{0}))
            if (auto* s = item->get<Sprite>()) s->picture = spr;
}

void Manager::ShowBanTayKeoLen(Node& element) {
    underElement(*this, banTayKeoLen, element);
}

// Puts the pointer back for the saved step without changing that step. With no saved step it
// returns before touching the camera or the pointers.
void Manager::ContinueHuongDan() {
    PrefStore& store = engine().store();
    if (!store.has(keys::huongdan())) return;
    LockCam();
    Scene& scene = engine().scene();
    // Points at child 0 of the named object, or at the object itself when it has no children. If
    // the scene has no such object, no hand is made and the pointer slots are left as they were.
    auto worldHand = [&](const char* name, int oder) {
        if (Node* n = scene.find(name)) {
            Vec3 p = childZeroPosition(*n);
            ShowBanTay({p.x, p.y}, oder);
        }
    };
    switch (store.getInt(keys::huongdan())) {
        case 1:
            worldHand("odat0", 0);
            LockCam();
            break;
        case 2:
            if (Node* shop = scene.find("btnShop")) ShowBanTayCanvas(*shop);
            break;
        case 3:
            worldHand("odat0", 0);
            break;
        case 4:
        case 5:
            worldHand("NhaMayBot", 0);
            break;
        case 6:
            // The camera goes to the tree's own position, while the hand goes to its child 0.
            if (Node* tree = scene.find("CayTao")) {
                Vec3 p = tree->position();
                MoveCam({p.x, p.y});
                worldHand("CayTao", 0);
            }
            break;
        case 7:
            if (Node* shop = scene.find("btnShop")) ShowBanTayTrenXuong(*shop);
            break;
        case 8:
            // The view and the hand have separate targets here: the camera goes to the marker, the
            // hand to "chuong10". The hand is shown even when the marker is absent.
            if (Node* pos = scene.find("PosHuongDan7")) {
                Vec3 p = pos->position();
                MoveCam({p.x, p.y});
            }
            worldHand("chuong10", 201);
            break;
        case 9:
            if (Node* fn = scene.find("btnFunction")) ShowBanTayTrenXuong(*fn);
            break;
        default:
            break;
    }
}

} // namespace farm
