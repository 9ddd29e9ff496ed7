// Draws a DrawList onto an SDL_Renderer: letterbox, pictures, fills, text, solid rects and clips.
#pragma once

#include "platform/backend/sdl/FontLocator.h"
#include "platform/backend/sdl/PictureTextures.h"
#include "platform/backend/sdl/TextTextures.h"
#include "platform/backend/sdl/TextureCache.h"
#include "platform/render/DrawList.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;

namespace farm {

// The one place that turns the engine's draw list into pixels, for the window (SdlWindow) and
// for PNG screenshots (SdlScreenshot) alike, so both show exactly the same frame. Reference units
// (1280 x 720, y up) are mapped into the 16:9 letterbox of the output (y down); the bars show
// the list's bars picture (black without one), the letterbox the list's clear colour, and nothing
// of the view is drawn outside it. The drawer owns
// the texture cache for its renderer; the renderer must outlive it.
//
// On SDL's software renderer every texture is made at exactly the whole-pixel size it is drawn
// and already mirrored (see PictureTextures), so drawing is a plain blit: scaling and mirroring
// on the CPU would otherwise cost most of the frame. On a GPU, size buckets keep zooming cheap.
//
// The still layers at the bottom of a frame (DrawItem::Kind::Layer: the ground and the bought
// land) are drawn into one render target of the output's size over the bars and the clear
// colour, exactly as they would be drawn onto the output, and that image
// is copied while their versions, the output size and the clear colour stay the same: a still
// or animated farm pays one copy for the ground instead of hundreds of tiles. An image drawn
// while some of its pictures were still being made (a stand-in of another size) is made again
// the next frame. Textures unused for kIdleFrames frames are let go past kKeepBytes (the ground's
// pictures count as used while its image is); pictures near the view (DrawList::nearby) are kept
// ready.
class SdlDrawer {
public:
    static constexpr std::size_t kDefaultCacheBytes = 160u << 20;
    // Textures no frame used for kIdleFrames (about ten seconds at 60 frames a second) are let go
    // while the cache holds more than kKeepBytes: a farm's usual pictures stay (coming back to a
    // place makes nothing), what piles up (old zoom sizes, places left, panels shown once) goes.
    static constexpr std::uint64_t kIdleFrames = 600;
    static constexpr std::size_t kKeepBytes = 32u << 20;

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
    void forgetTextures();
    // Render targets lost their contents (SDL_RENDER_TARGETS_RESET): the ground's image is drawn anew.
    void forgetDrawnTargets() { stillValid_ = false; }
    // Whether the still layers are kept in one image (on by default; off draws every tile
    // every frame, which tests compare against).
    void cacheStillLayers(bool on);
    // How many times the still layers' image was drawn anew.
    std::size_t stillLayerRedraws() const { return stillRedraws_; }
    const TextureCache& cache() const { return cache_; }
    // Whether textures are made at the drawn size (the software renderer).
    bool drawnSize() const { return pictures_.drawnSize(); }
    // Pictures being rasterised ahead on worker threads.
    std::size_t picturesPreparing() const { return pictures_.preparing(); }
    // Waits for them and makes their textures (tests, to be sure what was asked ahead is made).
    void finishPreparing() { pictures_.finishPreparing(); }
    // How many pictures a draw had to make (or wait for) because they were not made ahead.
    std::size_t picturesMadeWhenDrawn() const { return pictures_.madeWhenDrawn(); }

private:
    struct Mapping {
        float left = 0, top = 0, scale = 1; // window pixels per reference unit
        SDL_FRect toPixels(const RectF& r) const;
    };
    void drawItem(const DrawItem& item);
    void drawLayer(const DrawLayer& layer);
    // Draws items [0, count) of `list`, all layers, from the kept image or into it anew.
    void drawStill(const DrawList& list, std::size_t count);
    void dropStillImage();
    // Black bars and the letterbox in the clear colour, on the current render target.
    void clearOutput(const Color& clearColour);
    // The list's bars picture over each bar beside the letterbox, covering it keeping its shape.
    void drawBars(const DrawList& list);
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
    int outputW_ = 0, outputH_ = 0;

    // The list being drawn and the index after the item being drawn; whether the rest of its
    // pictures were started on the workers already (once a frame, at the first picture that
    // had to be made).
    const DrawList* drawing_ = nullptr;
    std::size_t next_ = 0;
    bool aheadStarted_ = false;
    void startTheRest();

    // The still layers' image and what it was drawn from.
    bool cacheStill_ = true;
    SDL_Texture* still_ = nullptr;
    int stillW_ = 0, stillH_ = 0;
    std::vector<std::uint64_t> stillVersions_;
    std::uint32_t stillClear_ = 0;
    bool stillValid_ = false;
    std::vector<std::string> stillKeys_; // the textures its pictures came from
    std::size_t stillRedraws_ = 0;
};

} // namespace farm
