// The still ground drawn from one kept image: the same pixels as drawing every tile, and the image
// drawn anew only when a layer, the clear colour or the output size changes.
#include "HeadlessSdl.h"

#include "platform/backend/sdl/FontLocator.h"
#include "platform/backend/sdl/SdlScreenshot.h"
#include "platform/render/DrawList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace farm {
namespace {

using test::describe;

// Scenes are built here as draw lists of pictures and layers and rendered off screen. Most tests
// draw the same list through two renderers, one free to keep an image of the bottom layers and one
// told not to, then compare the two shots pixel by pixel and check the running count of image
// redraws. That count carries over from frame to frame, so the order of draws within a test
// matters. The last test uses one renderer and watches its texture bytes and picture count
// instead.
DrawItem picture(std::string id, RectF r) {
    DrawItem i;
    i.kind = DrawItem::Kind::Picture;
    i.picture = std::move(id);
    i.rect = r;
    return i;
}

// Every call takes a fresh version, so two layers with equal items still count as different ones.
// Copies of the returned item share the one layer and its version, which lets a test put the very
// same layer back later.
DrawItem layerOf(std::vector<DrawItem> items) {
    auto layer = std::make_shared<DrawLayer>();
    layer->version = DrawLayer::nextVersion();
    layer->items = std::move(items);
    DrawItem i;
    i.kind = DrawItem::Kind::Layer;
    i.rect = {0, 0, kReferenceWidth, kReferenceHeight};
    i.layer = std::move(layer);
    return i;
}

// A ground of diamonds over the whole screen (some cut by its edges), as the farm lays it.
DrawItem ground(float offsetX) {
    std::vector<DrawItem> tiles;
    for (int row = 0; row < 26; ++row)
        for (int col = 0; col < 13; ++col) {
            // Odd rows sit half a tile to the right and rows are half a tile apart, so the
            // diamonds interlock. With offset 0, row 0 starts at (-60, -30) and row 1 at (0, 0).
            const float x = offsetX - 60.f + 120.f * float(col) + (row % 2 ? 60.f : 0.f);
            const float y = -30.f + 30.f * float(row);
            // About one tile in five uses the second picture: columns 0, 5 and 10 in row 0,
            // columns 1, 6 and 11 in row 1. The extra 0.3 and 0.2 in size make neighbours overlap
            // slightly.
            tiles.push_back(picture((row * 7 + col * 3) % 5 == 0 ? "svg:tile_grass_b" : "svg:tile_grass",
                                    {x, y, 120.3f, 60.2f}));
        }
    return layerOf(std::move(tiles));
}

DrawItem land(const char* pic) {
    std::vector<DrawItem> cells;
    // Six overlapping cells climb to the right, from (300, 400) to (750, 275).
    for (int k = 0; k < 6; ++k)
        cells.push_back(picture(pic, {300.f + 90.f * float(k), 400.f - 25.f * float(k), 121, 75}));
    return layerOf(std::move(cells));
}

// What stands on the ground: structures (one mirrored, one faded), a caption and a dark veil.
void addStructures(DrawList& list, float shift) {
    // The shift moves just the pen and the tree; the other three items stay where they are.
    list.items.push_back(picture("svg:pen_chicken", {200 + shift, 150, 260, 220}));
    DrawItem mirrored = picture("svg:fruit_tree", {700 + shift, 200, 180, 240});
    mirrored.flipX = true;
    list.items.push_back(mirrored);
    DrawItem faded = picture("svg:crop_wheat_3", {950, 300, 140, 120});
    faded.tint = Color::rgb(255, 255, 255, 128);
    list.items.push_back(faded);
    DrawItem caption;
    caption.kind = DrawItem::Kind::Text;
    caption.text = "Lúa mì 2:05";
    caption.rect = {900, 620, 300, 60};
    caption.fontSize = 32;
    list.items.push_back(caption);
    // Added last, so it darkens the ground and everything standing on it.
    DrawItem veil;
    veil.kind = DrawItem::Kind::Solid;
    veil.rect = {0, 0, 1280, 720};
    veil.tint = Color::rgb(0, 0, 0, 60);
    list.items.push_back(veil);
}

// The most any channel of any pixel differs between two shots of one size, and where.
struct Difference {
    int most = 0, x = 0, y = 0;
    int count = 0; // pixels differing by more than 2
};
// Walks the size of the first shot, so the second must be at least as large. Identical shots give
// all zeros, and a failure message then names pixel (0, 0).
Difference compare(const SdlScreenshot& a, const SdlScreenshot& b) {
    Difference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const auto p = a.pixel(x, y), q = b.pixel(x, y);
            const int m = std::max(
                {std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
            // Counted before the next line, which rebuilds the whole struct and carries the count
            // along. Differences of 3 and then 5 end as most 5, count 2; a difference of 2 raises
            // most but not count.
            if (m > 2) ++d.count;
            if (m > d.most) d = {m, x, y, d.count};
        }
    return d;
}

struct Size {
    int width, height;
};

// Drawn-size textures (the software renderer) and size buckets (as on a GPU), each at 16:9 and at
// sizes with bars on the sides and at the top, where the image sits off the output's corner.
class StillLayers : public ::testing::TestWithParam<std::tuple<bool, Size>> {
protected:
    bool buckets() const { return std::get<0>(GetParam()); }
    Size size() const { return std::get<1>(GetParam()); }
    // Each call makes a separate renderer with its own 64 MiB texture budget, so the two shots of
    // a test share no redraw count.
    std::unique_ptr<SdlScreenshot> shot() const {
        return std::make_unique<SdlScreenshot>(size().width, size().height, test::artDirectory(),
                                               FontLocator().locate(), 64u << 20, buckets());
    }
};

TEST_P(StillLayers, TheKeptImageDrawsTheSamePixelsAsEveryTileEveryFrame) {
    auto kept = shot(), direct = shot();
    direct->cacheStillLayers(false);
    DrawList list;
    list.clearColor = Color::rgb(120, 190, 90);
    list.items = {ground(0), land("svg:tile_locked")};
    addStructures(list, 0);
    // The first frame makes the image, the second draws it again under structures that moved.
    for (float shift : {0.f, 35.f}) {
        // Cuts the list back to the two layers and keeps their versions, so the second frame
        // differs only in what stands on them.
        list.items.resize(2);
        addStructures(list, shift);
        kept->draw(list);
        direct->draw(list);
        const Difference d = compare(*kept, *direct);
        // Blending through an image may round differently, so up to 2 steps per channel are
        // accepted; the count below uses the same limit.
        EXPECT_LE(d.most, 2) << "shift " << shift << ": at " << d.x << "," << d.y << " "
                             << describe(kept->pixel(d.x, d.y)) << " vs "
                             << describe(direct->pixel(d.x, d.y));
        EXPECT_EQ(d.count, 0);
    }
    EXPECT_EQ(kept->stillLayerRedraws(), 1u);
    EXPECT_EQ(direct->stillLayerRedraws(), 0u);
}

// Two texture modes times three sizes make six cases. A 16:9 picture fills 1024x576 of the
// 1024x768 output, leaving bars of 96 rows above and below.
INSTANTIATE_TEST_SUITE_P(Sizes, StillLayers,
                         ::testing::Combine(::testing::Values(false, true),
                                            ::testing::Values(Size{1280, 720}, Size{1024, 768},
                                                              Size{1500, 700})),
                         [](const auto& info) {
                             // GoogleTest needs unique names of letters, digits and underscores,
                             // such as SizeBuckets_1024x768.
                             const Size s = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param) ? "SizeBuckets" : "DrawnSize") + "_" +
                                    std::to_string(s.width) + "x" + std::to_string(s.height);
                         });

