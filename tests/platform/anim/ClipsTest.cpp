// Picture state clips: played from their start, restarted on replay, tint on every kind of picture.
#include "AnimWorld.h"

#include "assets/StateClips.h"
#include "platform/anim/Animator.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/render/Sprite.h"
#include "platform/render/UiRect.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace farm;
using farm::test::AnimWorld;

namespace {

// A crop picture standing above its plot at a scale of its own, with the ready-made clips.
struct Crop {
    // The node reference is initialised from this world's scene, so the world has to stay declared
    // above it.
    AnimWorld w;
    Node& node = w.scene.create("crop");
    Animator* anim = nullptr;
    Crop() {
        // A rest pose away from the origin and from scale 1 shows that clips work relative to the
        // node's own pose: a clip writing absolute values would fail the checks for 0.8 and 0.3.
        node.setLocalPosition({0, 0.3f, 0});
        node.setLocalScale({0.8f, 0.8f, 1});
        node.add<Sprite>("emoji:🌽");
        anim = &node.add<Animator>();
        StateClips::addAllTo(*anim);
        w.frame(); // started
    }
};

// Gives the text of the invalid_argument that f throws. Another exception type passes through and
// fails the test, and the fallback text contains none of the names searched for, so a missing
// exception fails too.
std::string messageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::invalid_argument& e) { return e.what(); }
    return "(no exception)";
}

} // namespace

TEST(Animator, PlaysAStateFromItsFirstKeyAndEndsOnTheRestPose) {
    Crop c;
    std::vector<std::string> finished;
    c.anim->onFinished = [&](const std::string& clip) { finished.push_back(clip); };
    c.anim->play("caylon");
    // Shown at once, before any frame passes: squashed wide around the picture's own scale.
    EXPECT_NEAR(c.node.localScale().x, 0.8f * 1.15f, 1e-6);
    EXPECT_NEAR(c.node.localScale().y, 0.8f * 0.7f, 1e-6);
    c.w.frames(9); // 0.15 s: the top of the hop
    EXPECT_GT(c.node.localPosition().y, 0.3f);
    EXPECT_NEAR(c.node.localScale().y, 0.8f * 1.15f, 1e-4);
    c.w.frames(18); // 0.45 s: the end
    EXPECT_FALSE(c.anim->isPlaying());
    // Compared exactly, unlike the poses in mid-clip: the end has to put back the rest values
    // themselves.
    EXPECT_EQ(c.node.localScale(), Vec3(0.8f, 0.8f, 1));
    EXPECT_EQ(c.node.localPosition(), Vec3(0, 0.3f, 0));
    EXPECT_EQ(finished, std::vector<std::string>{"caylon"});
}

TEST(Animator, PlayingAgainRestartsFromTheStart) {
    Crop c;
    c.anim->play("caylon");
    // 20 frames are 0.33 s of the 0.45 s clip, so the second play() interrupts a running one.
    c.w.frames(20);
    ASSERT_TRUE(c.anim->isPlaying());
    c.anim->play("caylon");
    EXPECT_EQ(c.anim->time(), 0);
    EXPECT_NEAR(c.node.localScale().y, 0.8f * 0.7f, 1e-6);
    // 26 frames are 0.433 s, one frame short of the end. Without the restart the clip would have
    // ended on the 7th of them, 27 frames after the first play.
    c.w.frames(26);
    EXPECT_TRUE(c.anim->isPlaying()); // 26 frames after the restart, not 46 after the first play
    c.w.frame();
    EXPECT_FALSE(c.anim->isPlaying());
}

TEST(Animator, LoopingStateRunsUntilStoppedAndAFinishedCallbackMayPlayTheNext) {
    Crop c;
    c.anim->play("thuHoachVp");
    c.w.frames(100);
    EXPECT_TRUE(c.anim->isPlaying());
    // 100 frames are about 1.67 s, so time() is the position within the current pass and not the
    // total time played.
    EXPECT_LT(c.anim->time(), 0.5);
    c.anim->stop();
    // Read after stop(), so this checks only that later frames leave the scale alone, not which
    // pose stop() chooses.
    const Vec3 held = c.node.localScale();
    c.w.frames(5);
    EXPECT_EQ(c.node.localScale(), held);

    std::vector<std::string> finished;
    c.anim->onFinished = [&](const std::string& clip) {
        finished.push_back(clip);
        // The new clip is started while the old one is still reporting its end, and that ending
        // must not cancel it.
        if (clip == "anim_Click") c.anim->play("caylon");
    };
    c.anim->play("anim_Click");
    // "caylon" takes 27 frames, so "anim_Click" has to finish by the 17th, about 0.28 s, for both
    // names to be heard.
    c.w.frames(17 + 27);
    EXPECT_EQ(finished, (std::vector<std::string>{"anim_Click", "caylon"}));
}

