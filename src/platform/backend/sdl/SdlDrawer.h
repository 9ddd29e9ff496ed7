// Draws a DrawList onto an SDL_Renderer: letterbox, pictures, fills, text, solid rects and clips.
#pragma once

#include "platform/backend/sdl/FontLocator.h"
#include "platform/backend/sdl/PictureTextures.h"
#include "platform/backend/sdl/TextTextures.h"
#include "platform/backend/sdl/TextureCache.h"
#include "platform/render/DrawList.h"

#include <cstddef>
#include <string>

struct SDL_Renderer;
struct SDL_FRect;

namespace farm {

// The one place that turns the engine's draw list into pixels, for the window (SdlWindow) and
// for PNG screenshots (SdlScreenshot) alike, so both show exactly the same frame. Reference units
// (1280 x 720, y up) are mapped into the 16:9 letterbox of the output (y down); the bars are
// black, the letterbox the list's clear colour, and nothing is drawn outside it. The drawer owns
// the texture cache for its renderer; the renderer must outlive it.
//
// On SDL's software renderer every texture is made at exactly the whole-pixel size it is drawn
// and already mirrored (see PictureTextures), so drawing is a plain blit: scaling and mirroring
// on the CPU would otherwise cost most of the frame. On a GPU, size buckets keep zooming cheap.
class SdlDrawer {
public:
    static constexpr std::size_t kDefaultCacheBytes = 160u << 20;

    // `artDirectory` holds the <name>.svg files; throws when a font file can't be read.
    SdlDrawer(SDL_Renderer* renderer, std::string artDirectory, const FontFiles& fonts,
              std::size_t cacheBytes = kDefaultCacheBytes);
    // As above, choosing drawn-size textures explicitly instead of by the renderer's kind.
    SdlDrawer(SDL_Renderer* renderer, std::string artDirectory, const FontFiles& fonts,
              std::size_t cacheBytes, bool drawnSize);
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    // Clears the whole `outputWidth` x `outputHeight` pixel target and draws `list` into its
    // letterbox. Does not present.
    void draw(const DrawList& list, int outputWidth, int outputHeight);

    // Drops every cached texture (the renderer's device was reset and its textures are gone).
    void forgetTextures() { cache_.clear(); }
    const TextureCache& cache() const { return cache_; }
    // Whether textures are made at the drawn size (the software renderer).
    bool drawnSize() const { return pictures_.drawnSize(); }
    // Pictures being rasterised ahead on worker threads.
    std::size_t picturesPreparing() const { return pictures_.preparing(); }

private:
    struct Mapping {
        float left = 0, top = 0, scale = 1; // window pixels per reference unit
        SDL_FRect toPixels(const RectF& r) const;
    };
    void drawPicture(const DrawItem& item, const SDL_FRect& dst);
    void drawRadial(const DrawItem& item, const TextureCache::Entry& tex, const SDL_FRect& dst, bool baked);
    void drawText(const DrawItem& item, const SDL_FRect& dst);
    void drawSolid(const DrawItem& item, const SDL_FRect& dst);
    void setClip(const DrawItem& item);

    SDL_Renderer* renderer_;
    TextureCache cache_;
    PictureTextures pictures_;
    TextTextures texts_;
    Mapping map_;
    int viewport_[4] = {0, 0, 0, 0}; // x, y, w, h of the letterbox in output pixels, y down
    int clip_[4] = {-1, -1, -1, -1}; // the clip rectangle last set
};

} // namespace farm
