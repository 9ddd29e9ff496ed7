// Tweens: delays, exact end values, kills, nodes that die mid-tween and chained completions.
#include "AnimWorld.h"

#include "platform/render/Image.h"
#include "platform/render/UiRect.h"
#include "platform/time/Routine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace farm;
using farm::test::AnimWorld;

// Advances an AnimWorld frame by frame and checks node and image values at chosen frames. Every
// test builds its own world, starts tweens on scene nodes, steps with frame() or frames(n), and
// then compares values, callback counters or the number of live tweens. A frame is worth 1/60 s,
// so 30 frames make 0.5 s. Halfway values get a tolerance, while end values must match exactly.
TEST(Tweens, DelayHoldsTheNodeAndTheStartIsReadWhenTheDelayEnds) {
    AnimWorld w;
    Node& n = w.scene.create("icon");
    w.tweens.moveLocal(n, {4, 0, 0}, 1.0).delay(0.5).ease(Ease::Linear);
    w.frames(15);
    EXPECT_EQ(n.localPosition(), Vec3(0, 0, 0));
    // The tween must start from this 2, not from the 0 seen at creation: halfway from 2 to 4 is
    // the 3 checked below, while a start read too early would give 2.
    n.setLocalPosition({2, 0, 0}); // moved by someone else while the tween waits
    w.frames(15);                  // the delay is over at 0.5 s
    w.frames(30);                  // half of the move
    EXPECT_NEAR(n.localPosition().x, 3.f, 1e-3);
    w.frames(29);
    EXPECT_LT(n.localPosition().x, 4.f);
    w.frame();
    EXPECT_EQ(n.localPosition(), Vec3(4, 0, 0));
    EXPECT_EQ(w.tweens.count(), 0u);
}

TEST(Tweens, ATweenStartedByARoutineDoesNotCountTheFrameItWasStartedIn) {
    AnimWorld w;
    Node& n = w.scene.create("coin");
    // Tweens and node come in as parameters because a coroutine keeps its parameters in its own
    // frame, whereas captures would live in the lambda object. They are still references, so both
    // must outlive the routine.
    auto launch = [](Tweens& tweens, Node& node) -> Routine {
        co_await wait(0.5);
        tweens.moveLocalY(node, 1, 0.5).ease(Ease::Linear);
    };
    n.startRoutine(launch(w.tweens, n));
    w.frames(30); // the routine starts the tween in frame 30, before the tweens run
    EXPECT_EQ(n.localPosition().y, 0.f);
    // Had frame 30 counted, y would already have been 1/30 above. Now 15 of the tween's 30 frames
    // give 0.5, 29 give about 0.967 and the thirtieth lands on 1.
    w.frames(15);
    EXPECT_NEAR(n.localPosition().y, 0.5f, 1e-3);
    w.frames(14);
    EXPECT_LT(n.localPosition().y, 1.f);
    w.frame();
    EXPECT_EQ(n.localPosition().y, 1.f);
}