TEST(AnimationClip, TintKeysColourWhicheverPictureTheNodeHas) {
    AnimWorld w;
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 0.5f};
    AnimationClip clip("flash");
    clip.tint({{0, red}, {1, blue}});
    struct Kind {
        const char* name;
        std::function<void(Node&)> add;
        std::function<Color(Node&)> colour;
    };
    const std::vector<Kind> kinds{
        {"sprite", [](Node& n) { n.add<Sprite>("emoji:⭐"); }, [](Node& n) { return n.get<Sprite>()->tint; }},
        {"image",
         [](Node& n) {
             n.add<UiRect>();
             n.add<Image>("emoji:⭐");
         },
         [](Node& n) { return n.get<Image>()->color; }},
        {"label",
         [](Node& n) {
             n.add<UiRect>();
             n.add<Label>("x5");
         },
         [](Node& n) { return n.get<Label>()->color; }},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        Node& n = w.scene.create(k.name);
        k.add(n);
        auto& anim = n.add<Animator>();
        anim.addClip(clip);
        anim.play("flash");
        // No frame has run since the animator was added, so play() itself has to apply the first
        // key.
        EXPECT_EQ(k.colour(n), red);
        // Half of the one-second clip: red goes 1 to 0 and blue 0 to 1, both giving 0.5, while
        // alpha goes 1 to 0.5 and gives 0.75.
        w.frames(30);
        const Color mid = k.colour(n);
        EXPECT_NEAR(mid.r, 0.5f, 1e-3);
        EXPECT_NEAR(mid.b, 0.5f, 1e-3);
        EXPECT_NEAR(mid.a, 0.75f, 1e-3);
        w.frames(30);
        EXPECT_EQ(k.colour(n), blue);
    }
}

TEST(StateClips, HudIconFlashesGoldAndReturnsToItsOwnColour) {
    AnimWorld w;
    Node& hud = w.scene.create("imgExp");
    hud.add<UiRect>();
    auto& image = hud.add<Image>("emoji:⭐");
    // Not plain white, so a clip that ended on white instead of the icon's own colour would be
    // caught.
    image.color = {0.9f, 0.9f, 1, 1};
    auto& anim = hud.add<Animator>();
    StateClips::addTo(anim, "imgExp");
    anim.play("imgExp");
    w.frames(7); // about the peak
    EXPECT_GT(hud.localScale().x, 1.2f);
    EXPECT_LT(image.color.b, 0.6f);
    w.frames(20);
    EXPECT_EQ(image.color, (Color{0.9f, 0.9f, 1, 1}));
    EXPECT_EQ(hud.localScale(), Vec3(1, 1, 1));
}

TEST(StateClips, EveryNamedClipIsBuiltAndOnlyThoseLoop) {
    for (const auto& name : StateClips::names()) {
        AnimationClip c = StateClips::make(name);
        EXPECT_EQ(c.name(), name);
        EXPECT_GT(c.length(), 0.f);
        EXPECT_EQ(c.loop(), name == "thuHoachVp") << name;
    }
    // Names are matched by case: "caylon" exists, "cayLon" does not, and the message has to quote
    // the name asked for.
    EXPECT_NE(messageOf([] { StateClips::make("cayLon"); }).find("'cayLon'"), std::string::npos);
}

TEST(Animator, RefusesUnknownClipsAndClipsForMissingChildren) {
    Crop c;
    EXPECT_NE(messageOf([&] { c.anim->play("imgCoin"); }).find("'imgCoin'"), std::string::npos);
    // The crop has no children. Adding the clip is accepted, and the missing path is reported only
    // when the clip is played.
    AnimationClip toChild("wave");
    toChild.position({{0, {}}, {1, {0, 1, 0}}}, "0/Leaf");
    c.anim->addClip(toChild);
    EXPECT_NE(messageOf([&] { c.anim->play("wave"); }).find("0/Leaf"), std::string::npos);
    // Key times may not run backwards and a track needs at least one key; both are refused while
    // the clip is being built.
    EXPECT_THROW(AnimationClip("bad").scale({{0.5f, {}}, {0.2f, {}}}), std::invalid_argument);
    EXPECT_THROW(AnimationClip("empty").alpha({}), std::invalid_argument);
}
