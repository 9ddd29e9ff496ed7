// SVG rasterising in size buckets (or at the drawn size) and emoji glyphs from the colour font.
#include "platform/backend/sdl/PictureTextures.h"

#include "platform/backend/sdl/AssetFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace farm {

namespace {

SDL_Texture* textureFrom(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

// SDL_image's SVG loaders leave their stream open, so each call gets its own and closes it.
SDL_Surface* rasterise(const std::string& bytes, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = width > 0 ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    return s;
}

// An ARGB copy of `src` stretched (linear) to w x h; `src` is freed. nullptr on failure.
SDL_Surface* stretched(SDL_Surface* src, int w, int h) {
    if (!src) return nullptr;
    SDL_Surface* argb = src->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? src
                            : SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb != src) SDL_FreeSurface(src);
    if (!argb || (argb->w == w && argb->h == h)) return argb;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out && SDL_SoftStretchLinear(argb, nullptr, out, nullptr) != 0) {
        SDL_FreeSurface(out);
        out = nullptr;
    }
    SDL_FreeSurface(argb);
    return out;
}

// Mirrors a 32-bit surface in place.
void mirror(SDL_Surface* s, bool flipX, bool flipY) {
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    auto* base = static_cast<std::uint8_t*>(s->pixels);
    if (flipX)
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(base + std::ptrdiff_t(y) * s->pitch);
            std::reverse(row, row + s->w);
        }
    if (flipY) {
        std::vector<std::uint8_t> tmp(std::size_t(s->w) * 4);
        for (int y = 0; y < s->h / 2; ++y) {
            std::uint8_t* a = base + std::ptrdiff_t(y) * s->pitch;
            std::uint8_t* b = base + std::ptrdiff_t(s->h - 1 - y) * s->pitch;
            std::memcpy(tmp.data(), a, tmp.size());
            std::memcpy(a, b, tmp.size());
            std::memcpy(b, tmp.data(), tmp.size());
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

// An ARGB surface of the SVG `bytes` (native size `native`) at exactly w x h, mirrored as asked:
// rasterised keeping its proportions, then stretched to the rect if the rect has others.
SDL_Surface* drawnSizeSvg(const std::string& bytes, Vec2 native, int w, int h, bool flipX, bool flipY,
                          int maxTextureSize) {
    const float scale = std::max(float(w) / native.x, float(h) / native.y);
    const int rw = std::clamp(int(std::lround(native.x * scale)), 1, maxTextureSize);
    const int rh = std::clamp(int(std::lround(native.y * scale)), 1, maxTextureSize);
    SDL_Surface* surface = stretched(rasterise(bytes, rw, rh), w, h);
    if (surface) mirror(surface, flipX, flipY);
    return surface;
}

// The threads that rasterise pictures ahead of their first draw, shared by every drawer of the
// process: as many as the machine has cores less one (at least one, at most eight). Queued work
// runs in the order asked; a task is only a rasterisation of its own copy of the file (nanosvg
// and SDL's surface functions keep no shared state), so nothing waits on the render thread.
class RasterWorkers {
public:
    static RasterWorkers& instance() {
        static RasterWorkers workers;
        return workers;
    }
    std::future<SDL_Surface*> run(std::function<SDL_Surface*()> work) {
        std::packaged_task<SDL_Surface*()> task(std::move(work));
        std::future<SDL_Surface*> done = task.get_future();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(std::move(task));
        }
        wake_.notify_one();
        return done;
    }
    ~RasterWorkers() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

private:
    RasterWorkers() {
        const unsigned cores = std::thread::hardware_concurrency();
        const unsigned n = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 8u);
        for (unsigned i = 0; i < n; ++i) threads_.emplace_back([this] { loop(); });
    }
    void loop() {
        for (;;) {
            std::packaged_task<SDL_Surface*()> task;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
                // What was asked for is finished before the threads end, so no future is left
                // without its surface.
                if (queue_.empty()) return;
                task = std::move(queue_.front());
                queue_.pop_front();
            }
            task();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<SDL_Surface*()>> queue_;
    std::vector<std::thread> threads_;
    bool stop_ = false;
};

// Variation selectors only ask for the emoji presentation, which this font always gives; left in,
// a shaper without the font's help would draw them as an empty box.
std::string withoutVariationSelectors(std::string_view glyph) {
    std::string out;
    for (std::size_t i = 0; i < glyph.size(); ++i) {
        if (i + 2 < glyph.size() && static_cast<unsigned char>(glyph[i]) == 0xEF &&
            static_cast<unsigned char>(glyph[i + 1]) == 0xB8 &&
            (static_cast<unsigned char>(glyph[i + 2]) == 0x8F ||
             static_cast<unsigned char>(glyph[i + 2]) == 0x8E)) {
            i += 2;
            continue;
        }
        out += glyph[i];
    }
    return out;
}

} // namespace

