// Lays out and renders UTF-8 labels with Noto Sans (and their emoji with Noto Color Emoji) into
// textures, cached by text and size.
#pragma once

#include "platform/backend/sdl/FontLocator.h"
#include "platform/backend/sdl/TextRuns.h"
#include "platform/backend/sdl/TextureCache.h"
#include "platform/render/DrawList.h"

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace farm {

// Labels are rendered white, once per (text, weight, pixel-size bucket, wrap width, alignment),
// and coloured when drawn with the texture's colour and alpha mod, so a label that only changes
// colour or fades re-uses its texture. The emoji of a label ("🌻 🐔", "x3 🌽") come from the
// colour emoji font, scaled to the text's size: such a label is split into runs of text and of
// emoji (TextRuns.h), laid out line by line, and made into two textures of one size, the white
// text and the emoji in their own colours, which the drawer puts one over the other; labels
// without emoji are rendered by SDL_ttf in one go as before. The font size is rounded up to a bucket (steps
// of 2^(1/8)) and the texture drawn scaled down by at most that step, so zooming doesn't re-render every
// label every frame; the wrap width is measured at the bucket size, so line breaks don't jump while the size
// changes. Fonts are read once into memory and opened at each bucket size from there (a few sizes kept open).
// Used by the SdlDrawer. In `drawnSize` mode (the software renderer, which scales on the CPU every draw)
// labels are rendered at exactly the drawn pixel size instead.
class TextTextures {
public:
    static constexpr int kBucketsPerOctave = 8;
    static constexpr int kOpenFonts = 12;

    struct Laid {
        const TextureCache::Entry* entry = nullptr;  // the text, white, to be tinted
        const TextureCache::Entry* colour = nullptr; // the emoji in colour, same size; null without
        float scale = 1;                             // drawn pixels per texture pixel
        int width() const { return entry ? entry->width : colour ? colour->width : 0; }
        int height() const { return entry ? entry->height : colour ? colour->height : 0; }
        bool empty() const { return !entry && !colour; }
    };

    // Throws std::runtime_error when a font file can't be read.
    TextTextures(SDL_Renderer* renderer, TextureCache& cache, const FontFiles& fonts, bool drawnSize = false);
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // The textures for a Text item drawn at `pixelsPerUnit` window pixels per reference unit;
    // empty for empty text or when rendering failed.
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
    // The colour emoji font at its one strike, read when a label first holds an emoji; nullptr
    // when it can't be opened (emoji then draw as the text font's boxes, logged once).
    TTF_Font* emojiFont();
    // The runs of one line at a size; a single text run when the line holds no emoji.
    std::vector<TextRun> runsOf(TTF_Font* text, std::string_view line);
    // The width in pixels of one line drawn at `pixels` with `text` as its text font.
    int lineWidth(TTF_Font* text, int pixels, std::string_view line);
    // Renders a label with emoji into its text and colour layers (both null on failure).
    struct Layers {
        SDL_Surface* text = nullptr;
        SDL_Surface* colour = nullptr;
    };
    Layers renderWithEmoji(const DrawItem& item, TTF_Font* text, int pixels, int wrapWidth);

    SDL_Renderer* renderer_;
    TextureCache& cache_;
    std::string regularBytes_, boldBytes_; // fonts read from these for as long as they are open
    std::string emojiPath_, emojiBytes_;
    TTF_Font* emojiFont_ = nullptr;
    bool emojiFailed_ = false;
    bool syntheticBold_ = false;
    bool drawnSize_ = false;
    std::list<OpenFont> fonts_; // most recently used first
    std::unordered_map<std::string, Fit> fits_;
};

} // namespace farm
