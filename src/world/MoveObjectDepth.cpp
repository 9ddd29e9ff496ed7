// MoveObject's draw order: the rest order from the structure's height, the lift and the lowering.
#include "platform/anim/Tweens.h"
#include "platform/engine/Engine.h"
#include "platform/input/HitArea.h"
#include "platform/render/Renderable.h"
#include "platform/scene/Node.h"
#include "world/MoveObject.h"

#include <cmath>
#include <functional>

namespace farm {

namespace {

constexpr const char* kGround = "Default";
constexpr const char* kTop = "canvas";

bool hasPicture(const Node* n) {
    if (!n) return false;
    for (auto& c : n->components())
        if (componentAs<Renderable>(c.get())) return true;
    return false;
}

// Layer and order on every picture of one node.
void setPicture(Node* n, const char* layer, int order) {
    if (!n) return;
    for (auto& c : n->components())
        if (auto* r = componentAs<Renderable>(c.get())) {
            r->layer = layer;
            r->order = order;
        }
}

void setLayerOnly(Node* n, const char* layer) {
    if (!n) return;
    for (auto& c : n->components())
        if (auto* r = componentAs<Renderable>(c.get())) r->layer = layer;
}

void eachChild(Node* n, const std::function<void(Node*)>& f) {
    if (!n) return;
    for (std::size_t k = 0; k < n->childCount(); ++k) f(n->child(k));
}

Node* kid(const Node& n, std::size_t i) {
    return n.child(i);
}

} // namespace

int MoveObject::depthValue(float y) {
    // Positions are meant to the hundredth of a cell; the float error of y (about 4e-6 near 40)
    // must not turn an exact half (y = 39.995) into something just above it, so the value is
    // settled to a thousandth before the half-to-even rounding.
    double v = (40.0 - static_cast<double>(y)) * 100.0;
    v = std::nearbyint(v * 1000.0) / 1000.0;
    return static_cast<int>(std::nearbyint(v));
}

float MoveObject::liftOffset() const {
    Node* c0 = node().child(std::size_t{0});
    if (restY_.empty() || !c0) return 0.f;
    return (c0->localPosition().y - restY_[0]) * node().lossyScale().y;
}

int MoveObject::restDepth() const {
    Node* ref = kid(node(), 0);
    if (ref && (loai == Loai::nhamay || loai == Loai::chuongvatnuoi)) ref = kid(*ref, 0);
    if (!ref) return depthValue(node().position().y);
    return depthValue(ref->position().y - liftOffset());
}

void MoveObject::setHitOrder(int order) {
    if (auto* hit = node().get<HitArea>()) hit->order = order;
}

void MoveObject::applyOrders(const char* layer, int d, bool lifted) {
    Node& root = node();
    Node* c0 = kid(root, 0);
    switch (loai) {
        case Loai::odat:
            setPicture(c0, layer, d);
            if (c0) setPicture(kid(*c0, 0), layer, d);
            break;
        case Loai::caylaunam:
            setPicture(c0, layer, d);
            if (c0) setPicture(kid(*c0, 0), layer, d); // the tree's picture under its skeleton
            break;
        case Loai::nhamay:
            if (lifted) {
                eachChild(c0, [&](Node* n) { setPicture(n, layer, d); });
            } else if (c0) {
                eachChild(c0, [&](Node* n) { setLayerOnly(n, layer); });
                setPicture(kid(*c0, 0), layer, d);
                setPicture(kid(*c0, 2), layer, d + 1); // the front part stays over its body
            }
            eachChild(kid(root, 1), [&](Node* n) {
                if (hasPicture(n)) setPicture(n, layer, d);
            });
            eachChild(kid(root, 2), [&](Node* n) { setPicture(n, layer, d); });
            break;
        case Loai::chuongvatnuoi: {
            eachChild(c0, [&](Node* n) { setPicture(n, layer, d); });
            eachChild(kid(root, 1), [&](Node* n) { setPicture(n, layer, d); });
            eachChild(kid(root, 3), [&](Node* n) { setPicture(n, layer, d); });
            Node* c2 = kid(root, 2);
            if (hasPicture(c2)) {
                setPicture(c2, layer, d);
                setPicture(kid(*c2, 0), layer, d);
            }
            break;
        }
        case Loai::trangtri:
            if (c0) setPicture(kid(*c0, 0), layer, d);
            break;
    }
}

void MoveObject::setOder() {
    const int d = restDepth();
    applyOrders(kGround, d, false);
    setHitOrder(d);
}

void MoveObject::ChangeOderCanvas() {
    checkChangePos = true;
    Node& root = node();
    const std::size_t lifted = root.childCount() > 0 ? root.childCount() - 1 : 0;
    if (restY_.size() != lifted) {
        restY_.clear();
        for (std::size_t k = 0; k < lifted; ++k) restY_.push_back(root.child(k)->localPosition().y);
    }
    Tweens& tweens = engine_.tweens();
    for (TweenHandle h : liftTweens_) tweens.kill(h);
    liftTweens_.clear();
    for (std::size_t k = 0; k < lifted; ++k)
        liftTweens_.push_back(tweens.moveLocalY(*root.child(k), restY_[k] + kLift, kLiftTime));
    applyOrders(kTop, 1, true);
    setHitOrder(kOverlayOrder + 1);
}

void MoveObject::VeVitriCu() {
    checkChangePos = false;
    Node& root = node();
    Tweens& tweens = engine_.tweens();
    // The lift may still be on its way up: stop it so the two never pull against each other,
    // and land on the rest height whatever height the lift had reached.
    for (TweenHandle h : liftTweens_) tweens.kill(h);
    liftTweens_.clear();
    for (std::size_t k = 0; k < restY_.size() && k < root.childCount(); ++k)
        liftTweens_.push_back(tweens.moveLocalY(*root.child(k), restY_[k], kLowerTime));
}

} // namespace farm
