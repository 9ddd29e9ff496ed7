// DrawnOverHud: the twin of a flying effect on the canvas over the HUD.
#include "core/DrawnOverHud.h"

#include "core/Stacking.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/Sprite.h"
#include "platform/render/UiRect.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace farm {

namespace {

// World canvases of the effect are made at this many units per world unit (RewardTemplates).
constexpr float kUnits = 100.f;

Node& flightsCanvas(Scene& scene) {
    if (Node* c = scene.find(DrawnOverHud::kCanvas); c && !c->destroyed()) return *c;
    return Canvas::createScreen(scene, DrawnOverHud::kCanvas, stackPlace(StackLayer::Flight).order);
}

// The twin of one Sprite: an Image of its native size at its node's offset (canvas units).
void twinSprite(Node& twin, Sprite& s, Vec3 offset, Vec3 scale) {
    Node& n = twin.scene().create("Icon", &twin);
    auto& rect = n.add<UiRect>();
    const Vec2 size = s.nativeSize();
    rect.sizeDelta = {size.x * scale.x, size.y * scale.y};
    rect.pivot = s.pivot;
    n.setLocalPosition({offset.x * kUnits, offset.y * kUnits, 0});
    auto& img = n.add<Image>(s.picture);
    img.raycastTarget = false;
    s.setEnabled(false);
}

} // namespace

void DrawnOverHud::build() {
    Scene& scene = engine_.scene();
    Node& twin = scene.create(node().name() + "OverHud", &flightsCanvas(scene));
    twin.add<UiRect>().sizeDelta = {0, 0};
    twin_ = twin;
    if (auto* s = node().get<Sprite>()) twinSprite(twin, *s, {}, {1, 1, 1});
    for (auto& c : node().children()) {
        if (auto* s = c->get<Sprite>()) twinSprite(twin, *s, c->localPosition(), c->localScale());
        auto* canvas = c->get<Canvas>();
        if (!canvas || canvas->mode != Canvas::Mode::World) continue;
        // A world canvas: its labels, at their places in canvas units.
        for (auto& l : c->children()) {
            auto* label = l->get<Label>();
            auto* rect = l->get<UiRect>();
            if (!label || !rect) continue;
            Node& n = scene.create(l->name(), &twin);
            auto& r = n.add<UiRect>();
            r.sizeDelta = rect->size();
            r.pivot = rect->pivot;
            const Vec3 at = c->localPosition();
            const Vec3 own = l->localPosition();
            n.setLocalPosition({at.x * kUnits + own.x, at.y * kUnits + own.y, 0});
            auto& copy = n.add<Label>(label->text, label->fontSize);
            copy.color = label->color;
            copy.halign = label->halign;
            copy.valign = label->valign;
            copy.wrap = label->wrap;
            copy.bold = label->bold;
            copy.minFontSize = label->minFontSize;
            copy.outline = label->outline;
            copy.outlineWidth = label->outlineWidth;
            label->setEnabled(false);
        }
    }
}

void DrawnOverHud::lateUpdate(float) {
    const Camera* cam = engine_.camera();
    if (!cam) return;
    if (!twin_) build();
    Node* twin = twin_.get();
    if (!twin) return;
    twin->setActive(node().activeInHierarchy());
    // Where the node stands on the screen, at the size the zoom gives the world.
    const Vec2 at = cam->worldToScreen(node().position());
    twin->setLocalPosition({at.x - kReferenceWidth * 0.5f, at.y - kReferenceHeight * 0.5f, 0});
    const Vec3 s = node().lossyScale();
    const float k = cam->pixelsPerUnit() / kUnits;
    twin->setLocalScale({s.x * k, s.y * k, 1});
    // The pictures and texts change as the effect is set up (the kind's picture, the amount).
    std::size_t i = 0;
    auto copyPicture = [&](Sprite* src) {
        if (!src) return;
        Node* n = twin->child(i++);
        if (auto* img = n ? n->get<Image>() : nullptr) {
            img->picture = src->picture;
            img->color = src->tint;
        }
    };
    copyPicture(node().get<Sprite>());
    for (auto& c : node().children()) {
        copyPicture(c->get<Sprite>());
        auto* canvas = c->get<Canvas>();
        if (!canvas || canvas->mode != Canvas::Mode::World) continue;
        for (auto& l : c->children()) {
            auto* label = l->get<Label>();
            if (!label || !l->get<UiRect>()) continue;
            if (Node* n = twin->child(i++))
                if (auto* copy = n->get<Label>()) copy->text = label->text;
        }
    }
}

void DrawnOverHud::onDestroy() {
    // A scene that closes takes the twin with everything else.
    if (scene().closing()) return;
    if (Node* t = twin_.get()) scene().destroy(*t);
    twin_ = {};
}

} // namespace farm
