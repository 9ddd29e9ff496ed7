// The skeleton stand-in: poses move the child sprites, rest off screen and when switched off.
#include "AnimWorld.h"

#include "platform/anim/Skeleton.h"
#include "platform/render/Sprite.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace farm;
using farm::test::AnimWorld;

namespace {

// A tree: trunk, crown and fruit as child sprites, each with a rest pose of its own, and a
// child without a picture that is no part.
struct Tree {
    AnimWorld w;
    Camera& camera = w.addCamera();
    Node& root = w.scene.create("CayTao");
    Skeleton* skeleton = nullptr;
    std::vector<Node*> parts;
    std::vector<Vec3> restPos, restScale;
    Node* anchor = nullptr;
    explicit Tree(std::uint32_t seed = 7) {
        const char* pics[] = {"emoji:🪵", "emoji:🌳", "emoji:🍎"};
        for (int i = 0; i < 3; ++i) {
            Node& p = w.scene.create(std::string("part") + std::to_string(i), &root);
            p.add<Sprite>(pics[i]);
            p.setLocalPosition({0.1f * i, 0.5f * i, 0});
            p.setLocalScale({1 + 0.1f * i, 1, 1});
            parts.push_back(&p);
            restPos.push_back(p.localPosition());
            restScale.push_back(p.localScale());
        }
        anchor = &w.scene.create("anchor", &root);
        anchor->setLocalPosition({0, 2, 0});
        skeleton = &root.add<Skeleton>();
        skeleton->setSeed(seed);
    }
    bool atRest() const {
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (parts[i]->localPosition() != restPos[i] || parts[i]->localScale() != restScale[i])
                return false;
        return true;
    }
    std::vector<Vec3> pose() const {
        std::vector<Vec3> out;
        for (auto* p : parts) {
            out.push_back(p->localPosition());
            out.push_back(p->localScale());
        }
        return out;
    }
};

} // namespace

TEST(Skeleton, EveryBuiltInPoseMovesThePartsAndLeavesOtherChildrenAlone) {
    for (const char* name : {"cay non", "ra hoa", "thu hoach", "eating", "stand 1", "stand 2"}) {
        SCOPED_TRACE(name);
        Tree t;
        t.skeleton->play(name);
        EXPECT_EQ(t.skeleton->current(), name);
        std::vector<std::vector<Vec3>> seen;
        for (int i = 0; i < 4; ++i) {
            t.w.frames(10);
            seen.push_back(t.pose());
        }
        EXPECT_FALSE(t.atRest());
        EXPECT_NE(seen[0], seen[1]);
        EXPECT_NE(seen[1], seen[2]);
        EXPECT_EQ(t.anchor->localPosition(), Vec3(0, 2, 0));
        // Small motion around the rest pose: a pose is a wobble, not a move.
        for (std::size_t i = 0; i < t.parts.size(); ++i) {
            EXPECT_NEAR(t.parts[i]->localPosition().x, t.restPos[i].x, 0.1);
            EXPECT_NEAR(t.parts[i]->localPosition().y, t.restPos[i].y, 0.1);
            EXPECT_NEAR(t.parts[i]->localScale().y, t.restScale[i].y, 0.15);
        }
    }
}

TEST(Skeleton, RestsWhileOffScreenAndPicksUpWhenBack) {
    Tree t;
    t.skeleton->play("cay non");
    t.w.frames(20);
    ASSERT_TRUE(t.skeleton->animating());
    t.camera.node().setPosition({40, 0, 0}); // the tree is far to the left of the view now
    t.w.frame();
    EXPECT_FALSE(t.skeleton->visible());
    EXPECT_TRUE(t.atRest());
    const double pausedAt = t.skeleton->time();
    t.w.frames(30);
    EXPECT_TRUE(t.atRest());
    EXPECT_EQ(t.skeleton->time(), pausedAt);
    // A tree whose edge just enters the view counts as visible.
    const float left = t.camera.visibleWorldRect().x;
    t.camera.node().setPosition({t.camera.node().position().x - left + 0.2f, 0, 0});
    t.w.frames(2);
    EXPECT_TRUE(t.skeleton->visible());
    EXPECT_TRUE(t.skeleton->animating());
    EXPECT_FALSE(t.atRest());
}

TEST(Skeleton, SwitchedOffItReturnsToRestAndLeavesThePartsToOthers) {
    Tree t;
    t.skeleton->play("thu hoach");
    t.w.frames(25);
    ASSERT_FALSE(t.atRest());
    t.skeleton->setActive(false);
    EXPECT_TRUE(t.atRest());
    // Nothing of it runs any more: a part placed by someone else stays where they put it.
    t.parts[2]->setLocalPosition({3, 3, 0});
    t.w.frames(20);
    EXPECT_EQ(t.parts[2]->localPosition(), Vec3(3, 3, 0));
    t.parts[2]->setLocalPosition(t.restPos[2]);
    t.skeleton->setActive(true);
    t.w.frames(5);
    EXPECT_FALSE(t.atRest());
}

TEST(Skeleton, UnknownPoseIsRefusedByName) {
    Tree t;
    try {
        t.skeleton->play("dance");
        FAIL() << "an unknown pose was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("'dance'"), std::string::npos) << e.what();
    }
    EXPECT_EQ(t.skeleton->current(), "");
    EXPECT_THROW(t.skeleton->addPose({"limp", 0, {{.bobY = 1}}}), std::invalid_argument);
    EXPECT_THROW(t.skeleton->addPose({"still", 1, {}}), std::invalid_argument);
}

TEST(Skeleton, SettingThePlayingPoseAgainDoesNotRestartIt) {
    Tree t;
    t.skeleton->play("cay non");
    t.w.frames(30);
    const double before = t.skeleton->time();
    t.skeleton->play("cay non"); // the growth tick sets the state every second
    EXPECT_EQ(t.skeleton->time(), before);
    t.skeleton->play("ra hoa");
    EXPECT_EQ(t.skeleton->time(), 0);
    EXPECT_EQ(t.skeleton->current(), "ra hoa");
}

TEST(Skeleton, MotionDependsOnlyOnTheSeedAndGameTime) {
    auto run = [](std::uint32_t seed) {
        Tree t(seed);
        t.skeleton->play("stand 2");
        t.w.frames(37);
        t.skeleton->play("eating"); // with a blend between the two
        t.w.frames(8);
        return t.pose();
    };
    EXPECT_EQ(run(3), run(3));
    EXPECT_NE(run(3), run(4));
}

TEST(Skeleton, ANodeWithoutChildSpritesOnlyBreathesInScale) {
    AnimWorld w;
    w.addCamera();
    Node& animal = w.scene.create("animal");
    animal.add<Sprite>("emoji:🐄");
    animal.setLocalPosition({1, 1, 0});
    auto& s = animal.add<Skeleton>();
    s.playOnStart = "stand 1";
    std::vector<float> heights;
    for (int i = 0; i < 6; ++i) {
        w.frames(20);
        heights.push_back(animal.localScale().y);
        EXPECT_EQ(animal.localPosition(), Vec3(1, 1, 0));
    }
    EXPECT_EQ(s.current(), "stand 1");
    EXPECT_NE(heights[0], heights[2]);
    s.setActive(false);
    EXPECT_EQ(animal.localScale(), Vec3(1, 1, 1));
}
