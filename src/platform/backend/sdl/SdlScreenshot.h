// Draws a DrawList into memory with SDL's software renderer and saves it as a PNG.
#pragma once

#include "platform/backend/sdl/FontLocator.h"
#include "platform/render/DrawList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace farm {

class SdlDrawer;

// Screenshots for scenario runs, docs and the renderer's tests: the same SdlDrawer as the window,
// but onto an in-memory surface through SDL's software renderer, so it needs no display, no video
// driver and no SDL_Init. A size other than 16:9 gets the same black bars a window would.
//
//     SdlScreenshot shot(1280, 720);   // fonts found by FontLocator, art from PictureLibrary
//     shot.draw(engine.drawList());
//     shot.savePng("frame.png");       // or shot.pixel(x, y) in tests
//
// Keep one for a run of shots: its texture cache makes the second and later frames cheap.
class SdlScreenshot {
public:
    struct Pixel {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        constexpr bool operator==(const Pixel&) const = default;
    };

    // Throws std::runtime_error when the surface or renderer can't be made or a font can't be read.
    // `gpuTextures` draws with size-bucketed textures scaled and mirrored by the renderer, as the
    // window does on a GPU, instead of textures made at the drawn size (tests use it to check
    // that path's pixels).
    SdlScreenshot(int width, int height, std::string artDirectory, const FontFiles& fonts,
                  std::size_t cacheBytes = 64u << 20, bool gpuTextures = false);
    // Finds the fonts with FontLocator (throws FontNotFoundError when one is missing). An empty
    // `artDirectory` means PictureLibrary's.
    SdlScreenshot(int width, int height, std::string artDirectory = {});
    ~SdlScreenshot();
    SdlScreenshot(const SdlScreenshot&) = delete;
    SdlScreenshot& operator=(const SdlScreenshot&) = delete;

    // Replaces the image with `list` drawn into it.
    void draw(const DrawList& list);
    // Writes the image as a PNG; throws std::runtime_error on failure.
    void savePng(const std::string& path) const;

    int width() const { return width_; }
    int height() const { return height_; }
    // The pixel at (x, y), origin at the top left as in the saved image.
    Pixel pixel(int x, int y) const;
    // Bytes held by cached textures (bounded by `cacheBytes`).
    std::size_t cacheBytes() const;
    // Pictures of the draw list's `warm` list still being rasterised ahead.
    std::size_t picturesPreparing() const;
    // Waits for the pictures being made ahead and makes their textures.
    void finishPreparing();
    // How many pictures draws had to make (or wait for) because they were not made ahead.
    std::size_t picturesMadeWhenDrawn() const;
    // Whether the ground's still layers are kept in one image between draws (on by default).
    void cacheStillLayers(bool on);
    // How many times that image was drawn anew.
    std::size_t stillLayerRedraws() const;

private:
    struct Surface;
    int width_, height_;
    std::unique_ptr<Surface> surface_;
    std::unique_ptr<SdlDrawer> drawer_;
};

} // namespace farm
