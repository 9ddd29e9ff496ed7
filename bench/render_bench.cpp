// The software renderer drawing a 1280 x 720 farm frame: the cost of a screenshot, and a floor
// for the window's frame when no GPU is there.
#include "platform/backend/sdl/FontLocator.h"
#include "platform/backend/sdl/SdlScreenshot.h"
#include "platform/render/DrawList.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <string>

namespace farm {
namespace {

const std::string kArt = std::string(FARM_CONTENT_DIR) + "/art";

DrawItem picture(std::string id, RectF r) {
    DrawItem i;
    i.picture = std::move(id);
    i.rect = r;
    return i;
}

DrawItem text(std::string s, RectF r, float size, Color c, bool bold = false) {
    DrawItem i;
    i.kind = DrawItem::Kind::Text;
    i.text = std::move(s);
    i.rect = r;
    i.fontSize = size;
    i.tint = c;
    i.bold = bold;
    return i;
}

// What the farm screen draws: an iso ground of about 300 diamonds, 40 structures and scenery
// sprites (some mirrored, some tinted), 20 labels in both languages, 10 emoji goods, a HUD with
// fills (a progress bar, a radial timer) and a panel.
DrawList farmFrame() {
    DrawList list;
    const char* ground[] = {"svg:tile_grass", "svg:tile_grass_b", "svg:tile_soil", "svg:tile_path",
                            "svg:tile_water"};
    int n = 0;
    for (int row = 0; row < 20; ++row)
        for (int col = 0; col < 15; ++col, ++n) {
            // 120 x 60 diamonds, every other row offset by half a tile.
            const float x = -60.f + 120.f * float(col) + (row % 2 ? 60.f : 0.f),
                        y = -30.f + 30.f * float(row) + 90.f;
            list.items.push_back(
                picture(ground[(row * 7 + col * 3) % 5 == 0 ? 2 : (row + col) % 2], {x, y, 120, 60}));
        }
    const char* sprites[] = {"svg:plot_soil", "svg:crop_growing", "svg:crop_sprout", "svg:fence_x",
                             "svg:fence_z",   "svg:tree_round",   "svg:tree_pine",   "svg:rock_small",
                             "svg:bush",      "svg:flowers",      "svg:fruit_tree",  "svg:mailbox",
                             "svg:signpost",  "svg:rock_big",     "svg:pen_chicken", "svg:factory_bakery"};
    for (int k = 0; k < 40; ++k) {
        const char* id = sprites[k % 16];
        const bool big = k % 16 >= 14;
        DrawItem s = picture(id, {40.f + float(k % 10) * 118.f, 120.f + float(k / 10) * 120.f,
                                  big ? 240.f : 120.f, big ? 208.f : 96.f});
        s.flipX = k % 3 == 0;
        if (k % 7 == 0) s.tint = Color{1, 0.85f, 0.85f, 1};
        list.items.push_back(s);
    }
    const char* goods[] = {"emoji:🌽", "emoji:🐔",    "emoji:🍯", "emoji:🥚", "emoji:🐄",
                           "emoji:🍓", "emoji:🥕", "emoji:🐝", "emoji:🧀", "emoji:🍞"};
    for (int k = 0; k < 10; ++k)
        list.items.push_back(picture(goods[k], {300.f + 64.f * float(k), 20, 56, 56}));
    const char* words[] = {"Nông trại cần đạt cấp 5",
                           "Thu hoạch",
                           "Cho gà ăn",
                           "Lúa mì",
                           "Bắp",
                           "Trứng gà",
                           "Mật ong",
                           "Sẵn sàng",
                           "Kho hàng",
                           "Nhà máy bánh mì",
                           "Harvest",
                           "Feed",
                           "Level 5 needed",
                           "Wheat",
                           "Corn",
                           "Eggs",
                           "Honey",
                           "Ready",
                           "Barn",
                           "Bakery"};
    for (int k = 0; k < 20; ++k)
        list.items.push_back(
            text(words[k], {40.f + float(k % 5) * 240.f, 560.f - float(k / 5) * 110.f, 220, 40},
                 k < 5 ? 28.f : 22.f, k % 2 ? Color::white() : Color::rgb(80, 50, 20), k % 4 == 0));
    // HUD: coin and diamond badges, a progress bar filling horizontally, a radial timer, a panel.
    list.items.push_back(picture("svg:hud_pill", {20, 650, 220, 56}));
    list.items.push_back(picture("svg:badge_coin", {24, 654, 48, 48}));
    list.items.push_back(picture("svg:progress_bg", {480, 664, 300, 36}));
    DrawItem bar = picture("svg:progress_fill", {480, 664, 300, 36});
    bar.fill = FillKind::Horizontal;
    bar.fillAmount = 0.62f;
    list.items.push_back(bar);
    DrawItem timer = picture("svg:badge_diamond", {1180, 650, 56, 56});
    timer.fill = FillKind::Radial;
    timer.fillAmount = 0.4f;
    list.items.push_back(timer);
    DrawItem shade;
    shade.kind = DrawItem::Kind::Solid;
    shade.rect = {0, 0, 1280, 80};
    shade.tint = Color{0, 0, 0, 0.25f};
    list.items.push_back(shade);
    list.items.push_back(picture("svg:btn_green", {1040, 20, 220, 64}));
    return list;
}

// A warm frame: every texture already made, as in a steady game. Argument 1: size-bucketed
// textures scaled by the renderer (the window's GPU path) instead of drawn-size ones.
void BM_FarmFrameWarm(benchmark::State& state) {
    SdlScreenshot shot(1280, 720, kArt, FontLocator().locate(), 64u << 20, state.range(0) != 0);
    const DrawList list = farmFrame();
    shot.draw(list);
    for (auto _ : state) shot.draw(list);
    state.counters["items"] = double(list.items.size());
    state.counters["cacheMB"] = double(shot.cacheBytes()) / (1 << 20);
}
BENCHMARK(BM_FarmFrameWarm)->ArgName("buckets")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Only the 300 ground tiles (the bulk of the pixels).
void BM_GroundOnlyWarm(benchmark::State& state) {
    SdlScreenshot shot(1280, 720, kArt);
    DrawList list = farmFrame();
    list.items.resize(300);
    shot.draw(list);
    for (auto _ : state) shot.draw(list);
}
BENCHMARK(BM_GroundOnlyWarm)->Unit(benchmark::kMillisecond);

// Only the 20 labels: what a warm text cache costs per frame.
void BM_LabelsOnlyWarm(benchmark::State& state) {
    SdlScreenshot shot(1280, 720, kArt);
    DrawList all = farmFrame(), list;
    for (const auto& i : all.items)
        if (i.kind == DrawItem::Kind::Text) list.items.push_back(i);
    shot.draw(list);
    for (auto _ : state) shot.draw(list);
}
BENCHMARK(BM_LabelsOnlyWarm)->Unit(benchmark::kMillisecond);

// The first frame after start-up: every SVG rasterised, every label and emoji rendered (the
// fonts are already read). Argument as for BM_FarmFrameWarm.
void BM_FarmFrameCold(benchmark::State& state) {
    const DrawList list = farmFrame();
    const FontFiles fonts = FontLocator().locate();
    for (auto _ : state) {
        state.PauseTiming();
        auto shot = std::make_unique<SdlScreenshot>(1280, 720, kArt, fonts, 64u << 20, state.range(0) != 0);
        state.ResumeTiming();
        shot->draw(list);
        state.PauseTiming();
        shot.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FarmFrameCold)
    ->ArgName("buckets")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The first draw of a crop's growth picture on a plot at the farm's zoom (the frame in which a
// field first turns to a new stage makes this texture once for all its plots). Argument: which
// picture: the generic young plants, every ripe crop, the visited clover, wheat's first stages.
const char* const kCropPictures[] = {
    "svg:crop_growing",    "svg:crop_clover_3",    "svg:crop_wheat_3",      "svg:crop_corn_3",
    "svg:crop_carrot_3",   "svg:crop_sugarcane_3", "svg:crop_strawberry_3", "svg:crop_soybean_3",
    "svg:crop_tomato_3",   "svg:crop_potato_3",    "svg:crop_rice_3",       "svg:crop_peanut_3",
    "svg:crop_cabbage_3",  "svg:crop_cucumber_3",  "svg:crop_chili_3",      "svg:crop_pumpkin_3",
    "svg:crop_onion_3",    "svg:crop_sunflower_3", "svg:crop_tulip_3",      "svg:crop_watermelon_3",
    "svg:crop_eggplant_3", "svg:crop_clover_4",    "svg:crop_wheat_1",      "svg:crop_wheat_2"};
void BM_CropPictureFirstDraw(benchmark::State& state) {
    DrawList list;
    const std::string id = kCropPictures[state.range(0)];
    list.items.push_back(picture(id, {600, 300, 120, 96}));
    const FontFiles fonts = FontLocator().locate();
    for (auto _ : state) {
        state.PauseTiming();
        auto shot = std::make_unique<SdlScreenshot>(1280, 720, kArt, fonts, 64u << 20, true);
        state.ResumeTiming();
        shot->draw(list);
        state.PauseTiming();
        shot.reset();
        state.ResumeTiming();
    }
    state.SetLabel(id);
}
BENCHMARK(BM_CropPictureFirstDraw)->DenseRange(0, 23)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
} // namespace farm

BENCHMARK_MAIN();
