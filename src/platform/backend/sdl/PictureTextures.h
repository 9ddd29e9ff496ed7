// Turns picture ids ("svg:name", "emoji:🌽") into textures sized for how large they are drawn.
#pragma once

#include "platform/backend/sdl/TextureCache.h"
#include "platform/render/PictureLibrary.h"
#include "platform/scene/Types.h"

#include <functional>
#include <future>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace farm {

// SVGs are rasterised at the pixel size they are drawn, rounded up to a size bucket (steps of
// 2^(1/4)), so a zoomed-in tile stays sharp and a steady camera re-uses one texture; a bucket is
// rasterised once and kept in the TextureCache. Emoji come from the colour emoji font, a bitmap
// font with one native strike: each glyph is rendered once at that strike and scaled when drawn.
// The SdlDrawer owns one per renderer and asks it for each picture it draws. When a picture that
// is already held in another bucket is drawn at a new size (the player zooms), the held texture
// stands in, scaled, while the new bucket is rasterised on a worker thread: zooming never waits
// for the rasteriser.
//
// For SDL's software renderer (screenshots, machines without a GPU) scaling and mirroring are
// done by the CPU on every draw, which costs more than the whole rest of the frame; there
// `drawnSize` mode makes each texture at exactly the whole-pixel size it is drawn, mirrored
// already, so drawing it is a plain blit. A steady camera re-uses these like any other texture;
// a zoom makes new ones.
class PictureTextures {
public:
    // The colour emoji font's only bitmap size; other sizes don't open.
    static constexpr int kEmojiStrike = 109;
    // Raster sizes grow in steps of 2^(1 / kBucketsPerOctave).
    static constexpr int kBucketsPerOctave = 4;

    PictureTextures(SDL_Renderer* renderer, TextureCache& cache, std::string artDirectory,
                    std::string emojiFontPath, bool drawnSize = false);
    ~PictureTextures();
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;

    // The texture for `id` drawn `pixelWidth` x `pixelHeight`; nullptr when the id names nothing
    // that can be drawn (the problem is logged once per id). In drawnSize mode the texture is
    // exactly the rounded size and already mirrored as asked; otherwise flips are ignored here
    // and left to the renderer.
    const TextureCache::Entry* get(const std::string& id, float pixelWidth, float pixelHeight,
                                   bool flipX = false, bool flipY = false);
    bool drawnSize() const { return drawnSize_; }

    // Makes `id` ready for being drawn `pixelWidth` x `pixelHeight` (mirrored as asked, in
    // drawnSize mode) later: an SVG is rasterised on a worker thread and becomes a texture at the
    // next collect() after it is done (or when it is first drawn, which then waits for it); emoji
    // are made at once. True when a rasterisation was started; one held or on its way is only
    // marked as used.
    bool prepare(const std::string& id, float pixelWidth, float pixelHeight, bool flipX = false,
                 bool flipY = false);
    // Turns the rasterisations that are done into textures. The drawer calls it every frame.
    void collect();
    std::size_t preparing() const { return pending_.size(); }
    // Waits for every rasterisation on its way and turns it into a texture.
    void finishPreparing();
    // Called by get() just before it rasterises an SVG on the spot (nothing of it is held or on
    // its way): the drawer starts the rest of a cold frame's pictures on the workers then.
    std::function<void()> beforeRasterising;
    // The cache key of the texture the last successful get() returned (a stand-in excepted).
    const std::string& lastKey() const { return lastKey_; }
    // How many gets answered with another size of the picture while the asked one was made.
    std::size_t standInsDrawn() const { return standIns_; }
    // How many gets had to make their picture then (or wait for a worker making it): what a
    // frame pays that finds a picture not made ahead.
    std::size_t madeWhenDrawn() const { return madeWhenDrawn_; }

    // The bucket whose scale is the smallest 2^(k/4) at or above `scale`, and that scale.
    static int bucketFor(float scale);
    static float bucketScale(int bucket);

private:
    struct SvgSource {
        std::string bytes;
        Vec2 nativeSize;
        bool ok = false;
    };
    // The texture an SVG drawn pw x ph comes from: its cache key and raster size.
    struct Bucket {
        std::string key;
        int w = 0, h = 0;
        int bucket = 0;
    };
    Bucket bucketOf(const std::string& id, const SvgSource& src, float pw, float ph) const;
    // The texture of `id` made at exactly the drawn size: its key and size (bucket unused).
    Bucket drawnSizeOf(const std::string& id, float pw, float ph, bool flipX, bool flipY) const;
    const TextureCache::Entry* insertRaster(const std::string& id, const Bucket& b, SDL_Surface* surface);
    // insertRaster for a picture a get() made (counted in madeWhenDrawn).
    const TextureCache::Entry* madeNow(const std::string& id, const Bucket& b, SDL_Surface* surface);
    struct Pending {
        std::string id;
        Bucket bucket;
        std::future<SDL_Surface*> surface;
    };
    void startRaster(const std::string& id, const SvgSource& src, Bucket b);
    // A held texture of `id` in the bucket nearest to `bucket`, if any.
    const TextureCache::Entry* standIn(const std::string& id, int bucket);
    const SvgSource& svg(std::string_view name);
    const TextureCache::Entry* svgTexture(const std::string& id, std::string_view name, float pw, float ph);
    const TextureCache::Entry* emojiTexture(const std::string& id, std::string_view glyph);
    const TextureCache::Entry* drawnSizeTexture(const std::string& id, const PictureLibrary::Parsed& p,
                                                float pw, float ph, bool flipX, bool flipY);
    SDL_Surface* emojiSurface(std::string_view glyph);
    TTF_Font* emojiFont();
    void reportOnce(const std::string& id, const std::string& problem);

    SDL_Renderer* renderer_;
    TextureCache& cache_;
    std::string artDir_;
    std::string emojiPath_;
    std::string emojiBytes_; // the font reads from this buffer for as long as it is open
    TTF_Font* emojiFont_ = nullptr;
    bool emojiFailed_ = false;
    bool drawnSize_ = false;
    int maxTextureSize_ = 4096;
    std::unordered_map<std::string, SvgSource> svgs_;
    std::unordered_map<std::string, Pending> pending_;       // by cache key
    std::unordered_map<std::string, std::vector<int>> held_; // buckets made of each svg id
    std::unordered_set<std::string> reported_;
    std::string lastKey_;
    std::size_t standIns_ = 0;
    std::size_t madeWhenDrawn_ = 0;
    bool preparing_ = false; // inside prepare(), whose gets make ahead
};

} // namespace farm
