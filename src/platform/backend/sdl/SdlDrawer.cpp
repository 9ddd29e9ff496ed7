// Draw-list rendering: reference units to letterbox pixels, then one SDL call or two per item.
#include "platform/backend/sdl/SdlDrawer.h"

#include "platform/render/PictureLibrary.h"
#include "platform/render/Viewport.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace farm {

namespace {

Uint8 channel(float v) {
    return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

SDL_Color toSdl(const Color& c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

void tintTexture(SDL_Texture* t, const Color& c) {
    SDL_Color s = toSdl(c);
    SDL_SetTextureColorMod(t, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(t, s.a);
}

SDL_RendererFlip flipOf(const DrawItem& item) {
    int f = SDL_FLIP_NONE;
    if (item.flipX) f |= SDL_FLIP_HORIZONTAL;
    if (item.flipY) f |= SDL_FLIP_VERTICAL;
    return SDL_RendererFlip(f);
}

} // namespace

SDL_FRect SdlDrawer::Mapping::toPixels(const RectF& r) const {
    return {left + r.x * scale, top + (kReferenceHeight - r.y - r.h) * scale, r.w * scale, r.h * scale};
}

static bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, std::string artDirectory, const FontFiles& fonts,
                     std::size_t cacheBytes)
    : SdlDrawer(renderer, std::move(artDirectory), fonts, cacheBytes, isSoftware(renderer)) {}

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, std::string artDirectory, const FontFiles& fonts,
                     std::size_t cacheBytes, bool drawnSize)
    : renderer_(renderer), cache_(cacheBytes),
      pictures_(renderer, cache_, std::move(artDirectory), fonts.emoji, drawnSize),
      texts_(renderer, cache_, fonts, drawnSize) {
    pictures_.beforeRasterising = [this] { startTheRest(); };
}

void SdlDrawer::startTheRest() {
    // A frame with pictures never drawn before (the farm's first): all of them are rasterised
    // on the workers at once, and each draw waits only for its own.
    if (aheadStarted_ || !drawing_) return;
    aheadStarted_ = true;
    auto ask = [this](const DrawItem& item) {
        if (item.kind != DrawItem::Kind::Picture || item.picture.empty() || item.tint.a <= 0) return;
        const SDL_FRect dst = map_.toPixels(item.rect);
        if (dst.w > 0 && dst.h > 0) pictures_.prepare(item.picture, dst.w, dst.h, item.flipX, item.flipY);
    };
    for (std::size_t i = next_; i < drawing_->items.size(); ++i) {
        const DrawItem& item = drawing_->items[i];
        if (item.kind == DrawItem::Kind::Layer && item.layer) {
            for (const DrawItem& p : item.layer->items) ask(p);
        } else {
            ask(item);
        }
    }
}

SdlDrawer::~SdlDrawer() {
    dropStillImage();
}

void SdlDrawer::forgetTextures() {
    cache_.clear();
    dropStillImage();
}

void SdlDrawer::cacheStillLayers(bool on) {
    cacheStill_ = on;
    if (!on) dropStillImage();
}

void SdlDrawer::dropStillImage() {
    if (still_) SDL_DestroyTexture(still_);
    still_ = nullptr;
    stillW_ = stillH_ = 0;
    stillValid_ = false;
    stillVersions_.clear();
    stillKeys_.clear();
}

void SdlDrawer::draw(const DrawList& list, int outputWidth, int outputHeight) {
    const RectF vp = Viewport::fit(float(outputWidth), float(outputHeight))
                         .pixels(float(outputWidth), float(outputHeight));
    // Whole pixels for the bars, so the letterbox edge is sharp and the clip matches it exactly.
    const int left = int(std::lround(vp.x));
    const int right = int(std::lround(vp.x + vp.w));
    const int top = int(std::lround(float(outputHeight) - vp.y - vp.h));
    const int bottom = int(std::lround(float(outputHeight) - vp.y));
    map_ = {float(left), float(top), float(right - left) / kReferenceWidth};
    viewport_[0] = left;
    viewport_[1] = top;
    viewport_[2] = right - left;
    viewport_[3] = bottom - top;

    outputW_ = outputWidth;
    outputH_ = outputHeight;
    cache_.nextFrame();
    pictures_.collect();

    std::size_t first = 0;
    while (first < list.items.size() && list.items[first].kind == DrawItem::Kind::Layer) ++first;
    if (first > 0 && cacheStill_ && outputWidth > 0 && outputHeight > 0 &&
        SDL_RenderTargetSupported(renderer_)) {
        // The kept image covers the whole output: nothing to clear under it.
        drawStill(list, first);
    } else {
        first = 0;
        clearOutput(list.clearColor);
    }
    drawing_ = &list;
    aheadStarted_ = false;
    for (std::size_t i = first; i < list.items.size(); ++i) {
        next_ = i + 1;
        drawItem(list.items[i]);
    }
    drawing_ = nullptr;
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_[0] = clip_[1] = clip_[2] = clip_[3] = -1;
    drawBars(list);
    // Made ready for a later frame (on a worker thread where that is how pictures are made).
    for (const auto* ahead : {&list.warm, &list.nearby})
        for (const DrawItem& item : *ahead) {
            const SDL_FRect size = map_.toPixels(item.rect);
            if (!(size.w > 0) || !(size.h > 0)) continue;
            if (item.kind == DrawItem::Kind::Text)
                texts_.get(item, map_.scale); // laid out here: the fonts belong to this thread
            else if (item.kind == DrawItem::Kind::Picture && !item.picture.empty())
                pictures_.prepare(item.picture, size.w, size.h, item.flipX, item.flipY);
        }
    cache_.letGoIdle(kIdleFrames, std::min(kKeepBytes, cache_.budget() / 2));
}

void SdlDrawer::drawItem(const DrawItem& item) {
    if (item.kind == DrawItem::Kind::Layer) {
        if (item.layer) drawLayer(*item.layer);
        return;
    }
    const SDL_FRect dst = map_.toPixels(item.rect);
    if (!(dst.w > 0) || !(dst.h > 0) || item.tint.a <= 0) return;
    setClip(item);
    if (clip_[2] <= 0 || clip_[3] <= 0) return;
    switch (item.kind) {
        case DrawItem::Kind::Picture:
            drawPicture(item, dst);
            break;
        case DrawItem::Kind::Text:
            drawText(item, dst);
            break;
        case DrawItem::Kind::Solid:
            drawSolid(item, dst);
            break;
        case DrawItem::Kind::Layer:
            break;
    }
}

void SdlDrawer::drawLayer(const DrawLayer& layer) {
    // Every missing picture of the layer is started on the workers first, so a cold ground is
    // rasterised in parallel rather than one tile after another.
    for (const DrawItem& item : layer.items) {
        if (item.kind != DrawItem::Kind::Picture) continue;
        const SDL_FRect dst = map_.toPixels(item.rect);
        if (dst.w > 0 && dst.h > 0) pictures_.prepare(item.picture, dst.w, dst.h, item.flipX, item.flipY);
    }
    for (const DrawItem& item : layer.items) drawItem(item);
}

void SdlDrawer::drawStill(const DrawList& list, std::size_t count) {
    // The image is the whole output, bars and letterbox included, and its layers are drawn into
    // it exactly as onto the output (same mapping, same clip), so both give the same pixels.
    const int w = outputW_, h = outputH_;
    const SDL_Color c = toSdl(list.clearColor);
    const std::uint32_t clear = (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
    bool same = stillValid_ && still_ && stillW_ == w && stillH_ == h && stillClear_ == clear &&
                stillVersions_.size() == count;
    for (std::size_t i = 0; same && i < count; ++i) {
        const DrawItem& item = list.items[i];
        same = item.layer && item.layer->version == stillVersions_[i];
    }
    if (same) {
        // The pictures it was drawn from stay in use while it is shown.
        for (const std::string& key : stillKeys_) cache_.find(key);
        SDL_RenderCopy(renderer_, still_, nullptr, nullptr);
        return;
    }
    if (!still_ || stillW_ != w || stillH_ != h) {
        dropStillImage();
        still_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!still_) {
            // No image: the layers are drawn as they are, as without the cache.
            for (std::size_t i = 0; i < count; ++i) drawItem(list.items[i]);
            return;
        }
        SDL_SetTextureBlendMode(still_, SDL_BLENDMODE_NONE);
        stillW_ = w;
        stillH_ = h;
    }
    ++stillRedraws_;
    SDL_SetRenderTarget(renderer_, still_);
    clearOutput(list.clearColor);
    const std::size_t standIns = pictures_.standInsDrawn();
    for (std::size_t i = 0; i < count; ++i) {
        const DrawItem& item = list.items[i];
        if (!item.layer) continue;
        for (const DrawItem& p : item.layer->items) {
            if (p.kind != DrawItem::Kind::Picture) continue;
            const SDL_FRect dst = map_.toPixels(p.rect);
            if (dst.w > 0 && dst.h > 0) pictures_.prepare(p.picture, dst.w, dst.h, p.flipX, p.flipY);
        }
    }
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < count; ++i) {
        const DrawItem& item = list.items[i];
        if (!item.layer) continue;
        for (const DrawItem& p : item.layer->items) {
            drawItem(p);
            const std::string& key = pictures_.lastKey();
            if (!key.empty() && (keys.empty() || keys.back() != key) &&
                std::find(keys.begin(), keys.end(), key) == keys.end())
                keys.push_back(key);
        }
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_[0] = clip_[1] = clip_[2] = clip_[3] = -1;
    stillKeys_ = std::move(keys);
    stillVersions_.clear();
    for (std::size_t i = 0; i < count; ++i)
        stillVersions_.push_back(list.items[i].layer ? list.items[i].layer->version : 0);
    stillClear_ = clear;
    // Drawn with a stand-in of another size somewhere: made again once the right size is there.
    stillValid_ = pictures_.standInsDrawn() == standIns;
    SDL_RenderCopy(renderer_, still_, nullptr, nullptr);
}

void SdlDrawer::clearOutput(const Color& clearColour) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_[0] = clip_[1] = clip_[2] = clip_[3] = -1;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Color clear = toSdl(clearColour);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    const SDL_Rect letterbox{viewport_[0], viewport_[1], viewport_[2], viewport_[3]};
    SDL_RenderFillRect(renderer_, &letterbox);
}

