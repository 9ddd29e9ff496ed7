// The software-rendered frame: solids, tint, mirroring, the three fills, text, emoji, letterbox.
#include "HeadlessSdl.h"

#include "platform/backend/sdl/FontLocator.h"
#include "platform/backend/sdl/SdlScreenshot.h"
#include "platform/render/DrawList.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace farm {
namespace {

using test::describe;
using test::near;
using test::nearWithin;
using Pixel = SdlScreenshot::Pixel;

constexpr Color kClear = Color::rgb(40, 40, 60);
constexpr Pixel kClearPixel{40, 40, 60, 255};
constexpr Pixel kBlack{0, 0, 0, 255};

DrawItem solid(RectF r, Color c) {
    DrawItem i;
    i.kind = DrawItem::Kind::Solid;
    i.rect = r;
    i.tint = c;
    return i;
}

DrawItem picture(std::string id, RectF r) {
    DrawItem i;
    i.kind = DrawItem::Kind::Picture;
    i.picture = std::move(id);
    i.rect = r;
    return i;
}

DrawItem text(std::string s, RectF r, float size, Color c = Color::white(), bool bold = false) {
    DrawItem i;
    i.kind = DrawItem::Kind::Text;
    i.text = std::move(s);
    i.rect = r;
    i.fontSize = size;
    i.tint = c;
    i.bold = bold;
    return i;
}

// A reference point (y up) to a pixel of a 1280 x 720 shot (y down).
Pixel at(const SdlScreenshot& shot, float x, float y) {
    return shot.pixel(int(x), int(720 - y));
}

// The pixels of `r` (reference units, 1280 x 720 shot) that are not the clear colour.
struct Ink {
    int count = 0, saturated = 0;
    int top = 1 << 30, bottom = -1, left = 1 << 30, right = -1; // pixel rows and columns
    std::set<std::uint32_t> colours;
    std::set<int> rows; // rows holding ink
    // A blank row between the top and the bottom of the ink: a mark apart from its letter.
    bool gap() const { return count > 0 && int(rows.size()) < bottom - top + 1; }
};
Ink inkIn(const SdlScreenshot& shot, RectF r) {
    Ink ink;
    for (int y = int(720 - r.y - r.h); y < int(720 - r.y); ++y)
        for (int x = int(r.x); x < int(r.x + r.w); ++x) {
            const Pixel p = shot.pixel(x, y);
            if (nearWithin(p, kClearPixel, 2)) continue;
            ++ink.count;
            if (std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 60) ++ink.saturated;
            ink.colours.insert(std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b);
            ink.rows.insert(y);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    return ink;
}

// Every case runs twice: textures made at the drawn size (what the software renderer uses) and
// size-bucketed textures scaled and mirrored by the renderer (the window's GPU path).
class Screenshot : public ::testing::TestWithParam<bool> {
protected:
    Screenshot() : shot(1280, 720, test::artDirectory(), FontLocator().locate(), 64u << 20, GetParam()) {
        list.clearColor = kClear;
    }
    SdlScreenshot shot;
    DrawList list;
};

TEST_P(Screenshot, SolidsTintAndMirroringLandWhereTheListPutsThem) {
    list.items.push_back(solid({20, 600, 100, 80}, Color::rgb(220, 40, 40)));
    DrawItem tinted = picture("svg:square", {140, 600, 100, 80});
    tinted.tint = Color{1, 0.5f, 0, 1};
    list.items.push_back(tinted);
    list.items.push_back(picture("svg:quarters", {260, 560, 100, 100}));
    DrawItem mirrored = picture("svg:quarters", {380, 560, 100, 100});
    mirrored.flipX = true;
    list.items.push_back(mirrored);
    DrawItem upsideDown = picture("svg:quarters", {500, 560, 100, 100});
    upsideDown.flipY = true;
    list.items.push_back(upsideDown);
    DrawItem halfSeen = solid({620, 560, 100, 100}, Color{1, 1, 1, 0.5f});
    list.items.push_back(halfSeen);
    shot.draw(list);

    EXPECT_PRED2(near, at(shot, 70, 640), (Pixel{220, 40, 40, 255})) << describe(at(shot, 70, 640));
    EXPECT_PRED2(near, at(shot, 190, 640), (Pixel{255, 128, 0, 255})) << describe(at(shot, 190, 640));
    const Pixel red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255}, white{255, 255, 255, 255};
    struct Case {
        float left;
        Pixel topLeft, topRight, bottomLeft, bottomRight;
    };
    for (const Case& c : {Case{260, red, blue, green, white}, Case{380, blue, red, white, green},
                          Case{500, green, white, red, blue}}) {
        // Quadrant centres, 25 units in from each side of the 100 x 100 picture at y 560..660.
        EXPECT_PRED2(near, at(shot, c.left + 25, 635), c.topLeft) << "picture at x " << c.left;
        EXPECT_PRED2(near, at(shot, c.left + 75, 635), c.topRight) << "picture at x " << c.left;
        EXPECT_PRED2(near, at(shot, c.left + 25, 585), c.bottomLeft) << "picture at x " << c.left;
        EXPECT_PRED2(near, at(shot, c.left + 75, 585), c.bottomRight) << "picture at x " << c.left;
    }
    // Half-transparent white over the clear colour.
    EXPECT_PRED3(nearWithin, at(shot, 670, 610), (Pixel{148, 148, 158, 255}), 3)
        << describe(at(shot, 670, 610));
    // Nothing outside the items.
    EXPECT_EQ(at(shot, 640, 300), kClearPixel);
}

TEST_P(Screenshot, FillsKeepThePartTheirKindAmountAndDirectionSay) {
    // Which quadrant centres of a 200 x 200 square stay drawn: top left, top right, bottom left,
    // bottom right. Radial sweeps run clockwise from 12 o'clock; from the end they are the last
    // part of the turn.
    struct Case {
        const char* name;
        FillKind kind;
        float amount;
        bool fromEnd;
        bool tl, tr, bl, br;
    };
    const Case cases[] = {
        {"horizontal half", FillKind::Horizontal, 0.5f, false, true, false, true, false},
        {"horizontal half from the end", FillKind::Horizontal, 0.5f, true, false, true, false, true},
        {"vertical half", FillKind::Vertical, 0.5f, false, false, false, true, true},
        {"vertical half from the end", FillKind::Vertical, 0.5f, true, true, true, false, false},
        {"radial quarter", FillKind::Radial, 0.25f, false, false, true, false, false},
        {"radial three quarters", FillKind::Radial, 0.75f, false, false, true, true, true},
        {"radial half from the end", FillKind::Radial, 0.5f, true, true, false, true, false},
        {"radial full", FillKind::Radial, 1.0f, false, true, true, true, true},
        {"empty", FillKind::Horizontal, 0.0f, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        DrawItem item = picture("svg:square", {540, 260, 200, 200});
        item.tint = Color::rgb(0, 0, 255);
        item.fill = c.kind;
        item.fillAmount = c.amount;
        item.fillFromEnd = c.fromEnd;
        list.items = {item};
        shot.draw(list);
        const Pixel blue{0, 0, 255, 255};
        auto expect = [&](float x, float y, bool drawn, const char* where) {
            const Pixel p = at(shot, x, y);
            EXPECT_PRED2(near, p, drawn ? blue : kClearPixel)
                << c.name << ", " << where << ": " << describe(p);
        };
        expect(590, 410, c.tl, "top left");
        expect(690, 410, c.tr, "top right");
        expect(590, 310, c.bl, "bottom left");
        expect(690, 310, c.br, "bottom right");
    }
}

TEST_P(Screenshot, VietnameseTextAndColourEmojiAreDrawn) {
    const RectF line{40, 420, 900, 90};
    list.items.push_back(text("Nông trại cần đạt cấp 5", line, 56, Color::rgb(255, 240, 120), true));
    const char* emoji[] = {"emoji:🌽", "emoji:🐔", "emoji:🍯"};
    for (int k = 0; k < 3; ++k)
        list.items.push_back(picture(emoji[k], {40 + 140.f * float(k), 220, 120, 120}));
    shot.draw(list);

    const Ink words = inkIn(shot, line);
    EXPECT_GT(words.count, 2000) << "the label left hardly any ink";
    EXPECT_GT(words.right - words.left, 500) << "the label is far narrower than 23 characters at 56 px";
    // The tint colours the white glyphs: the solid middle of a stroke is the tint itself.
    EXPECT_TRUE(words.colours.count(0xfff078)) << "no pixel has the label's colour";

    std::set<std::uint64_t> looks;
    for (int k = 0; k < 3; ++k) {
        const Ink e = inkIn(shot, {40 + 140.f * float(k), 220, 120, 120});
        EXPECT_GT(e.count, 120 * 120 / 3) << emoji[k] << " covers too little of its square";
        EXPECT_GT(e.saturated, e.count / 4) << emoji[k] << " is not in colour";
        // Centred in its square (the font's cells are wider than tall).
        EXPECT_NEAR((e.left + e.right) * 0.5, 40 + 140 * k + 60, 12) << emoji[k];
        looks.insert(std::uint64_t(e.count) << 32 | e.colours.size());
    }
    EXPECT_EQ(looks.size(), 3u) << "the three emoji look the same (a fallback glyph?)";
}

TEST_P(Screenshot, ALabelsEmojiDrawInColourAtTheTextsSizeBesideItsTintedLetters) {
    // A pure blue tint: letters come out blue, while a tinted emoji would have no red or green
    // at all. A label's outline (a silhouette) draws its emoji in its own colour, letters alike.
    const Color blue = Color::rgb(0, 0, 255);
    const RectF box{100, 300, 700, 120};
    const float size = 64;
    // Pixels of yellow, orange or red: no tint of pure blue makes one.
    auto warm = [this](RectF r) {
        int n = 0;
        for (int y = int(720 - r.y - r.h); y < int(720 - r.y); ++y)
            for (int x = int(r.x); x < int(r.x + r.w); ++x)
                if (const Pixel p = shot.pixel(x, y); p.r > 150 && p.g > 100 && p.b < 120) ++n;
        return n;
    };
    struct Case {
        const char* what;
        const char* label;
        bool silhouette;
        bool coloured;
    };
    for (const Case& c :
         {Case{"emoji alone", "🌽 🐔 🌻", false, true}, Case{"letters and an emoji", "x3 🌽", false, true},
          Case{"an outline copy", "x3 🌽", true, false}, Case{"letters alone", "x3 corn", false, false}}) {
        SCOPED_TRACE(c.what);
        DrawItem t = text(c.label, box, size, blue, true);
        t.silhouette = c.silhouette;
        list.items = {t};
        shot.draw(list);
        const Ink ink = inkIn(shot, box);
        ASSERT_GT(ink.count, 300) << "the label left hardly any ink";
        const int warmPixels = warm(box);
        EXPECT_EQ(warmPixels > 200, c.coloured) << warmPixels << " warm pixels";
        if (!c.coloured) continue;
        // No empty boxes: the emoji are as tall as the text is large, give or take the font's
        // own margins, and several colours make each of them.
        EXPECT_GT(ink.bottom - ink.top, size * 0.8f);
        EXPECT_LT(ink.bottom - ink.top, size * 1.5f);
        EXPECT_GT(ink.colours.size(), 200u);
    }
    // Letters keep the tint beside the emoji, to the emoji's left.
    list.items = {text("x3 🌽", box, size, blue, true)};
    shot.draw(list);
    int blueLeft = 1 << 30, warmLeft = 1 << 30;
    for (int y = int(720 - box.y - box.h); y < int(720 - box.y); ++y)
        for (int x = int(box.x); x < int(box.x + box.w); ++x) {
            const Pixel p = shot.pixel(x, y);
            if (p.b > 200 && p.r < 30 && p.g < 30) blueLeft = std::min(blueLeft, x);
            if (p.r > 150 && p.g > 100 && p.b < 120) warmLeft = std::min(warmLeft, x);
        }
    EXPECT_LT(blueLeft, warmLeft) << "the blue letters come before the emoji";
    // The label is made once: drawing it again makes nothing new.
    const std::size_t bytes = shot.cacheBytes();
    shot.draw(list);
    EXPECT_EQ(shot.cacheBytes(), bytes);
}

TEST_P(Screenshot, ARowOfEmojiTooWideForItsBoxShrinksToFitIt) {
    const RectF box{440, 320, 400, 90}, around{40, 300, 1200, 130};
    DrawItem t = text("🌻 🐔 🌽 🐄 🍎 🌻 🐔 🌽", box, 64);
    t.minFontSize = 10;
    list.items = {t};
    shot.draw(list);
    const Ink ink = inkIn(shot, around);
    ASSERT_GT(ink.count, 500);
    EXPECT_GE(ink.left, int(box.x) - 1);
    EXPECT_LE(ink.right, int(box.x + box.w) + 1);
    EXPECT_GT(ink.right - ink.left, box.w * 0.7f) << "shrunk far more than it needed";
}

TEST_P(Screenshot, VietnameseMarksSitAboveAndBelowTheirLetters) {
    // Each marked letter's ink reaches past its plain letter's in the direction of its mark, with
    // a blank row between mark and letter. A missing glyph (an empty box) has no such gap, and a
    // mark cut off by the line's height would not reach past.
    enum class Side { Above, Below };
    struct Case {
        const char* marked;
        const char* plain;
        Side side;
    };
    for (const Case& c :
         {Case{"ạ", "a", Side::Below}, Case{"ự", "u", Side::Below}, Case{"ầ", "a", Side::Above},
          Case{"ế", "e", Side::Above}, Case{"Ả", "A", Side::Above}, Case{"ỗ", "o", Side::Above}}) {
        const RectF left{100, 200, 300, 300}, right{600, 200, 300, 300};
        list.items = {text(c.marked, left, 160), text(c.plain, right, 160)};
        shot.draw(list);
        const Ink m = inkIn(shot, left), p = inkIn(shot, right);
        ASSERT_GT(m.count, 0) << c.marked;
        ASSERT_GT(p.count, 0) << c.plain;
        if (c.side == Side::Above)
            EXPECT_LT(m.top, p.top - 20) << c.marked << " against " << c.plain;
        else
            EXPECT_GT(m.bottom, p.bottom + 10) << c.marked << " against " << c.plain;
        EXPECT_TRUE(m.gap()) << c.marked << " has no mark apart from its letter";
        EXPECT_FALSE(p.gap()) << c.plain;
    }
}

TEST_P(Screenshot, ANameTooWideForItsBoxShrinksToFitAndWrapsOnlyPastItsSmallestSize) {
    // A wide surround shows where the ink goes; the box itself is 200 wide at x 540..740.
    const RectF box{540, 340, 200, 60}, around{340, 300, 600, 140};
    struct Case {
        const char* what;
        float minFontSize;
        bool wrap;
        bool inBox, twoLines;
    };
    for (const Case& c :
         {Case{"drawn at its size", 0, false, false, false}, Case{"shrunk to fit", 12, false, true, false},
          Case{"too long even at 30: wraps", 30, true, true, true}}) {
        SCOPED_TRACE(c.what);
        DrawItem t = text("Strawberry milkshake", box, 48, Color::white(), true);
        t.minFontSize = c.minFontSize;
        t.wrap = c.wrap;
        list.items = {t};
        shot.draw(list);
        const Ink ink = inkIn(shot, around);
        ASSERT_GT(ink.count, 0);
        const bool inside = ink.left >= int(box.x) - 1 && ink.right <= int(box.x + box.w) + 1;
        EXPECT_EQ(inside, c.inBox) << "ink from x " << ink.left << " to " << ink.right;
        EXPECT_EQ(ink.bottom - ink.top > 50, c.twoLines) << "ink " << ink.bottom - ink.top << " rows tall";
    }
}

TEST_P(Screenshot, AWarmFrameMakesNoNewTexturesAndOnlyNewLooksDo) {
    const bool buckets = GetParam();
    list.items.push_back(picture("svg:tile_grass", {100, 100, 200, 100}));
    list.items.push_back(picture("emoji:🐔", {400, 100, 72, 72}));
    list.items.push_back(text("Thu hoạch", {600, 100, 300, 60}, 32));
    shot.draw(list);
    std::size_t bytes = shot.cacheBytes();
    EXPECT_GT(bytes, 0u);
    struct Step {
        const char* what;
        std::function<void(DrawList&)> change;
        bool newTexture;
    };
    const Step steps[] = {
        {"the same frame again", [](DrawList&) {}, false},
        {"a label recoloured and faded",
         [](DrawList& l) {
             l.items[2].tint = Color{1, 0, 0, 0.5f};
         },
         false},
        {"everything moved",
         [](DrawList& l) {
             for (auto& i : l.items) i.rect.x += 13.4f;
         },
         false},
        // Inside the tile's size bucket; a new size for drawn-size textures.
        {"the tile a little smaller",
         [](DrawList& l) {
             l.items[0].rect = {100, 100, 190, 95};
         },
         !buckets},
        {"a new text", [](DrawList& l) { l.items[2].text = "Thu hoạch ngay"; }, true},
    };
    for (const Step& step : steps) {
        step.change(list);
        shot.draw(list);
        if (step.newTexture)
            EXPECT_GT(shot.cacheBytes(), bytes) << step.what;
        else
            EXPECT_EQ(shot.cacheBytes(), bytes) << step.what;
        bytes = shot.cacheBytes();
    }
}

TEST_P(Screenshot, APictureMadeReadyIsNotDrawnAndItsLaterDrawUsesWhatWasMade) {
    const bool buckets = GetParam();
    DrawItem ready = picture("svg:crop_wheat_3", {0, 0, 240, 210});
    list.warm.push_back(ready);
    shot.draw(list);
    EXPECT_EQ(inkIn(shot, {0, 0, 1280, 720}).count, 0) << "nothing is drawn for it";
    // Rasterised on a worker, bucketed or at the drawn size; no texture is made in the frame.
    EXPECT_EQ(shot.picturesPreparing(), 1u);
    EXPECT_EQ(shot.cacheBytes(), 0u) << (buckets ? "buckets" : "drawn size");
    list.warm.clear();
    ready.rect = {500, 200, 240, 210};
    list.items.push_back(ready);
    shot.draw(list); // takes the worker's picture, waiting for it if need be
    EXPECT_EQ(shot.picturesPreparing(), 0u);
    EXPECT_GT(inkIn(shot, ready.rect).count, 1000);
    const std::size_t bytes = shot.cacheBytes();
    shot.draw(list);
    EXPECT_EQ(shot.cacheBytes(), bytes);
}

TEST_P(Screenshot, AZoomDrawsTheHeldSizeAtOnceWhileTheNewSizeIsMadeAside) {
    if (!GetParam()) GTEST_SKIP() << "drawn-size textures are made for every size at once";
    list.items.push_back(picture("svg:crop_corn_3", {500, 200, 200, 220}));
    shot.draw(list);
    const std::size_t before = shot.cacheBytes();
    // Twice as large: another bucket. The held one is drawn scaled, at the new size, this frame.
    list.items[0].rect = {400, 100, 400, 440};
    shot.draw(list);
    EXPECT_EQ(shot.picturesPreparing(), 1u);
    EXPECT_EQ(shot.cacheBytes(), before) << "no texture made in the frame";
    const Ink ink = inkIn(shot, {380, 80, 440, 480});
    EXPECT_GT(ink.right - ink.left, 300) << "drawn at the new size";
    // Later frames take the new size once the worker has it.
    for (int i = 0; i < 400 && shot.picturesPreparing() > 0; ++i) {
        SDL_Delay(5);
        shot.draw(list);
    }
    EXPECT_EQ(shot.picturesPreparing(), 0u);
    EXPECT_GT(shot.cacheBytes(), before);
}

TEST_P(Screenshot, AClipLimitsItsItemsOnlyAndFollowingItemsDrawWhole) {
    // A scroll list: a picture and a label clipped to the list's box, then an unclipped solid.
    DrawItem inList = picture("svg:square", {300, 300, 200, 200});
    inList.tint = Color::rgb(0, 0, 255);
    inList.clip = true;
    inList.clipRect = {300, 300, 100, 200}; // the left half
    DrawItem label = text("Kho hàng", {300, 200, 200, 80}, 40);
    label.clip = true;
    label.clipRect = {0, 0, 1, 1}; // scrolled out of the list's box
    list.items = {inList, label, solid({600, 300, 100, 100}, Color::rgb(0, 255, 0))};
    shot.draw(list);
    EXPECT_PRED2(near, at(shot, 350, 400), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(at(shot, 450, 400), kClearPixel);
    EXPECT_EQ(inkIn(shot, {300, 200, 200, 80}).count, 0);
    EXPECT_EQ(at(shot, 650, 350), (Pixel{0, 255, 0, 255}));
}

TEST_P(Screenshot, PicturesThatNameNothingAreSkippedAndTheRestIsDrawn) {
    list.items = {picture("svg:no_such_art", {0, 0, 100, 100}), picture("nonsense", {0, 0, 100, 100}),
                  picture("emoji:", {0, 0, 100, 100}), solid({200, 200, 50, 50}, Color::rgb(0, 255, 0))};
    shot.draw(list);
    EXPECT_EQ(at(shot, 50, 50), kClearPixel);
    EXPECT_PRED2(near, at(shot, 225, 225), (Pixel{0, 255, 0, 255}));
}

INSTANTIATE_TEST_SUITE_P(Textures, Screenshot, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "SizeBuckets" : "DrawnSize"; });

TEST(ScreenshotLetterbox, BarsAreBlackAndTheReferenceCornersTouchTheLetterboxEdges) {
    // Expected letterbox in output pixels (left, top, right, bottom), worked out by hand.
    struct Case {
        int width, height;
        int left, top, right, bottom;
    };
    for (const Case& c : {Case{1000, 720, 0, 79, 1000, 641}, Case{1280, 900, 0, 90, 1280, 810},
                          Case{1600, 720, 160, 0, 1440, 720}, Case{1280, 720, 0, 0, 1280, 720}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        SdlScreenshot shot(c.width, c.height, test::artDirectory());
        DrawList list;
        list.clearColor = kClear;
        list.items = {solid({0, 0, 40, 40}, Color::rgb(255, 0, 255)),
                      solid({1240, 680, 40, 40}, Color::rgb(0, 255, 255)),
                      // Reaches far outside the reference screen: must not paint the bars.
                      solid({-500, 300, 2280, 20}, Color::rgb(255, 255, 0))};
        shot.draw(list);
        const int midX = (c.left + c.right) / 2, midY = (c.top + c.bottom) / 2;
        EXPECT_EQ(shot.pixel(midX, midY + 60), kClearPixel);
        EXPECT_EQ(shot.pixel(c.left + 2, c.bottom - 3), (Pixel{255, 0, 255, 255})) << "bottom-left corner";
        EXPECT_EQ(shot.pixel(c.right - 3, c.top + 2), (Pixel{0, 255, 255, 255})) << "top-right corner";
        if (c.top > 0) {
            EXPECT_EQ(shot.pixel(midX, c.top - 2), kBlack) << "top bar";
            EXPECT_EQ(shot.pixel(midX, c.bottom + 1), kBlack) << "bottom bar";
            EXPECT_EQ(shot.pixel(midX, 0), kBlack);
            EXPECT_EQ(shot.pixel(midX, c.height - 1), kBlack);
        }
        if (c.left > 0) {
            EXPECT_EQ(shot.pixel(c.left - 2, midY), kBlack) << "left bar";
            EXPECT_EQ(shot.pixel(c.right + 1, midY), kBlack) << "right bar";
            // The yellow band stops at the letterbox edge.
            const int bandY = c.bottom - int(310.f * float(c.bottom - c.top) / 720.f);
            EXPECT_EQ(shot.pixel(c.left + 2, bandY), (Pixel{255, 255, 0, 255}));
            EXPECT_EQ(shot.pixel(c.left - 2, bandY), kBlack);
        }
    }
}

TEST(ScreenshotLetterbox, TheBarsShowTheirPictureCoveringEachBarWithoutStretchingItOrTheView) {
    // "quarters": red top left, blue top right, green bottom left, white bottom right. Covering a
    // bar keeps it square and shows its middle, so each bar is split where the quarters meet.
    const Pixel red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255}, white{255, 255, 255, 255};
    struct Case {
        int width, height;
        struct Probe {
            int x, y;
            Pixel expected;
        };
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        // 160-pixel bars left and right: a 720-pixel square cut to its middle 160 columns.
        {1600,
         720,
         {{40, 100, red}, {120, 100, blue}, {40, 650, green}, {1480, 100, red}, {1560, 650, white}}},
        // 90-pixel bars above and below: a 1280-pixel square cut to its middle 90 rows.
        {1280, 900, {{100, 20, red}, {1200, 20, blue}, {100, 80, green}, {1200, 890, white}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        SdlScreenshot shot(c.width, c.height, test::artDirectory());
        DrawList list;
        list.clearColor = kClear;
        list.barsPicture = "svg:quarters";
        // Reaches far outside the reference screen: the bars show their picture, not this.
        list.items = {solid({-500, -500, 2280, 1720}, Color::rgb(255, 255, 0))};
        shot.draw(list);
        for (const auto& p : c.probes)
            EXPECT_PRED3(test::nearWithin, shot.pixel(p.x, p.y), p.expected, 8) << p.x << ", " << p.y;
        EXPECT_EQ(shot.pixel(c.width / 2, c.height / 2), (Pixel{255, 255, 0, 255})) << "the view itself";
    }
}

TEST(ScreenshotSetup, BadSizesAndMissingFilesAreClearErrors) {
    EXPECT_THROW(SdlScreenshot(0, 720, test::artDirectory()), std::runtime_error);
    SdlScreenshot shot(64, 36, test::artDirectory());
    shot.draw({});
    try {
        shot.savePng("/nonexistent-folder/shot.png");
        FAIL() << "saving into a missing folder worked";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent-folder/shot.png"), std::string::npos) << e.what();
    }
}

// A frame in the game's own style, saved for a person to look at: ground tiles, scenery, a panel
// with a bold title and a button, Vietnamese text and emoji goods.
TEST(ScreenshotShowcase, SavesAFrameToLookAt) {
    SdlScreenshot shot(1280, 720, test::artDirectory());
    DrawList list;
    list.clearColor = Color::rgb(120, 190, 90);
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 8; ++col) {
            const float x = 40.f + 200.f * float(col) + (row % 2 ? 100.f : 0.f) - 100.f,
                        y = 40.f + 50.f * float(row);
            list.items.push_back(
                picture((row + col) % 5 == 0 ? "svg:tile_soil" : "svg:tile_grass", {x, y, 200, 100}));
        }
    list.items.push_back(picture("svg:house", {60, 160, 300, 260}));
    list.items.push_back(picture("svg:tree_round", {380, 150, 100, 150}));
    DrawItem tree = picture("svg:tree_pine", {470, 140, 80, 128});
    tree.flipX = true;
    list.items.push_back(tree);
    list.items.push_back(picture("svg:panel_frame", {700, 150, 520, 357}));
    list.items.push_back(
        text("Nông trại cần đạt cấp 5", {720, 430, 480, 60}, 34, Color::rgb(90, 50, 20), true));
    list.items.push_back(text("Thu hoạch ngô, trứng gà và mật ong để lên cấp nhanh hơn!", {740, 330, 440, 90},
                              24, Color::rgb(70, 50, 30)));
    list.items.back().wrap = true;
    const char* goods[] = {"emoji:🌽", "emoji:🐔", "emoji:🍯"};
    for (int k = 0; k < 3; ++k)
        list.items.push_back(picture(goods[k], {780 + 120.f * float(k), 240, 80, 80}));
    list.items.push_back(picture("svg:btn_green", {850, 170, 220, 64}));
    list.items.push_back(text("Thu hoạch", {850, 170, 220, 64}, 28, Color::white(), true));
    list.items.push_back(picture("svg:badge_coin", {20, 650, 50, 50}));
    list.items.push_back(text("1.250", {80, 650, 120, 50}, 30, Color::white(), true));
    list.items.back().halign = HAlign::Left;
    DrawItem timer = picture("svg:badge_diamond", {230, 650, 50, 50});
    timer.fill = FillKind::Radial;
    timer.fillAmount = 0.7f;
    list.items.push_back(timer);
    shot.draw(list);
    const std::string path = (std::filesystem::temp_directory_path() / "sdl-test-shot.png").string();
    shot.savePng(path);
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
}

} // namespace
} // namespace farm
