// The software-rendered screenshot: an ARGB surface, a software renderer on it, the drawer.
#include "platform/backend/sdl/SdlScreenshot.h"

#include "platform/backend/sdl/SdlDrawer.h"
#include "platform/render/PictureLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

namespace farm {

// Owns the SDL pair and destroys the renderer before the surface it draws into. Either pointer may
// still be null, so a half-finished constructor cleans up through here too.
struct SdlScreenshot::Surface {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~Surface() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

SdlScreenshot::SdlScreenshot(int width, int height, std::string artDirectory, const FontFiles& fonts,
                             std::size_t cacheBytes, bool gpuTextures)
    : width_(width), height_(height), surface_(std::make_unique<Surface>()) {
    // A throw from this body skips ~SdlScreenshot, but the members already built are destroyed, so
    // surface_ frees whatever was made up to that point.
    if (width <= 0 || height <= 0)
        throw std::runtime_error("screenshot size must be positive, got " + std::to_string(width) + " x " +
                                 std::to_string(height));
    surface_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_->surface)
        throw std::runtime_error(std::string("can't make a screenshot surface: ") + SDL_GetError());
    surface_->renderer = SDL_CreateSoftwareRenderer(surface_->surface);
    if (!surface_->renderer)
        throw std::runtime_error(std::string("can't make a software renderer: ") + SDL_GetError());
    if (artDirectory.empty()) artDirectory = PictureLibrary::instance().artDirectory();
    // The drawer's last argument asks for textures at drawn size, the opposite of gpuTextures,
    // hence the negation. Passing it explicitly keeps the drawer from choosing by the renderer's
    // kind, which is software here in both cases.
    drawer_ = std::make_unique<SdlDrawer>(surface_->renderer, std::move(artDirectory), fonts, cacheBytes,
                                          !gpuTextures);
}

SdlScreenshot::SdlScreenshot(int width, int height, std::string artDirectory)
    : SdlScreenshot(width, height, std::move(artDirectory), FontLocator().locate()) {}

SdlScreenshot::~SdlScreenshot() {
    drawer_.reset(); // its textures belong to the renderer, which goes next
    surface_.reset();
}

void SdlScreenshot::draw(const DrawList& list) {
    drawer_->draw(list, width_, height_);
    // The software renderer batches its commands; presenting runs them onto the surface.
    SDL_RenderPresent(surface_->renderer);
}

void SdlScreenshot::savePng(const std::string& path) const {
    // Writes what the last draw presented onto the surface; IMG_SavePNG returns 0 on success.
    if (IMG_SavePNG(surface_->surface, path.c_str()) != 0)
        throw std::runtime_error("can't write " + path + ": " + SDL_GetError());
}

SdlScreenshot::Pixel SdlScreenshot::pixel(int x, int y) const {
    // Outside the image the answer is Pixel's default, all four channels 0, rather than an error.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    SDL_Surface* s = surface_->surface;
    // Rows are pitch bytes apart, which may be more than width * 4 when SDL pads them. With a
    // pitch of 5120, pixel (2, 3) starts at byte 3 * 5120 + 2 * 4 = 15368.
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + std::size_t(y) * std::size_t(s->pitch);
    Uint32 value;
    // ARGB8888 is defined as a packed 32-bit value, so the four bytes are copied into a Uint32 in
    // native order and SDL_GetRGBA splits the channels by the surface's format, whatever the byte
    // order. The 4 here matches the 32 bits asked for in the constructor.
    SDL_memcpy(&value, row + std::size_t(x) * 4, 4);
    Pixel p;
    SDL_GetRGBA(value, s->format, &p.r, &p.g, &p.b, &p.a);
    return p;
}

void SdlScreenshot::finishPreparing() {
    drawer_->finishPreparing();
}

std::size_t SdlScreenshot::picturesMadeWhenDrawn() const {
    return drawer_->picturesMadeWhenDrawn();
}

void SdlScreenshot::cacheStillLayers(bool on) {
    drawer_->cacheStillLayers(on);
}

std::size_t SdlScreenshot::stillLayerRedraws() const {
    return drawer_->stillLayerRedraws();
}

std::size_t SdlScreenshot::picturesPreparing() const {
    return drawer_->picturesPreparing();
}

std::size_t SdlScreenshot::cacheBytes() const {
    return drawer_->cache().bytes();
}

} // namespace farm