PictureTextures::PictureTextures(SDL_Renderer* renderer, TextureCache& cache, std::string artDirectory,
                                 std::string emojiFontPath, bool drawnSize)
    : renderer_(renderer), cache_(cache), artDir_(std::move(artDirectory)),
      emojiPath_(std::move(emojiFontPath)), drawnSize_(drawnSize) {
    TTF_Init(); // counted: each TTF_Init is paired with the TTF_Quit in the destructor
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        // 0 means "no limit" (the software renderer).
        if (info.max_texture_width > 0) maxTextureSize_ = std::min(maxTextureSize_, info.max_texture_width);
        if (info.max_texture_height > 0) maxTextureSize_ = std::min(maxTextureSize_, info.max_texture_height);
    }
}

PictureTextures::~PictureTextures() {
    // Rasterisations still running finish first; what they made is dropped.
    for (auto& [key, p] : pending_)
        if (SDL_Surface* s = p.surface.get()) SDL_FreeSurface(s);
    if (emojiFont_) TTF_CloseFont(emojiFont_);
    TTF_Quit();
}

int PictureTextures::bucketFor(float scale) {
    if (!(scale > 0)) scale = 1e-3f;
    // The small allowance keeps an exact bucket scale (1, 2, ...) in its own bucket.
    return int(std::ceil(std::log2(scale) * kBucketsPerOctave - 1e-3f));
}

float PictureTextures::bucketScale(int bucket) {
    return std::exp2(float(bucket) / kBucketsPerOctave);
}

void PictureTextures::reportOnce(const std::string& id, const std::string& problem) {
    if (reported_.insert(id).second) SDL_Log("picture %s: %s", id.c_str(), problem.c_str());
}

const TextureCache::Entry* PictureTextures::get(const std::string& id, float pixelWidth, float pixelHeight,
                                                bool flipX, bool flipY) {
    PictureLibrary::Parsed p = PictureLibrary::parse(id);
    if (p.kind == PictureLibrary::Kind::None || p.name.empty()) {
        reportOnce(id, "not a picture id (expected \"svg:<name>\" or \"emoji:<glyph>\")");
        return nullptr;
    }
    if (drawnSize_) return drawnSizeTexture(id, p, pixelWidth, pixelHeight, flipX, flipY);
    if (p.kind == PictureLibrary::Kind::Svg) return svgTexture(id, p.name, pixelWidth, pixelHeight);
    return emojiTexture(id, p.name);
}

const PictureTextures::SvgSource& PictureTextures::svg(std::string_view name) {
    std::string key(name);
    auto it = svgs_.find(key);
    if (it != svgs_.end()) return it->second;
    SvgSource src;
    const std::string path = artDir_ + "/" + key + ".svg";
    if (auto bytes = AssetFile::read(path)) {
        src.bytes = std::move(*bytes);
        src.ok = PictureLibrary::svgSize(src.bytes, src.nativeSize);
        if (!src.ok) {
            // No width/height on the root element: let the rasteriser tell its natural size.
            if (SDL_Surface* s = rasterise(src.bytes, 0, 0)) {
                src.nativeSize = {float(s->w), float(s->h)};
                src.ok = s->w > 0 && s->h > 0;
                SDL_FreeSurface(s);
            }
        }
        if (!src.ok) reportOnce("svg:" + key, "can't read the size of " + path);
    } else {
        reportOnce("svg:" + key, "can't open " + path + ": " + SDL_GetError());
    }
    return svgs_.emplace(key, std::move(src)).first->second;
}

PictureTextures::Bucket PictureTextures::bucketOf(const std::string& id, const SvgSource& src, float pw,
                                                  float ph) const {
    const float needed = std::max(pw / src.nativeSize.x, ph / src.nativeSize.y);
    int bucket = bucketFor(needed);
    // A picture drawn larger than the renderer's biggest texture is rasterised at the largest
    // bucket that fits and stretched.
    const float largest = float(maxTextureSize_) / std::max(src.nativeSize.x, src.nativeSize.y);
    bucket = std::min(bucket, int(std::floor(std::log2(largest) * kBucketsPerOctave)));
    const float scale = bucketScale(bucket);
    return {id + "@" + std::to_string(bucket),
            std::clamp(int(std::lround(src.nativeSize.x * scale)), 1, maxTextureSize_),
            std::clamp(int(std::lround(src.nativeSize.y * scale)), 1, maxTextureSize_), bucket};
}

