// Lays out and renders UTF-8 labels with Noto Sans into textures, cached by text and size.
#pragma once

#include "platform/backend/sdl/FontLocator.h"
#include "platform/backend/sdl/TextureCache.h"
#include "platform/render/DrawList.h"

#include <list>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace farm {

// Labels are rendered white, once per (text, weight, pixel-size bucket, wrap width, alignment),
// and coloured when drawn with the texture's colour and alpha mod, so a label that only changes
// colour or fades re-uses its texture. The font size is rounded up to a bucket (steps of 2^(1/8))
// and the texture drawn scaled down by at most that step, so zooming doesn't re-render every label
// every frame; the wrap width is measured at the bucket size, so line breaks don't jump while the
// size changes. Fonts are read once into memory and opened at each bucket size from there (a few
// sizes kept open). Used by the SdlDrawer. In `drawnSize` mode (the software renderer, which
// scales on the CPU every draw) labels are rendered at exactly the drawn pixel size instead.
class TextTextures {
public:
    static constexpr int kBucketsPerOctave = 8;
    static constexpr int kOpenFonts = 12;

    struct Laid {
        const TextureCache::Entry* entry = nullptr;
        float scale = 1; // drawn pixels per texture pixel
    };

    // Throws std::runtime_error when a font file can't be read.
    TextTextures(SDL_Renderer* renderer, TextureCache& cache, const FontFiles& fonts, bool drawnSize = false);
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // The texture for a Text item drawn at `pixelsPerUnit` window pixels per reference unit;
    // entry is nullptr for empty text or when rendering failed.
    Laid get(const DrawItem& item, float pixelsPerUnit);

    // The rendered pixel size for a wanted one: the smallest bucket at or above it.
    static int pixelBucket(float pixels);

    // The size (reference units) and wrapping an item is drawn with: its own, or for an item
    // with a minFontSize the largest size down to that at which its widest line fits its box,
    // measured in the font; it wraps only when it does not fit even at the smallest size.
    struct Fit {
        float fontSize;
        bool wrap;
    };
    Fit fit(const DrawItem& item, float pixelsPerUnit);

private:
    struct OpenFont {
        bool bold;
        int pixels;
        TTF_Font* font;
    };
    TTF_Font* font(bool bold, int pixels);

    SDL_Renderer* renderer_;
    TextureCache& cache_;
    std::string regularBytes_, boldBytes_; // fonts read from these for as long as they are open
    bool syntheticBold_ = false;
    bool drawnSize_ = false;
    std::list<OpenFont> fonts_; // most recently used first
    std::unordered_map<std::string, Fit> fits_;
};

} // namespace farm
