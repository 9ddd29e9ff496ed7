// The templates of the reward flights: the flying reward, the harvest flight, the goods icon and
// the fruit-tree harvest burst.
#include "assets/ParticlePresets.h"
#include "assets/StateClips.h"
#include "core/DrawnOverHud.h"
#include "core/FarmParts.h"
#include "core/ObjThuHoach.h"
#include "core/RecieveCoin.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Tweens.h"
#include "platform/engine/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/render/Label.h"
#include "platform/render/Sprite.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Template.h"

namespace farm {

namespace {

// Flying effects draw over the farm's structures and world notices; the flights to the HUD are
// drawn over the HUD itself (DrawnOverHud).
constexpr const char* kLayer = "canvas";
constexpr int kOrder = 30;

Node& point(Node& parent, const char* name, Vec2 local) {
    Node& n = parent.scene().create(name, &parent);
    n.setLocalPosition({local.x, local.y, 0});
    return n;
}

Sprite& picture(Node& parent, const char* name, std::string pic, float scale = 1) {
    Node& n = parent.scene().create(name, &parent);
    n.setLocalScale({scale, scale, 1});
    auto& s = n.add<Sprite>(std::move(pic), kOrder);
    s.layer = kLayer;
    return s;
}

// iconFly: 0 Coin (0 picture, 1 world canvas "Text" with the Label "NumberCoinText"),
// 1 pointerRight, 2 pointerLeft.
void iconFly(Node& root, Engine& engine) {
    Scene& scene = root.scene();
    auto& rc = root.add<RecieveCoin>(engine);
    Node& coin = scene.create("Coin", &root);
    coin.setActive(false); // shown when the flight is set up
    coin.add<DrawnOverHud>(engine);
    picture(coin, "Icon", "svg:badge_coin", 0.8f);
    Node& text = Canvas::createWorld(scene, "Text", &coin, 100.f, kLayer, kOrder + 1);
    text.get<UiRect>()->sizeDelta = {140, 50};
    text.setLocalPosition({0.35f + 0.7f, 0, 0}); // left edge just right of the icon
    Node& labelNode = scene.create("NumberCoinText", &text);
    labelNode.add<UiRect>().sizeDelta = {140, 50};
    auto& label = labelNode.add<Label>("", 34.f);
    label.bold = true;
    label.color = Color::rgb(255, 250, 235);
    label.halign = HAlign::Left;
    Node& right = point(root, "pointerRight", {2.5f, 2.f});
    Node& left = point(root, "pointerLeft", {-2.5f, 2.f});

    rc.Coin.reset(&coin);
    rc.NumberCoinText.reset(&label);
    rc.pointerRight.reset(&right);
    rc.pointerLeft.reset(&left);
    rc.exp = "svg:star_level";
    rc.coin = "svg:badge_coin";
    rc.money = "svg:badge_diamond";
    rc.vp = "emoji:📦";
}

// hieuUngThuHoach: 0 obj (picture and Animator), 1 pos1, 2 pos2, 3 pos3, 4 pointerRight1,
// 5 pointerRight2, 6 pointerRight3. Every hop's curve starts at the origin, so the waypoints lie
// just beside it and the control points above: three bounces of falling height, drifting right.
void hieuUngThuHoach(Node& root, Engine& engine) {
    auto& fly = root.add<ObjThuHoach>(engine);
    Sprite& obj = picture(root, "obj", "emoji:🌾");
    obj.node().add<DrawnOverHud>(engine);
    StateClips::addTo(obj.node().add<Animator>(), ObjThuHoach::kWobble);
    Node& p1 = point(root, "pos1", {0.15f, 0});
    Node& p2 = point(root, "pos2", {0.3f, 0});
    Node& p3 = point(root, "pos3", {0.4f, 0});
    Node& c1 = point(root, "pointerRight1", {0.1f, 2.4f});
    Node& c2 = point(root, "pointerRight2", {0.2f, 1.5f});
    Node& c3 = point(root, "pointerRight3", {0.25f, 0.8f});
    fly.obj.reset(&obj.node());
    fly.pos1.reset(&p1);
    fly.pos2.reset(&p2);
    fly.pos3.reset(&p3);
    fly.pointerRight1.reset(&c1);
    fly.pointerRight2.reset(&c2);
    fly.pointerRight3.reset(&c3);
}

// iconVpThuHoach: 0 the goods picture, which rises a little during its one second.
void iconVpThuHoach(Node& root, Engine& engine) {
    Sprite& s = picture(root, "Icon", "emoji:📦");
    engine.tweens().moveLocalY(s.node(), 0.8f, 1.0).ease(Ease::OutQuad);
}

// obThuHoachCLN: 0 the sparkle burst (its child 0 a soft glow burst under it).
void obThuHoachCLN(Node& root) {
    Scene& scene = root.scene();
    Node& fx = scene.create("fx", &root);
    auto& sparkles = fx.add<ParticleEmitter>(ParticlePresets::harvestSparkles("svg:sparkle"), kOrder);
    sparkles.layer = kLayer;
    Node& glowNode = scene.create("glow", &fx);
    ParticleSettings glow = ParticlePresets::harvestSparkles("svg:glow");
    glow.burstCount = 4;
    glow.size = {60, 60};
    glow.speedMin = 0.3f;
    glow.speedMax = 0.8f;
    glow.gravity = {0, 0};
    auto& glowFx = glowNode.add<ParticleEmitter>(glow, kOrder);
    glowFx.layer = kLayer;
}

} // namespace

void addRewardTemplates(TemplateRegistry& templates, Engine& engine) {
    templates.add("iconFly", [&engine](Node& root) { iconFly(root, engine); });
    templates.add("hieuUngThuHoach", [&engine](Node& root) { hieuUngThuHoach(root, engine); });
    templates.add("iconVpThuHoach", [&engine](Node& root) { iconVpThuHoach(root, engine); });
    templates.add("obThuHoachCLN", [](Node& root) { obThuHoachCLN(root); });
}

} // namespace farm
