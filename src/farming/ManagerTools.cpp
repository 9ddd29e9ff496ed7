// Manager's crop-tool services: the fertiliser, watering and feeding effects, the supplies indicator
// and the supplies information panel.
#include "assets/ParticlePresets.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "core/NumberText.h"
#include "farming/CropTools.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/anim/Tweens.h"
#include "platform/engine/Engine.h"
#include "platform/render/Label.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"

#include <array>

namespace farm {

namespace {

// The effects draw over the plots and the flights, like the other world effects.
constexpr const char* kLayer = "canvas";
constexpr int kOrder = 31;
constexpr double kFertiliserLife = 2.0, kWaterLife = 2.0, kFeedLife = 0.8;

Sprite& picture(Node& parent, const char* name, std::string pic, Vec2 local, float scale) {
    Node& n = parent.scene().create(name, &parent);
    n.setLocalPosition({local.x, local.y, 0});
    n.setLocalScale({scale, scale, 1});
    auto& s = n.add<Sprite>(std::move(pic), kOrder);
    s.layer = kLayer;
    return s;
}

ParticleEmitter& particles(Node& parent, const char* name, ParticleSettings settings, Vec2 local) {
    Node& n = parent.scene().create(name, &parent);
    n.setLocalPosition({local.x, local.y, 0});
    auto& e = n.add<ParticleEmitter>(std::move(settings), kOrder + 1);
    e.layer = kLayer;
    return e;
}

// fxPhanBon: 0 "bag" the fertiliser's picture held over the plot, 1 "granules" sprinkled down.
void buildFxPhanBon(Node& root, const std::string& bag) {
    picture(root, "bag", bag, {0.35f, 1.1f}, 0.8f);
    particles(root, "granules", ParticlePresets::fertiliser(), {0.2f, 0.9f});
}

// fxTuoiNuoc: 0 "drops" raining from the can, 1 "can" the water's picture (set by DungNuoc).
void buildFxTuoiNuoc(Node& root) {
    particles(root, "drops", ParticlePresets::water(1), {0.1f, 0.9f});
    picture(root, "can", "", {0.45f, 1.2f}, 0.8f);
}

// fxVatNuoiAn: 0 "food" the feed's picture (set by vatNuoiAn), 1 "crumbs" falling into the trough.
void buildFxVatNuoiAn(Node& root) {
    picture(root, "food", "", {0, 0.8f}, 0.7f);
    particles(root, "crumbs", ParticlePresets::feeding(""), {0, 0.6f});
}

// The farm's template of that name when it has one, else the game's own effect.
Node& effect(Manager& m, const std::string& name, const Template& builtIn, Vec3 at) {
    if (m.templates().has(name)) return m.create(name, name, nullptr, at);
    return instantiate(m.engine().scene(), builtIn, name, nullptr, at);
}

void setPicture(Node* n, const std::string& pic) {
    if (!n) return;
    if (auto* s = n->get<Sprite>()) s->picture = pic;
    if (auto* e = n->get<ParticleEmitter>()) e->settings.picture = pic;
}

} // namespace

void Manager::DungPhanBon(float x, float y) {
    const std::string bag = pb;
    Node& fx = effect(*this, fxPhanBon, [bag](Node& r) { buildFxPhanBon(r, bag); }, {x, y, 0});
    // A small pop as the bag appears.
    fx.setLocalScale({0.6f, 0.6f, 1});
    engine().tweens().scale(fx, {1, 1, 1}, 0.25);
    engine().scene().destroy(fx, kFertiliserLife);
}

void Manager::DungNuoc(float x, float y, int loaiNuoc) {
    Node& fx = effect(*this, fxTuoiNuoc, buildFxTuoiNuoc, {x, y, 0});
    setPicture(fx.child(std::size_t{1}), loaiNuoc == 1 ? nuoc : nuoc1);
    if (Node* drops = fx.child(std::size_t{0}))
        if (auto* e = drops->get<ParticleEmitter>())
            e->settings = ParticlePresets::water(loaiNuoc == 1 ? 1 : 2);
    engine().scene().destroy(fx, kWaterLife);
}

void Manager::vatNuoiAn(float x, float y, const std::string& spr) {
    Node& fx = effect(*this, fxVatNuoiAn, buildFxVatNuoiAn, {x, y, 0});
    setPicture(fx.child(std::size_t{0}), spr);
    if (Node* crumbs = fx.child(std::size_t{1}))
        if (auto* e = crumbs->get<ParticleEmitter>()) e->settings = ParticlePresets::feeding(spr);
    engine().scene().destroy(fx, kFeedLife);
}

namespace {
// The four supplies in the indicator's order (idShow 0..3) and the information panel's rows.
std::array<std::string, 4> supplyKeys() {
    return {keys::slphanbon1(), keys::slphanbon2(), keys::slnuoc1(), keys::slnuoc2()};
}
} // namespace

void Manager::SetSLPhanNuoc() {
    if (idShow < 0 || idShow > 3) return;
    if (Label* l = txtSlVP.get())
        l->text = std::to_string(engine().store().getInt(supplyKeys()[static_cast<std::size_t>(idShow)]));
}

void Manager::DialogThongTinPHanBon() {
    Node* panel = ttPhanbon.get();
    if (!panel) return;
    panel->setActive(true);
    Node* rows = panel->findPath(paths::supplies::kRows);
    if (!rows) return;
    PrefStore& store = engine().store();
    const auto k = supplyKeys();
    for (std::size_t i = 0; i < k.size(); ++i) {
        Node* row = rows->child(i);
        Node* label = row ? row->child(std::size_t{0}) : nullptr;
        if (Label* l = label ? label->get<Label>() : nullptr)
            l->text = numberText(store.getInt(k[i]), CheckNgonNgu());
    }
}

} // namespace farm
