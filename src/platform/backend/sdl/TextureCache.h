// A bounded, least-recently-used store of the textures the drawer made (pictures, emoji, text).
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

struct SDL_Texture;

namespace farm {

// Rasterising an SVG or laying out a label costs far more than drawing it, so the drawer keeps
// what it made, keyed by what it was made from (picture and size bucket, text and font size...).
// Zooming and changing labels keep making new ones, so the store is bounded in bytes: the least
// recently used textures go first. The cache owns its textures and destroys them; textures belong
// to one SDL_Renderer, so each drawer has its own cache. Not thread-safe (render thread only).
// The drawer counts frames (nextFrame) and lets go of what no frame used for a while
// (letGoIdle): a texture of a place the player left is made again if they come back.
class TextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    explicit TextureCache(std::size_t budgetBytes);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The entry for `key`, marked as just used; nullptr when absent.
    const Entry* find(const std::string& key);
    // Takes ownership of `texture` (which may be nullptr, to remember a failure) and then evicts
    // the least recently used entries until the total fits the budget; the new entry always stays.
    const Entry& insert(const std::string& key, SDL_Texture* texture, int width, int height);
    // Destroys every texture (the renderer lost its device, or is going away).
    void clear();
    // Starts a new frame: what find or insert touch from now on counts as used in it.
    void nextFrame() { ++frame_; }
    std::uint64_t frame() const { return frame_; }
    // Destroys the textures no frame used in the last `frames` frames, least recently used first,
    // while the cache holds more than `keepBytes`; returns how many.
    std::size_t letGoIdle(std::uint64_t frames, std::size_t keepBytes = 0);

    std::size_t bytes() const { return bytes_; }
    std::size_t size() const { return entries_.size(); }
    std::size_t budget() const { return budget_; }
    std::size_t evictions() const { return evictions_; }

private:
    struct Slot {
        Entry entry;
        std::list<std::string>::iterator order;
        std::uint64_t used = 0; // the frame that last found or made it
    };
    static std::size_t bytesOf(const Entry& e) { return std::size_t(e.width) * std::size_t(e.height) * 4; }
    void erase(std::unordered_map<std::string, Slot>::iterator it);

    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::size_t evictions_ = 0;
    std::uint64_t frame_ = 0;
    std::list<std::string> order_; // most recently used first
    std::unordered_map<std::string, Slot> entries_;
};

} // namespace farm
