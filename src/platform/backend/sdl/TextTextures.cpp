// Text rendering with SDL_ttf: size buckets, wrapping, one white texture per label.
#include "platform/backend/sdl/TextTextures.h"

#include "platform/backend/sdl/AssetFile.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace farm {

namespace {

std::string readFont(const std::string& path) {
    auto bytes = AssetFile::read(path);
    if (!bytes || bytes->empty())
        throw std::runtime_error("can't read the font file " + path + ": " + SDL_GetError());
    return std::move(*bytes);
}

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

} // namespace

TextTextures::TextTextures(SDL_Renderer* renderer, TextureCache& cache, const FontFiles& fonts,
                           bool drawnSize)
    : renderer_(renderer), cache_(cache), regularBytes_(readFont(fonts.regular)),
      boldBytes_(fonts.bold == fonts.regular ? std::string() : readFont(fonts.bold)),
      syntheticBold_(fonts.syntheticBold), drawnSize_(drawnSize) {
    TTF_Init(); // counted: paired with the TTF_Quit in the destructor
}

TextTextures::~TextTextures() {
    for (auto& f : fonts_) TTF_CloseFont(f.font);
    TTF_Quit();
}

int TextTextures::pixelBucket(float pixels) {
    if (!(pixels > 1)) return 1;
    const float step = std::ceil(std::log2(pixels) * kBucketsPerOctave - 1e-3f);
    return std::max(1, int(std::ceil(std::exp2(step / kBucketsPerOctave) - 1e-3f)));
}

TTF_Font* TextTextures::font(bool bold, int pixels) {
    for (auto it = fonts_.begin(); it != fonts_.end(); ++it)
        if (it->bold == bold && it->pixels == pixels) {
            fonts_.splice(fonts_.begin(), fonts_, it);
            return fonts_.front().font;
        }
    const std::string& bytes = bold && !boldBytes_.empty() ? boldBytes_ : regularBytes_;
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

TextTextures::Fit TextTextures::fit(const DrawItem& item, float pixelsPerUnit) {
    Fit own{item.fontSize, item.wrap};
    if (!(item.minFontSize > 0) || item.minFontSize >= item.fontSize || !(item.rect.w > 0) ||
        !(pixelsPerUnit > 0) || item.text.empty())
        return own;
    std::string key = item.bold ? "b" : "r";
    for (float v : {item.fontSize, item.minFontSize, item.rect.w, pixelsPerUnit})
        key += ":" + std::to_string(v);
    key += ":" + item.text;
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
            int w = 0;
            if (to > from && TTF_SizeUTF8(f, item.text.substr(from, to - from).c_str(), &w, nullptr) == 0)
                widest = std::max(widest, w);
            from = to + 1;
        }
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
    if (fits_.size() > 4096) fits_.clear();
    fits_.emplace(std::move(key), result);
    return result;
}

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
    const int pixels = drawnSize_ ? std::max(1, int(std::lround(wanted))) : pixelBucket(wanted);
    laid.scale = drawnSize_ ? 1.f : wanted / float(pixels);

    // Measured at the bucket size, so the breaks are the same for every zoom inside a bucket.
    const int wrapWidth =
        item.wrap ? std::max(1, int(std::floor(item.rect.w * float(pixels) / item.fontSize))) : 0;
    const bool multiline = item.wrap || item.text.find('\n') != std::string::npos;
    std::string key = "text:";
    key += item.bold ? 'b' : 'r';
    key += std::to_string(pixels) + ":" + std::to_string(wrapWidth);
    if (multiline) key += char('0' + wrapAlign(item.halign));
    key += ":" + item.text;

    if (const auto* e = cache_.find(key)) {
        laid.entry = e->texture ? e : nullptr;
        return laid;
    }
    TTF_Font* f = font(item.bold, pixels);
    SDL_Surface* surface = nullptr;
    if (f) {
        const SDL_Color white{255, 255, 255, 255};
        if (multiline) {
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
    const auto& e = cache_.insert(key, texture, w, h);
    laid.entry = e.texture ? &e : nullptr;
    return laid;
}

} // namespace farm