const TextureCache::Entry* PictureTextures::madeNow(const std::string& id, const Bucket& b,
                                                    SDL_Surface* surface) {
    if (!preparing_) ++madeWhenDrawn_;
    return insertRaster(id, b, surface);
}

const TextureCache::Entry* PictureTextures::insertRaster(const std::string& id, const Bucket& b,
                                                         SDL_Surface* surface) {
    SDL_Texture* texture = nullptr;
    if (surface) {
        texture = textureFrom(renderer_, surface);
        SDL_FreeSurface(surface);
    }
    if (!texture) reportOnce(id, std::string("can't rasterise: ") + SDL_GetError());
    const auto& e = cache_.insert(b.key, texture, b.w, b.h);
    if (e.texture && !drawnSize_) held_[id].push_back(b.bucket);
    if (e.texture) lastKey_ = b.key;
    return e.texture ? &e : nullptr;
}

const TextureCache::Entry* PictureTextures::standIn(const std::string& id, int bucket) {
    auto it = held_.find(id);
    if (it == held_.end()) return nullptr;
    const TextureCache::Entry* best = nullptr;
    int bestDistance = 0;
    std::vector<int>& buckets = it->second;
    for (std::size_t i = 0; i < buckets.size();) {
        // The cache may have let a bucket go since it was made.
        const TextureCache::Entry* e = cache_.find(id + "@" + std::to_string(buckets[i]));
        if (!e || !e->texture) {
            buckets.erase(buckets.begin() + std::ptrdiff_t(i));
            continue;
        }
        const int distance = std::abs(buckets[i] - bucket);
        if (!best || distance < bestDistance) {
            best = e;
            bestDistance = distance;
        }
        ++i;
    }
    return best;
}

void PictureTextures::startRaster(const std::string& id, const SvgSource& src, Bucket b) {
    // The worker reads its own copy of the file.
    auto surface = RasterWorkers::instance().run(
        [bytes = src.bytes, w = b.w, h = b.h] { return rasterise(bytes, w, h); });
    std::string key = b.key;
    pending_.emplace(std::move(key), Pending{id, std::move(b), std::move(surface)});
}

const TextureCache::Entry* PictureTextures::svgTexture(const std::string& id, std::string_view name, float pw,
                                                       float ph) {
    const SvgSource& src = svg(name);
    if (!src.ok) return nullptr;
    const Bucket b = bucketOf(id, src, pw, ph);
    if (const auto* e = cache_.find(b.key)) {
        if (e->texture) lastKey_ = b.key;
        return e->texture ? e : nullptr;
    }
    const TextureCache::Entry* held = standIn(id, b.bucket);
    if (held) ++standIns_;
    if (auto it = pending_.find(b.key); it != pending_.end()) {
        // On its way: another size of it stands in meanwhile, else this draw waits for it.
        if (held) return held;
        SDL_Surface* surface = it->second.surface.get();
        pending_.erase(it);
        return madeNow(id, b, surface);
    }
    if (held) {
        startRaster(id, src, b);
        return held;
    }
    if (beforeRasterising) {
        beforeRasterising();
        // The hook may have started this very picture; then it is waited for.
        if (auto it = pending_.find(b.key); it != pending_.end()) {
            SDL_Surface* surface = it->second.surface.get();
            pending_.erase(it);
            return madeNow(id, b, surface);
        }
    }
    return madeNow(id, b, rasterise(src.bytes, b.w, b.h));
}

bool PictureTextures::prepare(const std::string& id, float pw, float ph, bool flipX, bool flipY) {
    PictureLibrary::Parsed p = PictureLibrary::parse(id);
    if (p.kind != PictureLibrary::Kind::Svg || p.name.empty()) {
        preparing_ = true;
        get(id, pw, ph, flipX, flipY);
        preparing_ = false;
        return false;
    }
    const SvgSource& src = svg(p.name);
    if (!src.ok) return false;
    if (drawnSize_) {
        Bucket b = drawnSizeOf(id, pw, ph, flipX, flipY);
        if (cache_.find(b.key) || pending_.count(b.key)) return false;
        auto surface = RasterWorkers::instance().run(
            [bytes = src.bytes, native = src.nativeSize, w = b.w, h = b.h, flipX, flipY,
             max = maxTextureSize_] { return drawnSizeSvg(bytes, native, w, h, flipX, flipY, max); });
        std::string key = b.key;
        pending_.emplace(std::move(key), Pending{id, std::move(b), std::move(surface)});
        return true;
    }
    Bucket b = bucketOf(id, src, pw, ph);
    if (cache_.find(b.key) || pending_.count(b.key)) return false;
    startRaster(id, src, std::move(b));
    return true;
}

