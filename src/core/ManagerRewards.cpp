// The manager's reward and harvest effects: flying rewards, goods icons, the harvest flights.
#include "core/Counters.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "core/ObjThuHoach.h"
#include "core/Progress.h"
#include "core/RecieveCoin.h"
#include "core/RewardSpot.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/engine/Engine.h"
#include "platform/render/Sprite.h"

#include <cstdio>
#include <stdexcept>

namespace farm {

namespace {

// The effect of an object's child, or nothing when the template has no such child.
ParticleEmitter* effectOf(Node* n) {
    return n ? n->get<ParticleEmitter>() : nullptr;
}

void setPictureOfChild0(Node& root, const std::string& picture) {
    Node* c = root.child(std::size_t{0});
    Sprite* s = c ? c->get<Sprite>() : nullptr;
    if (!s) throw std::logic_error("template \"" + root.name() + "\" has no picture as child 0");
    s->picture = picture;
}

// A fruit tree's "material" is the tint of its harvest sparkles, "#rrggbb" (the catalogue loader
// accepts nothing else); an empty one keeps the template's colours.
void applyMaterial(ParticleEmitter& fx, const std::string& material) {
    unsigned r = 0, g = 0, b = 0;
    int used = 0;
    if (material.size() == 7 && material[0] == '#' &&
        std::sscanf(material.c_str() + 1, "%2x%2x%2x%n", &r, &g, &b, &used) == 3 && used == 6)
        fx.settings.tint = Color::rgb(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b));
}

void flyReward(Manager& m, int kind, int amount, Vec2 pos) {
    // Beside any label made at the same spot a moment ago, until it takes off.
    pos = RewardSpot::claim(m.engine(), pos);
    Node& n = m.create(m.iconFly, m.iconFly, nullptr, {pos.x, pos.y, 0});
    RewardSpot::hold(m.engine(), n, pos, RecieveCoin::kLaunchDelay);
    auto* rc = n.get<RecieveCoin>();
    if (!rc) throw std::logic_error("template \"" + m.iconFly + "\" has no RecieveCoin");
    rc->id = kind;
    rc->numberCoin = amount;
    // Held in the saved ledger until it lands (RecieveCoin::land takes it off).
    if (amount > 0) addToCounter(m.engine().store(), keys::dangbay(kind), amount);
    if (amount > 0) m.engine().news().publish(progress::BalanceChanged{kind, amount});
}

} // namespace

void Manager::IconFlyExp(int sl, Vec2 pos) {
    flyReward(*this, 0, sl, pos);
}
void Manager::IconFlyCoin(int sl, Vec2 pos) {
    flyReward(*this, 1, sl, pos);
}
void Manager::IconFlyDiamond(int sl, Vec2 pos) {
    flyReward(*this, 2, sl, pos);
}

void Manager::IconFlyVP(Vec2 pos, const std::string& spr) {
    pos = RewardSpot::claim(engine_, pos);
    Node& n = create(iconVpThuHoach, iconVpThuHoach, nullptr, {pos.x, pos.y, 0});
    RewardSpot::hold(engine_, n, pos, 1.0);
    setPictureOfChild0(n, spr);
    engine_.scene().destroy(n, 1.0);
}

void Manager::sinhHieuUngThuHoach(Vec3 pos, const std::string& spr) {
    Node& n = create(hieuUngThuHoach, hieuUngThuHoach, nullptr, pos);
    setPictureOfChild0(n, spr);
}

void Manager::IconTHuHoachCayLauNam(Vec3 pos1, Vec3 pos2, const std::string& material, int oder) {
    Node& n = create(obThuHoachCLN, obThuHoachCLN, nullptr, pos1);
    Node* c0 = n.child(std::size_t{0});
    ParticleEmitter* fx = effectOf(c0);
    if (!fx) throw std::logic_error("template \"" + obThuHoachCLN + "\" has no effect as child 0");
    c0->setPosition(pos2);
    applyMaterial(*fx, material);
    fx->order = oder;
    if (ParticleEmitter* inner = effectOf(c0->child(std::size_t{0}))) inner->order = oder;
    engine_.scene().destroy(n, 4.0);
}

} // namespace farm