void SdlDrawer::drawBars(const DrawList& list) {
    if (list.barsPicture.empty()) return;
    const int w = outputW_, h = outputH_;
    const int left = viewport_[0], top = viewport_[1];
    const int right = viewport_[0] + viewport_[2], bottom = viewport_[1] + viewport_[3];
    std::vector<SDL_Rect> bars;
    if (left > 0) bars.push_back({0, 0, left, h});
    if (right < w) bars.push_back({right, 0, w - right, h});
    if (top > 0) bars.push_back({0, 0, w, top});
    if (bottom < h) bars.push_back({0, bottom, w, h - bottom});
    const Vec2 native = PictureLibrary::instance().nativeSize(list.barsPicture);
    const float aspect = native.x > 0 && native.y > 0 ? native.x / native.y : 1.f;
    for (const SDL_Rect& bar : bars) {
        // The picture at the size that covers the bar with its own shape, cut to the bar's middle.
        const float scale = std::max(float(bar.w) / aspect, float(bar.h));
        const TextureCache::Entry* tex = pictures_.get(list.barsPicture, scale * aspect, scale);
        if (!tex || !tex->texture || tex->width <= 0 || tex->height <= 0) continue;
        tintTexture(tex->texture, list.barsTint);
        const float k = float(tex->height) / scale; // texture pixels per output pixel
        const int sw = std::min(tex->width, int(std::lround(float(bar.w) * k)));
        const int sh = std::min(tex->height, int(std::lround(float(bar.h) * k)));
        const SDL_Rect src{(tex->width - sw) / 2, (tex->height - sh) / 2, sw, sh};
        SDL_RenderCopy(renderer_, tex->texture, &src, &bar);
    }
}