TEST(StillLayerImage, IsDrawnAnewOnlyWhenALayerTheClearColourOrTheSizeChanges) {
    SdlScreenshot shot(1280, 720, test::artDirectory(), FontLocator().locate(), 64u << 20, false);
    SdlScreenshot direct(1280, 720, test::artDirectory(), FontLocator().locate(), 64u << 20, false);
    direct.cacheStillLayers(false);
    DrawList list;
    // Built once, outside the steps, so that a layer put back is the same layer with the same
    // version.
    const DrawItem grass = ground(0), locked = land("svg:tile_locked"), opened = land("svg:tile_soil");
    struct Step {
        const char* what;
        std::function<void()> change;
        // A running total since the first frame, not the redraws of this step alone.
        std::size_t redraws; // after the step
    };
    // The steps run in order and each changes the list left by the one before. Bringing the hidden
    // layer back costs a sixth redraw although that set was drawn before, since the image had
    // since been redrawn without it.
    const Step steps[] = {
        {"the first frame", [] {}, 1},
        {"a frame with nothing changed", [] {}, 1},
        {"a structure moved", [&] { list.items.back().rect.x += 40; }, 1},
        {"the land was bought: its layer is another", [&] { list.items[1] = opened; }, 2},
        {"the same again", [] {}, 2},
        {"the camera moved: the ground laid out again", [&] { list.items[0] = ground(17); }, 3},
        {"the clear colour changed", [&] { list.clearColor = Color::rgb(10, 20, 30); }, 4},
        {"a layer left (hidden)", [&] { list.items.erase(list.items.begin() + 1); }, 5},
        {"and came back", [&] { list.items.insert(list.items.begin() + 1, opened); }, 6},
    };
    // The layers come first, below the structure. The lambdas hold the list by reference, so
    // filling it after they are made is fine.
    list.items = {grass, locked, picture("svg:pen_chicken", {200, 150, 260, 220})};
    for (const Step& step : steps) {
        step.change();
        shot.draw(list);
        direct.draw(list);
        EXPECT_EQ(shot.stillLayerRedraws(), step.redraws) << step.what;
        const Difference d = compare(shot, direct);
        EXPECT_EQ(d.count, 0) << step.what << ": at " << d.x << "," << d.y;
    }
}

