// Text rendering with SDL_ttf: size buckets, wrapping, one white texture per label.
#include "platform/backend/sdl/TextTextures.h"

#include "platform/backend/sdl/AssetFile.h"
#include "platform/backend/sdl/PictureTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>

namespace farm {

namespace {

// A missing and an empty file are both errors here. The bytes are moved out of the optional, since
// returning a part of a local would otherwise copy the whole font.
std::string readFont(const std::string& path) {
    auto bytes = AssetFile::read(path);
    if (!bytes || bytes->empty())
        throw std::runtime_error("can't read the font file " + path + ": " + SDL_GetError());
    return std::move(*bytes);
}

// The result also goes into the cache key of multi-line labels, as a single character. The return
// after the switch covers a value outside the enum.
int wrapAlign(HAlign a) {
    switch (a) {
        case HAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case HAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case HAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

// An ARGB copy of `src` at w x h, filtered linearly; halved step by step first when it shrinks by
// more than half, so a large glyph keeps its detail instead of aliasing. `src` stays.
SDL_Surface* resized(SDL_Surface* src, int w, int h) {
    SDL_Surface* cur = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    // Linear filtering reads only neighbouring pixels, so one big shrink would skip most of the
    // source. From 136 x 128 to 20 x 20 this passes 68 x 64 and 34 x 32, stops because 17 and 16
    // are below 20, and leaves the last stretch to the code below. The max keeps a side that has
    // reached its target from going under it while the other still halves.
    while (cur && (cur->w / 2 >= w || cur->h / 2 >= h) && cur->w > 1 && cur->h > 1) {
        SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(
            0, std::max(w, cur->w / 2), std::max(h, cur->h / 2), 32, SDL_PIXELFORMAT_ARGB8888);
        if (half && SDL_SoftStretchLinear(cur, nullptr, half, nullptr) != 0) {
            SDL_FreeSurface(half);
            half = nullptr;
        }
        // Freed whether or not the step worked. After a failure cur becomes null, which ends the
        // loop and is returned as null.
        SDL_FreeSurface(cur);
        cur = half;
    }
    // Already the right size: the converted copy itself is the result. In every case the caller
    // owns what it gets and must free it.
    if (!cur || (cur->w == w && cur->h == h)) return cur;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out && SDL_SoftStretchLinear(cur, nullptr, out, nullptr) != 0) {
        SDL_FreeSurface(out);
        out = nullptr;
    }
    SDL_FreeSurface(cur);
    return out;
}

// Copies `src` into `dst` at (x, y), pixels and alpha as they are: runs never overlap.
void place(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    // Blending onto a clear surface would multiply the colours by their alpha here, and drawing
    // the texture would do it again, leaving dark edges around the glyphs.
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_Rect at{x, y, src->w, src->h};
    SDL_BlitSurface(src, nullptr, dst, &at);
}

// At least 1 x 1, because a surface without area can't become a texture. The caller frees it; null
// means SDL could not allocate it.
SDL_Surface* clearSurface(int w, int h) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) SDL_FillRect(s, nullptr, 0);
    return s;
}

// The lines of a text: its own line breaks, and with `wrapWidth` > 0 breaks between words so
// that each line fits (a word wider than the line keeps a line of its own).
std::vector<std::string> linesOf(std::string_view text, int wrapWidth,
                                 const std::function<int(std::string_view)>& width) {
    std::vector<std::string> lines;
    // The <= lets the loop run once more at the very end, so an empty text gives one empty line
    // and "a\n" gives two lines. The result therefore has at least one line, which renderWithEmoji
    // relies on for its height.
    for (std::size_t from = 0; from <= text.size();) {
        std::size_t to = text.find('\n', from);
        if (to == std::string_view::npos) to = text.size();
        std::string_view paragraph = text.substr(from, to - from);
        from = to + 1;
        if (wrapWidth <= 0 || width(paragraph) <= wrapWidth) {
            lines.emplace_back(paragraph);
            continue;
        }
        std::string line;
        for (std::size_t w = 0; w < paragraph.size();) {
            std::size_t end = paragraph.find(' ', w);
            // A word keeps the space after it, so joining words needs no separator and runs of
            // spaces inside a line survive.
            end = end == std::string_view::npos ? paragraph.size() : end + 1;
            std::string_view word = paragraph.substr(w, end - w);
            w = end;
            std::string wider = line + std::string(word);
            std::string_view trimmed(wider);
            while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
            // Measured without trailing spaces, so a space hanging over the edge forces no break.
            // With room for five equal letters, "aa bb cc" grows to "aa bb", then "cc" would make
            // eight and starts a new line. An empty line takes its word however wide it is, which
            // keeps an overlong word from producing blank lines.
            if (!line.empty() && width(trimmed) > wrapWidth) {
                while (!line.empty() && line.back() == ' ') line.pop_back();
                lines.push_back(std::move(line));
                line = std::string(word);
            } else {
                line = std::move(wider);
            }
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

// The font files are read before TTF_Init, so a read that throws leaves no TTF_Init without its
// TTF_Quit. When bold and regular are the same file, boldBytes_ stays empty and font() uses the
// regular bytes for both.
TextTextures::TextTextures(SDL_Renderer* renderer, TextureCache& cache, const FontFiles& fonts,
                           bool drawnSize)
    : renderer_(renderer), cache_(cache), regularBytes_(readFont(fonts.regular)),
      boldBytes_(fonts.bold == fonts.regular ? std::string() : readFont(fonts.bold)), emojiPath_(fonts.emoji),
      syntheticBold_(fonts.syntheticBold), drawnSize_(drawnSize) {
    TTF_Init(); // counted: paired with the TTF_Quit in the destructor
}

TextTextures::~TextTextures() {
    // Fonts are closed before TTF_Quit, and while the byte strings they read from still exist:
    // members are destroyed only after this body.
    for (auto& f : fonts_) TTF_CloseFont(f.font);
    if (emojiFont_) TTF_CloseFont(emojiFont_);
    TTF_Quit();
}

// Opened on first need, so labels without emoji never load the file. A failure, or an empty path,
// is remembered in emojiFailed_, so it is logged once and not tried for each label.
TTF_Font* TextTextures::emojiFont() {
    if (emojiFont_ || emojiFailed_) return emojiFont_;
    if (auto bytes = emojiPath_.empty() ? std::nullopt : AssetFile::read(emojiPath_)) {
        // SDL_RWFromConstMem does not copy, so the bytes are kept in a member for as long as the
        // font is open.
        emojiBytes_ = std::move(*bytes);
        emojiFont_ = TTF_OpenFontRW(SDL_RWFromConstMem(emojiBytes_.data(), int(emojiBytes_.size())), 1,
                                    PictureTextures::kEmojiStrike);
    }
    if (!emojiFont_) {
        emojiFailed_ = true;
        SDL_Log("can't open the emoji font \"%s\" for labels: %s", emojiPath_.c_str(), SDL_GetError());
    }
    return emojiFont_;
}

// Falls back to a single text run when the line can't hold emoji or a font is missing. An emoji
// run therefore only exists when emojiFont_ is open, which lets lineWidth use that member
// directly.
std::vector<TextRun> TextTextures::runsOf(TTF_Font* text, std::string_view line) {
    TTF_Font* emoji = mayHoldEmoji(line) ? emojiFont() : nullptr;
    if (!emoji || !text) return {TextRun{std::string(line), false}};
    return splitEmojiRuns(
        line, [text](char32_t c) { return TTF_GlyphIsProvided32(text, Uint32(c)) != 0; },
        [emoji](char32_t c) { return TTF_GlyphIsProvided32(emoji, Uint32(c)) != 0; });
}

int TextTextures::lineWidth(TTF_Font* text, int pixels, std::string_view line) {
    if (!text || line.empty()) return 0;
    int total = 0;
    for (const TextRun& run : runsOf(text, line)) {
        int w = 0;
        if (run.emoji) {
            // The emoji font is open at one size only, so its width is measured there and scaled
            // by pixels / kEmojiStrike. A run that can't be measured adds nothing.
            if (TTF_SizeUTF8(emojiFont_, run.text.c_str(), &w, nullptr) == 0)
                total += int(std::lround(float(w) * float(pixels) / float(PictureTextures::kEmojiStrike)));
        } else if (TTF_SizeUTF8(text, run.text.c_str(), &w, nullptr) == 0) {
            total += w;
        }
    }
    return total;
}

// Draws a label into two layers of equal size, white text in one and colour glyphs in the other,
// so tinting the text can't touch the emoji. Measuring comes first, since the surfaces need the
// widest line before anything is placed. The caller frees both layers; they are both null on
// failure.
TextTextures::Layers TextTextures::renderWithEmoji(const DrawItem& item, TTF_Font* text, int pixels,
                                                   int wrapWidth) {
    Layers out;
    TTF_Font* emoji = emojiFont();
    if (!emoji) return out;
    // Emoji are as tall as the text is large: the strike's em becomes the text's em. They sit on
    // the text's baseline; a line is as tall as the taller of the two.
    const float scale = float(pixels) / float(PictureTextures::kEmojiStrike);
    const int emojiAscent = int(std::lround(float(TTF_FontAscent(emoji)) * scale));
    const int emojiHeight = int(std::lround(float(TTF_FontHeight(emoji)) * scale));
    const int textAscent = TTF_FontAscent(text);
    // With a text ascent of 20 and height of 26, and an emoji ascent of 24 and height of 28, lift
    // is 4. Text starts at 4 and emoji at 4 + 20 - 24 = 0, so both baselines lie at 24, and the
    // line is max(30, 28) = 30 tall.
    const int lift = std::max(0, emojiAscent - textAscent); // room above the text for tall emoji
    const int lineHeight =
        std::max(lift + TTF_FontHeight(text), lift + textAscent - emojiAscent + emojiHeight);
    // The font's own line spacing may be too small for the emoji; the larger of the two keeps
    // lines from overlapping.
    const int lineSkip = std::max(TTF_FontLineSkip(text), lineHeight);

    const auto lines =
        linesOf(item.text, wrapWidth, [&](std::string_view l) { return lineWidth(text, pixels, l); });
    std::vector<int> widths;
    int width = 1;
    for (const auto& l : lines) {
        widths.push_back(lineWidth(text, pixels, l));
        width = std::max(width, widths.back());
    }
    // The last line needs no gap below it: three lines with a skip of 32 and a height of 30 take 2
    // * 32 + 30 = 94.
    const int height = lineSkip * int(lines.size() - 1) + lineHeight;
    out.text = clearSurface(width, height);
    out.colour = clearSurface(width, height);
    if (!out.text || !out.colour) {
        // One of the two may exist; SDL_FreeSurface ignores null, so both can be passed.
        SDL_FreeSurface(out.text);
        SDL_FreeSurface(out.colour);
        return {};
    }
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t k = 0; k < lines.size(); ++k) {
        int x = item.halign == HAlign::Left     ? 0
                : item.halign == HAlign::Center ? (width - widths[k]) / 2
                                                : width - widths[k];
        const int top = lineSkip * int(k);
        for (const TextRun& run : runsOf(text, lines[k])) {
            if (run.emoji) {
                SDL_Surface* glyphs = TTF_RenderUTF8_Blended(emoji, run.text.c_str(), white);
                if (!glyphs) continue;
                // The width follows the same scale as the height, so glyphs keep their
                // proportions.
                const int w = std::max(1, int(std::lround(float(glyphs->w) * scale)));
                if (SDL_Surface* sized = resized(glyphs, w, std::max(1, emojiHeight))) {
                    place(sized, out.colour, x, top + lift + textAscent - emojiAscent);
                    SDL_FreeSurface(sized);
                }
                // Moves on even when resizing failed, so the runs after it keep their places.
                x += w;
                SDL_FreeSurface(glyphs);
            } else if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(text, run.text.c_str(), white)) {
                place(glyphs, out.text, x, top + lift);
                int advance = 0;
                // Advances by the measured width, as lineWidth does, and not by the surface's
                // width, so the runs add up to the width used for alignment.
                TTF_SizeUTF8(text, run.text.c_str(), &advance, nullptr);
                x += advance;
                SDL_FreeSurface(glyphs);
            }
        }
    }
    return out;
}

int TextTextures::pixelBucket(float pixels) {
    if (!(pixels > 1)) return 1;
    const float step = std::ceil(std::log2(pixels) * kBucketsPerOctave - 1e-3f);
    return std::max(1, int(std::ceil(std::exp2(step / kBucketsPerOctave) - 1e-3f)));
}

// Keeps open fonts in order of last use: a hit moves to the front, and a new one pushes out the
// last when there are more than kOpenFonts. A returned pointer is thus good only until later calls
// for other sizes close it, so don't store it. Null means the font could not be opened.
TTF_Font* TextTextures::font(bool bold, int pixels) {
    for (auto it = fonts_.begin(); it != fonts_.end(); ++it)
        if (it->bold == bold && it->pixels == pixels) {
            fonts_.splice(fonts_.begin(), fonts_, it);
            return fonts_.front().font;
        }
    const std::string& bytes = bold && !boldBytes_.empty() ? boldBytes_ : regularBytes_;
    // The 1 hands the stream to SDL_ttf, which closes it with the font; the bytes behind it stay
    // ours.
    TTF_Font* f = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, pixels);
    if (!f) {
        SDL_Log("can't open a font at %d px: %s", pixels, SDL_GetError());
        return nullptr;
    }
    if (bold && (syntheticBold_ || boldBytes_.empty())) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    fonts_.push_front({bold, pixels, f});
    if (int(fonts_.size()) > kOpenFonts) {
        TTF_CloseFont(fonts_.back().font);
        fonts_.pop_back();
    }
    return f;
}

// Finds the size at which a label's widest line fits its rectangle, between minFontSize and
// fontSize. Wrapping is the last resort: it stays on for a shrunk label only if the text is too
// wide even at the smallest size.
TextTextures::Fit TextTextures::fit(const DrawItem& item, float pixelsPerUnit) {
    Fit own{item.fontSize, item.wrap};
    // Nothing to fit: no minimum, no room to shrink, no width to fit into, or no text. The negated
    // comparisons also catch NaN. These cases return before a key is built.
    if (!(item.minFontSize > 0) || item.minFontSize >= item.fontSize || !(item.rect.w > 0) ||
        !(pixelsPerUnit > 0) || item.text.empty())
        return own;
    std::string key = item.bold ? "b" : "r";
    for (float v : {item.fontSize, item.minFontSize, item.rect.w, pixelsPerUnit})
        key.append(":").append(std::to_string(v));
    key.append(":").append(item.text);
    if (auto it = fits_.find(key); it != fits_.end()) return it->second;

    // The widest line at a size, in reference units.
    auto widthAt = [&](float size) {
        const int pixels = std::max(1, int(std::lround(size * pixelsPerUnit)));
        TTF_Font* f = font(item.bold, pixels);
        if (!f) return 0.f;
        int widest = 0;
        for (std::size_t from = 0; from <= item.text.size();) {
            std::size_t to = item.text.find('\n', from);
            if (to == std::string::npos) to = item.text.size();
            widest =
                std::max(widest, lineWidth(f, pixels, std::string_view(item.text).substr(from, to - from)));
            from = to + 1;
        }
        // The font opens only at whole pixels, so the width is corrected for the rounding. At one
        // pixel per unit, size 12.4 is measured at 12, and a width of 60 becomes 60 * 12.4 / 12 =
        // 62.
        return float(widest) / pixelsPerUnit * (size * pixelsPerUnit / float(pixels));
    };
    Fit result = own;
    float width = widthAt(item.fontSize);
    if (width > item.rect.w) {
        // Glyphs do not scale exactly with the size: from the proportional guess, step down.
        float size = std::max(item.minFontSize, item.fontSize * item.rect.w / width);
        while ((width = widthAt(size)) > item.rect.w && size > item.minFontSize)
            size = std::max(item.minFontSize, size - 1 / pixelsPerUnit);
        result = {size, item.wrap && width > item.rect.w};
    }
    // A changing text or zoom adds a new key each time, so the map is emptied once it passes 4096
    // entries. That costs only measuring again.
    if (fits_.size() > 4096) fits_.clear();
    fits_.emplace(std::move(key), result);
    return result;
}

// Fits the label, picks a pixel size, then looks for its textures in the cache and renders them
// only when they are missing. An empty label, or one at half a pixel or less, returns with no
// entry. Failures are cached as entries with a null texture, so a label that can't be rendered
// isn't tried again while its entry lasts.
TextTextures::Laid TextTextures::get(const DrawItem& original, float pixelsPerUnit) {
    Laid laid;
    // Copied only when fitting changes it: most labels are drawn as they are.
    const Fit fitted = fit(original, pixelsPerUnit);
    DrawItem changed;
    if (fitted.fontSize != original.fontSize || fitted.wrap != original.wrap) {
        changed = original;
        changed.fontSize = fitted.fontSize;
        changed.wrap = fitted.wrap;
    }
    const DrawItem& item = changed.text.empty() ? original : changed;
    const float wanted = item.fontSize * pixelsPerUnit;
    if (item.text.empty() || !(wanted > 0.5f)) return laid;
    // With drawnSize_ the texture is made at the rounded size and drawn unscaled. Otherwise 28
    // wanted pixels in a bucket of 32 give a scale of 28 / 32 = 0.875.
    const int pixels = drawnSize_ ? std::max(1, int(std::lround(wanted))) : pixelBucket(wanted);
    laid.scale = drawnSize_ ? 1.f : wanted / float(pixels);

    // Measured at the bucket size, so the breaks are the same for every zoom inside a bucket.
    const int wrapWidth =
        item.wrap ? std::max(1, int(std::floor(item.rect.w * float(pixels) / item.fontSize))) : 0;
    const bool multiline = item.wrap || item.text.find('\n') != std::string::npos;
    // The key holds what changes the pixels: weight, size, wrap width, and alignment only where
    // several lines make it matter. Bold "Hi" at 24 px without wrapping is "text:b24:0:Hi". The
    // text goes last, so colons in it can't be confused with the separators.
    std::string key = "text:";
    key += item.bold ? 'b' : 'r';
    key += std::to_string(pixels) + ":" + std::to_string(wrapWidth);
    if (multiline) key += char('0' + wrapAlign(item.halign));
    key += ":" + item.text;

    // A label that may hold emoji keeps a second entry: its colour layer, or an empty one that
    // says it has none after all ("…", "₫").
    const bool mayEmoji = mayHoldEmoji(item.text) && emojiFont();
    std::string colourKey;
    if (mayEmoji) colourKey.append("emoji").append(key);
    if (const auto* e = cache_.find(key)) {
        const auto* c = mayEmoji ? cache_.find(colourKey) : nullptr;
        // Both entries are needed for a label that may hold emoji. If only the colour entry was
        // pushed out, the label is rendered again, or its emoji would vanish.
        if (!mayEmoji || c) {
            laid.entry = e->texture ? e : nullptr;
            laid.colour = c && c->texture ? c : nullptr;
            return laid;
        }
    }
    // Fetched after fit, which opens other sizes while measuring and may have closed this one.
    TTF_Font* f = font(item.bold, pixels);
    bool hasEmoji = false;
    if (f && mayEmoji) {
        // Looks at the real runs, because mayHoldEmoji only goes by byte values. Labels with no
        // emoji run take the plain path below, which needs one texture.
        for (std::size_t from = 0; from <= item.text.size() && !hasEmoji;) {
            std::size_t to = item.text.find('\n', from);
            if (to == std::string::npos) to = item.text.size();
            for (const TextRun& run : runsOf(f, std::string_view(item.text).substr(from, to - from)))
                hasEmoji = hasEmoji || run.emoji;
            from = to + 1;
        }
    }
    if (hasEmoji) {
        const Layers layers = renderWithEmoji(item, f, pixels, wrapWidth);
        if (!layers.text) SDL_Log("can't render the text \"%s\": %s", item.text.c_str(), SDL_GetError());
        auto texture = [this](SDL_Surface* surface) -> SDL_Texture* {
            if (!surface) return nullptr;
            SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
            if (t) {
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            }
            return t;
        };
        const int w = layers.text ? layers.text->w : 0, h = layers.text ? layers.text->h : 0;
        cache_.insert(key, texture(layers.text), w, h);
        cache_.insert(colourKey, texture(layers.colour), w, h);
        // The textures have their own copy of the pixels, so the surfaces can go.
        SDL_FreeSurface(layers.text);
        SDL_FreeSurface(layers.colour);
        // Found again: the second insert may have pushed the first out of a small cache.
        const auto* e = cache_.find(key);
        const auto* c = cache_.find(colourKey);
        laid.entry = e && e->texture ? e : nullptr;
        laid.colour = c && c->texture ? c : nullptr;
        return laid;
    }
    // The empty marker tells the next lookup that there is no colour layer. It goes in before the
    // label, so no other insert follows the one whose reference is returned.
    if (mayEmoji) cache_.insert(colourKey, nullptr, 0, 0);
    SDL_Surface* surface = nullptr;
    if (f) {
        const SDL_Color white{255, 255, 255, 255};
        if (multiline) {
            // Set each time, because the font is shared and keeps the alignment of the last label
            // drawn with it. A wrap width of 0 makes SDL_ttf break at line feeds only.
            TTF_SetFontWrappedAlign(f, wrapAlign(item.halign));
            surface = TTF_RenderUTF8_Blended_Wrapped(f, item.text.c_str(), white, Uint32(wrapWidth));
        } else {
            surface = TTF_RenderUTF8_Blended(f, item.text.c_str(), white);
        }
        if (!surface) SDL_Log("can't render the text \"%s\": %s", item.text.c_str(), SDL_GetError());
    }
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    if (surface) {
        w = surface->w;
        h = surface->h;
        texture = SDL_CreateTextureFromSurface(renderer_, surface);
        if (texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        }
        SDL_FreeSurface(surface);
    }
    // Also inserted when the texture is null, which is how a failure is remembered.
    const auto& e = cache_.insert(key, texture, w, h);
    laid.entry = e.texture ? &e : nullptr;
    return laid;
}

} // namespace farm
