// Keyframes of the game's ready-made picture state clips.
#include "assets/StateClips.h"

#include "platform/anim/Animator.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"

#include <array>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace farm {

namespace {

// The rest scale stretched by (sx, sy); z stays as it is.
Vec3 stretch(const ClipRest& r, float sx, float sy) {
    return {r.scale.x * sx, r.scale.y * sy, r.scale.z};
}
Vec3 lifted(const ClipRest& r, float dy) {
    return {r.position.x, r.position.y + dy, r.position.z};
}
// The rest colour multiplied by (r, g, b), alpha kept.
Color shaded(const ClipRest& r, float kr, float kg, float kb) {
    return {r.tint.r * kr, r.tint.g * kg, r.tint.b * kb, r.tint.a};
}

AnimationClip caylon(const ClipRest& r) {
    AnimationClip c("caylon");
    c.scale({{0, stretch(r, 1.15f, 0.7f)},
             {0.15f, stretch(r, 0.9f, 1.15f)},
             {0.3f, stretch(r, 1.05f, 0.95f)},
             {0.45f, r.scale}});
    // The hop is measured in the picture's own units, so a scaled-down picture hops less.
    c.position({{0, r.position}, {0.15f, lifted(r, 0.08f * r.scale.y)}, {0.3f, r.position}});
    return c;
}

AnimationClip animClick(const ClipRest& r) {
    AnimationClip c("anim_Click");
    c.scale({{0, r.scale},
             {0.08f, stretch(r, 0.92f, 0.92f)},
             {0.18f, stretch(r, 1.06f, 1.06f)},
             {0.28f, r.scale}});
    c.tint({{0, r.tint}, {0.08f, shaded(r, 0.85f, 0.85f, 0.85f)}, {0.28f, r.tint}});
    return c;
}

AnimationClip imgExp(const ClipRest& r) {
    AnimationClip c("imgExp");
    c.scale(
        {{0, r.scale}, {0.12f, stretch(r, 1.3f, 1.3f)}, {0.28f, stretch(r, 0.95f, 0.95f)}, {0.4f, r.scale}});
    c.tint({{0, r.tint}, {0.12f, shaded(r, 1.f, 0.85f, 0.45f)}, {0.4f, r.tint}});
    return c;
}

AnimationClip thuHoachVp(const ClipRest& r) {
    AnimationClip c("thuHoachVp", true);
    c.scale({{0, r.scale},
             {0.125f, stretch(r, 1.12f, 0.9f)},
             {0.25f, r.scale},
             {0.375f, stretch(r, 0.92f, 1.1f)},
             {0.5f, r.scale}});
    return c;
}

} // namespace

ClipRest ClipRest::of(const Node& node) {
    ClipRest r;
    r.position = node.localPosition();
    r.scale = node.localScale();
    if (auto* s = node.get<Sprite>())
        r.tint = s->tint;
    else if (auto* i = node.get<Image>())
        r.tint = i->color;
    else if (auto* l = node.get<Label>())
        r.tint = l->color;
    return r;
}

const std::vector<std::string>& StateClips::names() {
    static const std::vector<std::string> all{"caylon", "anim_Click", "imgExp", "thuHoachVp"};
    return all;
}

AnimationClip StateClips::make(std::string_view name, const ClipRest& rest) {
    if (name == "caylon") return caylon(rest);
    if (name == "anim_Click") return animClick(rest);
    if (name == "imgExp") return imgExp(rest);
    if (name == "thuHoachVp") return thuHoachVp(rest);
    throw std::invalid_argument("StateClips: no ready-made clip named '" + std::string(name) +
                                "' (known: caylon, anim_Click, imgExp, thuHoachVp)");
}

void StateClips::addTo(Animator& animator, std::string_view name) {
    // One clip for each name and rest pose, shared by every animator that plays it: a farm's
    // plots, pens and trees stand in a handful of poses.
    using Key = std::pair<std::string, std::array<float, 10>>;
    static std::map<Key, std::shared_ptr<const AnimationClip>> made;
    const ClipRest rest = ClipRest::of(animator.node());
    Key key{std::string(name),
            {rest.position.x, rest.position.y, rest.position.z, rest.scale.x, rest.scale.y, rest.scale.z,
             rest.tint.r, rest.tint.g, rest.tint.b, rest.tint.a}};
    auto it = made.find(key);
    if (it != made.end()) {
        animator.addClip(it->second);
        return;
    }
    auto clip = std::make_shared<const AnimationClip>(make(name, rest));
    // Templates hold a few dozen poses; past that, a pose is not worth keeping for later.
    constexpr std::size_t kMostKept = 256;
    if (made.size() < kMostKept) made.emplace(std::move(key), clip);
    animator.addClip(std::move(clip));
}

void StateClips::addAllTo(Animator& animator) {
    for (const auto& n : names()) addTo(animator, n);
}

} // namespace farm
