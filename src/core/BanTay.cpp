// The hand pointer's motions, and its place over the interface.
#include "core/BanTay.h"

#include "core/Stacking.h"
#include "platform/scene/Node.h"

#include <cmath>

namespace farm {

void BanTay::awake() {
    // Made under its element already (templates build under their parent): a hand on the
    // interface gets a canvas of its own there.
    const Canvas* outer = node().getInParents<Canvas>();
    if (!outer || outer->mode != Canvas::Mode::Screen || node().get<Canvas>()) return;
    Canvas& own = node().add<Canvas>();
    own.mode = Canvas::Mode::Screen;
    own.escapesClip = true;
    putInStack(node(), StackLayer::TutorialHand);
}

void BanTay::start() {
    if (Node* hand = node().child(std::size_t{0})) rest_ = hand->localPosition();
}

void BanTay::update(float dt) {
    Node* hand = node().child(std::size_t{0});
    if (!hand) return;
    time_ += dt;
    const float t = static_cast<float>(time_);
    Vec3 offset{};
    switch (motion_) {
        case Motion::Tap: { // 0.8 s: a quick press towards the target, a slower lift
            float phase = std::fmod(t, 0.8f) / 0.8f;
            float press = phase < 0.3f ? phase / 0.3f : 1.f - (phase - 0.3f) / 0.7f;
            offset = {0.12f * press, -0.18f * press, 0};
            float s = 1.f - 0.08f * press;
            hand->setLocalScale({s, s, 1});
            break;
        }
        case Motion::Sweep:
            offset = {0.9f * std::sin(t * 2.6f), 0.2f * std::sin(t * 5.2f), 0};
            break;
        case Motion::Pull:
            offset = {0, 0.8f * std::fmod(t, 1.2f) / 1.2f, 0};
            break;
        case Motion::Bob:
            offset = {0, 0.15f * std::fabs(std::sin(t * 3.5f)), 0};
            break;
    }
    hand->setLocalPosition({rest_.x + offset.x, rest_.y + offset.y, rest_.z});
}

} // namespace farm
