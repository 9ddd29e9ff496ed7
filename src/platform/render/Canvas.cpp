// Canvas construction helpers.
#include "platform/render/Canvas.h"

#include "platform/render/UiRect.h"
#include "platform/scene/Scene.h"

namespace farm {

// Builds the root node of an interface tree, either fixed to the reference screen or scaled into
// the world, and returns it for the caller to fill.
Node& Canvas::createScreen(Scene& scene, std::string name, int order) {
    Node& n = scene.create(std::move(name));
    n.setLocalPosition({kReferenceWidth * 0.5f, kReferenceHeight * 0.5f, 0});
    auto& c = n.add<Canvas>();
    c.mode = Mode::Screen;
    c.order = order;
    n.add<UiRect>().sizeDelta = {kReferenceWidth, kReferenceHeight};
    return n;
}

Node& Canvas::createWorld(Scene& scene, std::string name, Node* parent, float unitsPerWorldUnit,
                          std::string layer, int order) {
    Node& n = scene.create(std::move(name), parent);
    // The divisor must not be zero; 100 gives a scale of 0.01, which shrinks everything under the
    // node.
    float s = 1.f / unitsPerWorldUnit;
    n.setLocalScale({s, s, 1});
    auto& c = n.add<Canvas>();
    c.mode = Mode::World;
    c.layer = std::move(layer);
    c.order = order;
    n.add<UiRect>();
    return n;
}

} // namespace farm
