// The economy's templates (coin-spent label, star burst, level-up card) and its panels on the farm screen.
#include "assets/ParticlePresets.h"
#include "core/DialogLenLV.h"
#include "core/FarmParts.h"
#include "core/Manager.h"
#include "core/Stacking.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/ui/Build.h"

namespace farm {

namespace {

// Interface units per world unit of the coin-spent label: its 44-unit text is 0.44 world units high.
constexpr float kLabelUnits = 100.f;
// Draws above the structures and crops of the farm, like the notices.
constexpr int kLabelOrder = 10;
// The star burst and the confetti are authored in world units; under the HUD canvas they are
// scaled so one of those units is 100 reference pixels.
constexpr float kEffectScale = 100.f;

// Lifts the coin-spent label while it lives, so it reads as money leaving the spot.
class RiseUp : public Component {
public:
    float speed = 0.6f; // world units per second
    void update(float dt) override {
        Vec3 p = node().localPosition();
        node().setLocalPosition({p.x, p.y + speed * dt, p.z});
    }
};

// "animtrucoin": a world canvas at the spend point. Children: 0 "Text" the amount ("-30"),
// 1 "Coin" the coin badge beside it.
void coinSpentLabel(Node& root) {
    const float s = 1.f / kLabelUnits;
    root.setLocalScale({s, s, 1});
    auto& canvas = root.add<Canvas>();
    canvas.mode = Canvas::Mode::World;
    canvas.layer = "canvas";
    canvas.order = kLabelOrder;
    root.add<UiRect>().sizeDelta = {200, 60};
    Label& text = ui::label(root, "Text", "", 44, Color::rgb(229, 72, 59), HAlign::Right, {130, 60});
    text.bold = true;
    text.node().get<UiRect>()->setAnchoredPosition({-30, 0});
    Image& coin = ui::image(root, "Coin", "svg:badge_coin", {48, 48});
    coin.raycastTarget = false;
    coin.node().get<UiRect>()->setAnchoredPosition({62, 0});
    root.add<RiseUp>();
}

// "pick": gold stars bursting out and falling away; lives 2 s (PickStar destroys it).
ParticleSettings starBurst() {
    ParticleSettings s;
    s.picture = "emoji:⭐";
    s.size = {34, 34};
    s.burstCount = 14;
    s.lifetimeMin = 0.6f;
    s.lifetimeMax = 1.1f;
    s.angleMin = 0;
    s.angleMax = 360;
    s.speedMin = 1.4f;
    s.speedMax = 2.8f;
    s.gravity = {0, -3.5f};
    s.startAlpha = 1;
    s.endAlpha = 0;
    s.startScale = 1.1f;
    s.endScale = 0.4f;
    s.maxParticles = 32;
    return s;
}

void starBurstTemplate(Node& root) {
    root.setLocalScale({kEffectScale, kEffectScale, 1});
    root.add<ParticleEmitter>(starBurst()).layer = "canvas";
}

// "itemLenLevel": one card of the level-up list. Child 0 "Icon" is the unlocked picture, which
// the level-up sets at its native size; the card is the root's own picture.
void levelUpCard(Node& root) {
    root.add<UiRect>().sizeDelta = DialogLenLV::kCardSize;
    root.add<Image>("svg:card").raycastTarget = false;
    auto& icon = root.scene().create("Icon", &root).add<Image>();
    icon.raycastTarget = false;
    // The card art's picture well is its upper part (y 14..120 of 190).
    auto& r = icon.node().add<UiRect>();
    r.sizeDelta = {72, 72};
    r.setAnchoredPosition({0, DialogLenLV::kCardSize.y * (0.5f - 67.f / 190.f)});
    // Child 1 "Name": the unlock's name on the card art's strip (y 132..176 of 190).
    Label& name = ui::label(root, "Name", "", 18, Color::rgb(107, 63, 30), HAlign::Center,
                            {DialogLenLV::kCardSize.x - 12, DialogLenLV::kCardSize.y * 40.f / 190.f});
    name.bold = true;
    name.minFontSize = 11;
    name.node().get<UiRect>()->setAnchoredPosition({0, DialogLenLV::kCardSize.y * (0.5f - 154.f / 190.f)});
}

} // namespace

void addEconomyTemplates(TemplateRegistry& templates, Engine&) {
    templates.add("animtrucoin", coinSpentLabel);
    templates.add("pick", starBurstTemplate);
    templates.add("itemLenLevel", levelUpCard);
}

void buildEconomyPanels(Manager& manager, Node& gui) {
    DialogLenLV::create(manager, gui);

    // "confeti": its own screen canvas over the panels and outside the HUD (so sowing does not
    // hide it), child 0 "Paper" the emitter, which rains from below the bottom edge; banConfeti
    // shows it and plays the paper.
    Node& confeti = Canvas::createScreen(gui.scene(), "confeti", stackPlace(StackLayer::Celebration).order);
    Node& paper = gui.scene().create("Paper", &confeti);
    paper.setLocalPosition({0, confeti.get<UiRect>()->localRect().y - 20.f, 0});
    paper.setLocalScale({kEffectScale, kEffectScale, 1});
    auto& emitter = paper.add<ParticleEmitter>(ParticlePresets::confetti());
    emitter.playOnStart = false;
    confeti.setActive(false);
    manager.confeti.reset(&confeti);
}

} // namespace farm