TEST(Tweens, EveryEaseLandsExactlyOnItsTargetAndKeepsItsShape) {
    struct Case {
        Ease ease;
        float atHalf; // eased fraction at half time
    };
    const std::vector<Case> cases{
        {Ease::Linear, 0.5f}, {Ease::InOutSine, 0.5f}, {Ease::OutQuad, 0.75f}, {Ease::Default, 0.75f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        AnimWorld w;
        Node& n = w.scene.create("n");
        n.setLocalScale({0.1f, 0.1f, 1});
        Node& img = w.scene.create("bar");
        img.add<UiRect>();
        auto& image = img.add<Image>();
        image.fillAmount = 0;
        // None of these targets has an exact binary form, so a tween that reached its end by
        // adding up steps could miss by a rounding error; the EXPECT_EQ checks below allow none.
        const float y = 1.f / 3, sx = -0.7f, fill = 0.3f;
        w.tweens.moveLocalY(n, y, 0.7).ease(c.ease);
        w.tweens.scaleX(n, sx, 0.7).ease(c.ease);
        w.tweens.fill(image, fill, 0.7).ease(c.ease);
        w.tweens.move(img, {1.f / 7, 2.f / 9, 0}, 1.0).ease(c.ease);
        w.frames(30);
        EXPECT_NEAR(img.position().x, c.atHalf / 7, 1e-4);
        EXPECT_NEAR(easeValue(c.ease, 0.5f), c.atHalf, 1e-6);
        EXPECT_EQ(easeValue(c.ease, 0.f), 0.f);
        EXPECT_EQ(easeValue(c.ease, 1.f), 1.f);
        w.frames(12); // 0.7 s
        EXPECT_EQ(n.localPosition().y, y);
        EXPECT_EQ(n.localScale(), Vec3(sx, 0.1f, 1)); // only x moves
        EXPECT_EQ(image.fillAmount, fill);
        w.frames(18); // 1.0 s
        EXPECT_EQ(img.position(), Vec3(1.f / 7, 2.f / 9, 0));
    }
}

TEST(Tweens, KillStopsWhereItIsOrCompletesOnRequest) {
    AnimWorld w;
    Node& a = w.scene.create("a");
    Node& b = w.scene.create("b");
    int doneA = 0, doneB = 0, doneC = 0;
    auto ta = w.tweens.moveLocal(a, {10, 0, 0}, 1.0).ease(Ease::Linear).onComplete([&] { ++doneA; });
    auto tb = w.tweens.scale(b, 3.f, 1.0).onComplete([&] { ++doneB; });
    w.tweens.scaleX(b, 5.f, 1.0).delay(2.0).onComplete([&] { ++doneC; });
    w.frames(30);
    // A plain kill leaves a at 5, after 30 of 60 frames, and must not run the callback; the true
    // flag used for b jumps to the end value and runs it at once.
    w.tweens.kill(ta);
    const Vec3 stopped = a.localPosition();
    EXPECT_NEAR(stopped.x, 5.f, 1e-3);
    w.tweens.kill(tb, true);
    EXPECT_EQ(b.localScale(), Vec3(3, 3, 3));
    EXPECT_EQ(doneB, 1);
    EXPECT_FALSE(w.tweens.active(tb));
    // The waiting x-scale tween is completed without ever having begun.
    w.tweens.killAll(b, true);
    EXPECT_EQ(b.localScale(), Vec3(5, 3, 3));
    EXPECT_EQ(doneC, 1);
    w.frames(60);
    EXPECT_EQ(a.localPosition(), stopped);
    EXPECT_EQ(doneA, 0);
    // A handle of an ended tween is harmless.
    w.tweens.kill(tb, true);
    Tween late = w.tweens.scale(a, 2.f, 0.1);
    w.frames(10);
    // The 0.1 s tween ended after 6 frames, so setting a delay or callback through its handle must
    // do nothing. doneA can be reused because the killed tween never raised it.
    late.delay(1.0).onComplete([&] { ++doneA; });
    w.frames(10);
    EXPECT_EQ(doneB, 1);
    EXPECT_EQ(doneA, 0);
}

TEST(Tweens, ANodeDestroyedMidTweenEndsItSilently) {
    AnimWorld w;
    Node& parent = w.scene.create("panel");
    Node& icon = w.scene.create("icon", &parent);
    icon.add<UiRect>();
    auto& image = icon.add<Image>();
    int done = 0;
    auto move = w.tweens.move(icon, {5, 5, 0}, 1.0).onComplete([&] { ++done; });
    w.tweens.fill(image, 0.f, 1.0).onComplete([&] { ++done; });
    w.frames(10);
    w.scene.destroy(parent); // the icon goes with its parent
    // With the first 10 this makes 80 frames, past the 60 that both tweens would need, so a late
    // completion would show in done.
    w.frames(70);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(w.tweens.count(), 0u);
    w.tweens.kill(move, true);
    EXPECT_EQ(done, 0);
}

TEST(Tweens, CompletionMayStartTheNextTweenOrDestroyItsOwnNode) {
    AnimWorld w;
    Node& n = w.scene.create("flyer");
    std::vector<std::string> log;
    w.tweens.moveLocal(n, {1, 0, 0}, 0.5).ease(Ease::Linear).onComplete([&] {
        log.push_back("first");
        // Starts from where the first one landed; the frame that just ended is not counted.
        w.tweens.moveLocal(n, {1, 2, 0}, 0.5).ease(Ease::Linear).onComplete([&] {
            log.push_back("second");
            w.scene.destroy(n);
            w.tweens.killAll(n, true); // already gone: nothing to do
        });
        // The 10 s delay keeps this tween waiting when the node is destroyed at frame 60, so the
        // zero count at the end proves that waiting tweens are dropped too.
        w.tweens.scale(n, 2.f, 0.5).delay(10); // dies with the node later on
    });
    w.frames(30);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    EXPECT_EQ(n.localPosition(), Vec3(1, 0, 0));
    w.frames(15);
    EXPECT_NEAR(n.localPosition().y, 1.f, 1e-3);
    EXPECT_NEAR(n.localPosition().x, 1.f, 1e-6);
    w.frames(15);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(w.scene.find("flyer"), nullptr);
    w.frames(2);
    EXPECT_EQ(w.tweens.count(), 0u);
}

TEST(Tweens, KillingEverythingFromACompletionIsSafe) {
    AnimWorld w;
    Node& n = w.scene.create("n");
    int later = 0;
    // Lands y on 1 at frame 6 and clears all tweens, including the one below that drives the same
    // y towards 5. The exact 1 after 90 frames shows that the second tween wrote nothing
    // afterwards.
    w.tweens.moveLocalY(n, 1, 0.1).onComplete([&] { w.tweens.clear(); });
    w.tweens.moveLocalY(n, 5, 1.0).onComplete([&] { ++later; });
    w.frames(90);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(w.tweens.count(), 0u);
    EXPECT_EQ(n.localPosition().y, 1.f);
}

TEST(Tweens, BadTimesAreRefusedWithTheirValue) {
    AnimWorld w;
    Node& n = w.scene.create("n");
    EXPECT_THROW(w.tweens.move(n, {}, -1), std::invalid_argument);
    try {
        w.tweens.scale(n, 1.f, 1).delay(-0.5);
        FAIL() << "a negative delay was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("-0.5"), std::string::npos) << e.what();
    }
}