PictureTextures::Bucket PictureTextures::drawnSizeOf(const std::string& id, float pw, float ph, bool flipX,
                                                     bool flipY) const {
    Bucket b;
    b.w = std::clamp(int(std::lround(pw)), 1, maxTextureSize_);
    b.h = std::clamp(int(std::lround(ph)), 1, maxTextureSize_);
    b.key = id;
    b.key += '#';
    b.key += std::to_string(b.w) + "x" + std::to_string(b.h);
    if (flipX) b.key += 'X';
    if (flipY) b.key += 'Y';
    return b;
}

void PictureTextures::collect() {
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->second.surface.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        insertRaster(it->second.id, it->second.bucket, it->second.surface.get());
        it = pending_.erase(it);
    }
}

void PictureTextures::finishPreparing() {
    for (auto& [key, p] : pending_) insertRaster(p.id, p.bucket, p.surface.get());
    pending_.clear();
}

const TextureCache::Entry* PictureTextures::drawnSizeTexture(const std::string& id,
                                                             const PictureLibrary::Parsed& p, float pw,
                                                             float ph, bool flipX, bool flipY) {
    const Bucket b = drawnSizeOf(id, pw, ph, flipX, flipY);
    if (const auto* e = cache_.find(b.key)) {
        if (e->texture) lastKey_ = b.key;
        return e->texture ? e : nullptr;
    }
    if (auto it = pending_.find(b.key); it != pending_.end()) {
        // Being made on a worker: this draw waits for it.
        SDL_Surface* surface = it->second.surface.get();
        pending_.erase(it);
        return madeNow(id, b, surface);
    }
    SDL_Surface* surface = nullptr;
    if (p.kind == PictureLibrary::Kind::Svg) {
        const SvgSource& src = svg(p.name);
        if (!src.ok) return nullptr;
        if (beforeRasterising) {
            beforeRasterising();
            if (auto it = pending_.find(b.key); it != pending_.end()) {
                surface = it->second.surface.get();
                pending_.erase(it);
                return madeNow(id, b, surface);
            }
        }
        surface = drawnSizeSvg(src.bytes, src.nativeSize, b.w, b.h, flipX, flipY, maxTextureSize_);
    } else {
        if (!emojiFont()) return nullptr;
        surface = stretched(emojiSurface(p.name), b.w, b.h);
        if (surface) mirror(surface, flipX, flipY);
    }
    return madeNow(id, b, surface);
}

TTF_Font* PictureTextures::emojiFont() {
    if (emojiFont_ || emojiFailed_) return emojiFont_;
    if (auto bytes = AssetFile::read(emojiPath_)) {
        emojiBytes_ = std::move(*bytes);
        emojiFont_ =
            TTF_OpenFontRW(SDL_RWFromConstMem(emojiBytes_.data(), int(emojiBytes_.size())), 1, kEmojiStrike);
    }
    if (!emojiFont_) {
        emojiFailed_ = true;
        SDL_Log("can't open the emoji font %s: %s", emojiPath_.c_str(), SDL_GetError());
    }
    return emojiFont_;
}

SDL_Surface* PictureTextures::emojiSurface(std::string_view glyph) {
    const std::string text = withoutVariationSelectors(glyph);
    SDL_Surface* surface =
        text.empty() ? nullptr : TTF_RenderUTF8_Blended(emojiFont_, text.c_str(), {255, 255, 255, 255});
    if (!surface) return nullptr;
    // The strike's cell is not square (136 x 128); centre it on a square so emoji keep their
    // shape in the square rects the game gives them.
    const int side = std::max(surface->w, surface->h);
    SDL_Surface* square = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    if (square) {
        SDL_FillRect(square, nullptr, 0);
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
        SDL_Rect at{(side - surface->w) / 2, (side - surface->h) / 2, surface->w, surface->h};
        SDL_BlitSurface(surface, nullptr, square, &at);
    }
    SDL_FreeSurface(surface);
    return square;
}

const TextureCache::Entry* PictureTextures::emojiTexture(const std::string& id, std::string_view glyph) {
    if (const auto* e = cache_.find(id)) {
        if (e->texture) lastKey_ = id;
        return e->texture ? e : nullptr;
    }
    if (!emojiFont()) return nullptr;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    if (SDL_Surface* square = emojiSurface(glyph)) {
        w = square->w;
        h = square->h;
        texture = textureFrom(renderer_, square);
        SDL_FreeSurface(square);
    }
    if (!texture) reportOnce(id, std::string("can't render the glyph: ") + SDL_GetError());
    if (!preparing_) ++madeWhenDrawn_;
    const auto& e = cache_.insert(id, texture, w, h);
    if (e.texture) lastKey_ = id;
    return e.texture ? &e : nullptr;
}

} // namespace farm
