// The factories' entity put on their structure templates, with the building's finished markers.
#include "core/Catalogues.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "production/NhaMay.h"

#include <algorithm>
#include <vector>

namespace farm {

namespace {

constexpr const char* kIdleOrnament = "svg:crop_wheat_3"; // the flour mill's sheaf at the door
constexpr const char* kSign = "svg:factory_sign";

// Child 2 of the root holds the markers; a template without it is left as it is. The holder is
// topped up to kMostProducts, then every marker in it, the template's own included, is placed at
// the same height and hidden.
void addMarkers(Node& root) {
    Node* markers = root.child(std::size_t{2});
    if (!markers) return;
    Scene& scene = root.scene();
    while (markers->childCount() < static_cast<std::size_t>(production::NhaMay::kMostProducts))
        scene.create("hang", markers).add<Sprite>("");
    for (std::size_t k = 0; k < markers->childCount(); ++k) {
        Node* m = markers->child(k);
        m->setLocalPosition({0, production::NhaMay::kMarkerHeight, 0});
        if (auto* s = m->get<Sprite>()) s->sizeOverride = {78, 78};
        m->setActive(false);
    }
}

// Every factory but the flour mill hangs out a sign with what it makes first, so kinds that share
// a building's picture tell apart on the map. The sign is the body's child 3.
void addSign(Node& root, const std::string& product) {
    Node* body = root.child(std::size_t{0});
    if (!body || product.empty()) return;
    Scene& scene = root.scene();
    while (body->childCount() < 3) scene.create("phan", body);
    // The padding above keeps child 2 free for the ornament: a body with one child first gets two
    // empty ones, so the sign lands at index 3.
    Node& sign = scene.create("bien", body);
    sign.setLocalPosition({1.05f, -0.55f, 0});
    auto& board = sign.add<Sprite>(kSign);
    board.sizeOverride = {90, 110};
    board.pivot = {0.5f, 0.02f};
    Node& icon = scene.create("icon", &sign);
    icon.setLocalPosition({0, 0.68f, 0});
    icon.add<Sprite>(product).sizeOverride = {52, 52};
}

// Fills the body's child 2 only while it has no picture, so an ornament the template drew keeps
// its own picture, size and place.
void addIdleOrnament(Node& root) {
    Node* body = root.child(std::size_t{0});
    Node* ornament = body ? body->child(std::size_t{2}) : nullptr;
    if (!ornament) return;
    auto* s = ornament->get<Sprite>();
    if (!s) s = &ornament->add<Sprite>("");
    if (s->picture.empty()) {
        s->picture = kIdleOrnament;
        s->sizeOverride = {70, 70};
        s->pivot = {0.5f, 0.f};
        ornament->setLocalPosition({0.9f, -0.35f, 0});
    }
}

} // namespace

// Wraps templates already registered, so it runs after they are added, and once: a second pass
// would wrap the wrappers and hang a second sign.
void addFactoriesToTemplates(TemplateRegistry& templates, Engine& engine, const Catalogues& c) {
    std::vector<std::string> done;
    Engine* e = &engine;
    for (std::size_t i = 0; i < c.nm.data.size(); ++i) {
        const std::string& name = c.nm.data[i].congtrinh;
        // Records may share a building name; the first one wraps it and decides its sign.
        if (std::find(done.begin(), done.end(), name) != done.end()) continue;
        const Template* t = templates.get(name);
        if (!t) continue;
        done.push_back(name);
        // A copy, because the entry behind t is about to be replaced under the same name.
        Template base = *t;
        // True for record 0 alone, even when that record has no template and is skipped.
        const bool first = i == 0;
        std::string sign;
        if (!first && !c.nm.data[i].vatPhams.empty()) {
            const int p = c.nm.data[i].vatPhams.front().idvatpham;
            // The product id doubles as an index; one out of range leaves the sign empty, and
            // addSign then hangs nothing.
            if (p >= 0 && static_cast<std::size_t>(p) < c.vpnm.data.size())
                sign = c.vpnm.data[static_cast<std::size_t>(p)].iconOpen;
        }
        // Runs later, when a node is built, so it captures values; the engine is held by pointer
        // and must outlive the registry's use.
        templates.add(name, [base, e, first, sign](Node& root) {
            base(root);
            addMarkers(root);
            if (first) addIdleOrnament(root);
            addSign(root, sign);
            if (!root.get<production::NhaMay>()) root.add<production::NhaMay>(*e);
        });
    }
}

} // namespace farm