TEST(StillLayerImage, ALayerAboveOtherPicturesIsDrawnInItsPlaceWithoutAnImage) {
    SdlScreenshot shot(1280, 720, test::artDirectory(), FontLocator().locate(), 64u << 20, false);
    SdlScreenshot direct(1280, 720, test::artDirectory(), FontLocator().locate(), 64u << 20, false);
    direct.cacheStillLayers(false);
    DrawList list;
    // The pen lies under the layer and overlaps some of its cells, so drawing the layer first
    // would change the pixels.
    list.items = {picture("svg:pen_chicken", {500, 300, 260, 220}), land("svg:tile_locked")};
    shot.draw(list);
    direct.draw(list);
    EXPECT_EQ(shot.stillLayerRedraws(), 0u);
    EXPECT_EQ(compare(shot, direct).count, 0);
}

TEST(TexturesLetGo, APictureNoFrameDrewForTenSecondsIsLetGoAndMadeAgainTheSameWhenShownAgain) {
    // A small cache, so that two large pictures hold more than it keeps in any case.
    SdlScreenshot shot(1280, 720, test::artDirectory(), FontLocator().locate(), 4u << 20, false);
    DrawList both, onlyB;
    const DrawItem a = picture("svg:pen_chicken", {0, 0, 640, 720});
    const DrawItem b = picture("svg:fruit_tree", {640, 0, 640, 720});
    both.items = {a, b};
    onlyB.items = {b};
    shot.draw(both);
    SdlScreenshot::Pixel first[4];
    // All four columns fall in the left half, inside the first picture, so they show whether that
    // one comes back unchanged.
    const int xs[4] = {200, 320, 400, 500};
    for (int i = 0; i < 4; ++i) first[i] = shot.pixel(xs[i], 400);
    const std::size_t full = shot.cacheBytes();
    // Baseline after both pictures were made; later checks count from here.
    const std::size_t made = shot.picturesMadeWhenDrawn();
    // Nine seconds without it: kept.
    for (int f = 0; f < 540; ++f) shot.draw(onlyB);
    EXPECT_EQ(shot.cacheBytes(), full);
    // 540 + 70 = 610 frames without the first picture, past the 600 that make ten seconds at 60 a
    // second.
    for (int f = 0; f < 70; ++f) shot.draw(onlyB);
    EXPECT_LT(shot.cacheBytes(), full) << "let go after ten seconds unused";
    EXPECT_EQ(shot.picturesMadeWhenDrawn(), made) << "the one in view is never made again";
    shot.draw(both);
    // Just one more: the first picture is made again, while the second was held throughout.
    EXPECT_EQ(shot.picturesMadeWhenDrawn(), made + 1);
    EXPECT_EQ(shot.cacheBytes(), full);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(shot.pixel(xs[i], 400), first[i]) << "x " << xs[i];
}

} // namespace
} // namespace farm