void SdlDrawer::setClip(const DrawItem& item) {
    int x0 = viewport_[0], y0 = viewport_[1];
    int x1 = viewport_[0] + viewport_[2], y1 = viewport_[1] + viewport_[3];
    if (item.clip) {
        const SDL_FRect c = map_.toPixels(item.clipRect);
        x0 = std::max(x0, int(std::lround(c.x)));
        y0 = std::max(y0, int(std::lround(c.y)));
        x1 = std::min(x1, int(std::lround(c.x + c.w)));
        y1 = std::min(y1, int(std::lround(c.y + c.h)));
    }
    const int want[4] = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (std::equal(want, want + 4, clip_)) return;
    std::copy(want, want + 4, clip_);
    // Changing the clip ends SDL's batch, so it is only set when it changes.
    if (want[2] > 0 && want[3] > 0) {
        const SDL_Rect r{want[0], want[1], want[2], want[3]};
        SDL_RenderSetClipRect(renderer_, &r);
    }
}

void SdlDrawer::drawPicture(const DrawItem& item, const SDL_FRect& dst) {
    const bool baked = pictures_.drawnSize(); // texture made at the drawn size, mirrored already
    const TextureCache::Entry* tex = pictures_.get(item.picture, dst.w, dst.h, item.flipX, item.flipY);
    if (!tex) return;
    const float amount = std::clamp(item.fillAmount, 0.f, 1.f);
    if (item.fill != FillKind::None && amount <= 0) return;
    tintTexture(tex->texture, item.tint);
    if (item.fill == FillKind::Radial && amount < 1) {
        drawRadial(item, *tex, dst, baked);
        return;
    }

    // The part kept, as fractions of the drawn rect (u left to right, v top to bottom).
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (item.fill == FillKind::Horizontal) {
        if (item.fillFromEnd)
            u0 = 1 - amount;
        else
            u1 = amount;
    } else if (item.fill == FillKind::Vertical) {
        // Reference y is up: "from the start" keeps the bottom.
        if (item.fillFromEnd)
            v1 = amount;
        else
            v0 = 1 - amount;
    }
    if (baked) {
        // Whole pixels throughout, so the software renderer copies without scaling.
        const int x = int(std::lround(dst.x)), y = int(std::lround(dst.y));
        const int sx0 = int(std::lround(u0 * float(tex->width))),
                  sx1 = int(std::lround(u1 * float(tex->width)));
        const int sy0 = int(std::lround(v0 * float(tex->height))),
                  sy1 = int(std::lround(v1 * float(tex->height)));
        if (sx1 <= sx0 || sy1 <= sy0) return;
        const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
        const SDL_Rect to{x + sx0, y + sy0, sx1 - sx0, sy1 - sy0};
        SDL_RenderCopy(renderer_, tex->texture, &src, &to);
        return;
    }
    const SDL_FRect part{dst.x + u0 * dst.w, dst.y + v0 * dst.h, (u1 - u0) * dst.w, (v1 - v0) * dst.h};
    // Mirroring happens after the source is cut, so the kept part is cut from the mirrored side.
    const float su0 = item.flipX ? 1 - u1 : u0, su1 = item.flipX ? 1 - u0 : u1;
    const float sv0 = item.flipY ? 1 - v1 : v0, sv1 = item.flipY ? 1 - v0 : v1;
    const int sx0 = int(std::lround(su0 * float(tex->width))),
              sx1 = int(std::lround(su1 * float(tex->width)));
    const int sy0 = int(std::lround(sv0 * float(tex->height))),
              sy1 = int(std::lround(sv1 * float(tex->height)));
    if (sx1 <= sx0 || sy1 <= sy0) return;
    const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
    const SDL_RendererFlip flip = flipOf(item);
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(renderer_, tex->texture, &src, &part);
    else
        SDL_RenderCopyExF(renderer_, tex->texture, &src, &part, 0, nullptr, flip);
}

