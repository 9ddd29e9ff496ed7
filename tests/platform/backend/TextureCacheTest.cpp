// The texture store's byte budget and least-recently-used eviction.
#include "platform/backend/sdl/TextureCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace farm {
namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    TextureCacheTest() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    ~TextureCacheTest() override {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    SDL_Texture* texture(int side) {
        return SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
    }
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(TextureCacheTest, EvictsTheLeastRecentlyUsedToStayWithinItsBudget) {
    TextureCache cache(3 * 10 * 10 * 4); // three 10 x 10 textures
    cache.insert("a", texture(10), 10, 10);
    cache.insert("b", texture(10), 10, 10);
    cache.insert("c", texture(10), 10, 10);
    EXPECT_EQ(cache.bytes(), 1200u);
    ASSERT_NE(cache.find("a"), nullptr); // "a" is now the most recent; "b" the oldest
    cache.insert("d", texture(10), 10, 10);
    EXPECT_EQ(cache.find("b"), nullptr);
    EXPECT_NE(cache.find("a"), nullptr);
    EXPECT_NE(cache.find("c"), nullptr);
    EXPECT_NE(cache.find("d"), nullptr);
    EXPECT_EQ(cache.evictions(), 1u);
    EXPECT_EQ(cache.bytes(), 1200u);

    // One texture bigger than the whole budget still stays (it is being drawn) and pushes out the rest.
    const auto& big = cache.insert("big", texture(40), 40, 40);
    EXPECT_NE(big.texture, nullptr);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.bytes(), 40u * 40u * 4u);
}

TEST_F(TextureCacheTest, LetsGoOfWhatNoFrameUsedForAWhileAndKeepsWhatFramesFindOrMake) {
    TextureCache cache(1 << 20);
    cache.insert("left behind", texture(10), 10, 10);
    cache.insert("seen", texture(10), 10, 10);
    for (int frame = 1; frame <= 5; ++frame) {
        cache.nextFrame();
        ASSERT_NE(cache.find("seen"), nullptr);
        if (frame == 4) cache.insert("made late", texture(10), 10, 10);
        EXPECT_EQ(cache.letGoIdle(3), frame == 4 ? 1u : 0u) << "frame " << frame;
    }
    EXPECT_EQ(cache.find("left behind"), nullptr);
    EXPECT_NE(cache.find("seen"), nullptr);
    EXPECT_NE(cache.find("made late"), nullptr);
    EXPECT_EQ(cache.bytes(), 2u * 10u * 10u * 4u);
    EXPECT_EQ(cache.evictions(), 1u);
    // A still game (no frames counted) lets nothing go.
    EXPECT_EQ(cache.letGoIdle(0), 0u);
    for (int i = 0; i < 4; ++i) cache.nextFrame();
    // Idle as they are, they stay while the cache holds no more than it keeps anyway.
    EXPECT_EQ(cache.letGoIdle(3, 2 * 10 * 10 * 4), 0u);
    EXPECT_EQ(cache.letGoIdle(3, 10 * 10 * 4), 1u);
    EXPECT_EQ(cache.letGoIdle(3), 1u);
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(TextureCacheTest, RemembersFailuresAndReplacesAnEntryUnderTheSameKey) {
    TextureCache cache(1 << 20);
    const auto& failed = cache.insert("svg:broken@0", nullptr, 50, 50);
    EXPECT_EQ(failed.texture, nullptr);
    ASSERT_NE(cache.find("svg:broken@0"), nullptr); // known to fail: not tried again every frame
    EXPECT_EQ(cache.bytes(), 0u);
    cache.insert("k", texture(10), 10, 10);
    cache.insert("k", texture(20), 20, 20);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.bytes(), 20u * 20u * 4u);
    EXPECT_EQ(cache.find("k")->width, 20);
    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.bytes(), 0u);
}

} // namespace
} // namespace farm