void SdlDrawer::drawRadial(const DrawItem& item, const TextureCache::Entry& tex, const SDL_FRect& dst,
                           bool baked) {
    // A fan from the centre to points on the rect's edge, with a point at every corner the sweep
    // passes so each triangle's outer side runs along one edge. Angles are clockwise from 12
    // o'clock on screen; from the end, the sweep is the last `amount` of the turn.
    constexpr float kTurn = 6.28318531f;
    const float amount = std::clamp(item.fillAmount, 0.f, 1.f);
    const float start = item.fillFromEnd ? (1 - amount) * kTurn : 0.f;
    const float end = item.fillFromEnd ? kTurn : amount * kTurn;
    const float hw = dst.w * 0.5f, hh = dst.h * 0.5f;
    const float cx = dst.x + hw, cy = dst.y + hh;
    const float corner = std::atan2(hw, hh); // the angle of the top-right corner
    std::vector<float> angles{start};
    for (float a : {corner, kTurn / 2 - corner, kTurn / 2 + corner, kTurn - corner})
        if (a > start && a < end) angles.push_back(a);
    angles.push_back(end);

    const SDL_Color c = toSdl(item.tint);
    auto vertex = [&](float px, float py) {
        float u = (px - dst.x) / dst.w, v = (py - dst.y) / dst.h;
        if (item.flipX && !baked) u = 1 - u;
        if (item.flipY && !baked) v = 1 - v;
        return SDL_Vertex{{px, py}, c, {u, v}};
    };
    auto edgePoint = [&](float a) {
        const float dx = std::sin(a), dy = -std::cos(a);
        const float t = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e30f,
                                 std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e30f);
        return vertex(cx + dx * t, cy + dy * t);
    };
    std::vector<SDL_Vertex> verts;
    verts.reserve(angles.size() * 3);
    const SDL_Vertex centre = vertex(cx, cy);
    SDL_Vertex prev = edgePoint(angles[0]);
    for (std::size_t i = 1; i < angles.size(); ++i) {
        SDL_Vertex next = edgePoint(angles[i]);
        verts.push_back(centre);
        verts.push_back(prev);
        verts.push_back(next);
        prev = next;
    }
    // Vertex colours carry the tint here; the texture's own mod is left neutral.
    SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex.texture, 255);
    SDL_RenderGeometry(renderer_, tex.texture, verts.data(), int(verts.size()), nullptr, 0);
}

void SdlDrawer::drawText(const DrawItem& item, const SDL_FRect& dst) {
    const TextTextures::Laid laid = texts_.get(item, map_.scale);
    if (laid.empty()) return;
    const float w = float(laid.width()) * laid.scale, h = float(laid.height()) * laid.scale;
    float x = dst.x, y = dst.y;
    switch (item.halign) {
        case HAlign::Left:
            break;
        case HAlign::Center:
            x += (dst.w - w) * 0.5f;
            break;
        case HAlign::Right:
            x += dst.w - w;
            break;
    }
    switch (item.valign) {
        case VAlign::Top:
            break;
        case VAlign::Middle:
            y += (dst.h - h) * 0.5f;
            break;
        case VAlign::Bottom:
            y += dst.h - h;
            break;
    }
    // Whole-pixel positions keep unscaled glyphs as crisp as they were rendered.
    const SDL_FRect at{std::round(x), std::round(y), w, h};
    if (laid.entry) {
        tintTexture(laid.entry->texture, item.tint);
        SDL_RenderCopyF(renderer_, laid.entry->texture, nullptr, &at);
    }
    if (laid.colour) {
        // Emoji keep their own colours and only fade with the label; a label's outline draws
        // them in its own colour, as it draws the letters.
        Color c = item.silhouette ? item.tint : Color{1, 1, 1, item.tint.a};
        tintTexture(laid.colour->texture, c);
        SDL_RenderCopyF(renderer_, laid.colour->texture, nullptr, &at);
    }
}

void SdlDrawer::drawSolid(const DrawItem& item, const SDL_FRect& dst) {
    const SDL_Color c = toSdl(item.tint);
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &dst);
}

} // namespace farm
