// The least-recently-used texture store: a list in use order plus a map from key to entry.
#include "platform/backend/sdl/TextureCache.h"

#include <SDL.h>

namespace farm {

TextureCache::TextureCache(std::size_t budgetBytes) : budget_(budgetBytes) {}

TextureCache::~TextureCache() {
    clear();
}

const TextureCache::Entry* TextureCache::find(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second.order);
    it->second.used = frame_;
    return &it->second.entry;
}

const TextureCache::Entry& TextureCache::insert(const std::string& key, SDL_Texture* texture, int width,
                                                int height) {
    if (auto old = entries_.find(key); old != entries_.end()) erase(old);
    order_.push_front(key);
    Slot slot{{texture, texture ? width : 0, texture ? height : 0}, order_.begin(), frame_};
    auto [it, inserted] = entries_.emplace(key, slot);
    bytes_ += bytesOf(it->second.entry);
    while (bytes_ > budget_ && order_.size() > 1) {
        erase(entries_.find(order_.back()));
        ++evictions_;
    }
    return it->second.entry;
}

void TextureCache::erase(std::unordered_map<std::string, Slot>::iterator it) {
    bytes_ -= bytesOf(it->second.entry);
    // SDL flushes queued draws that use the texture before destroying it, so evicting a texture
    // drawn earlier in the same frame is safe.
    if (it->second.entry.texture) SDL_DestroyTexture(it->second.entry.texture);
    order_.erase(it->second.order);
    entries_.erase(it);
}

std::size_t TextureCache::letGoIdle(std::uint64_t frames, std::size_t keepBytes) {
    // The list runs from the most to the least recently used, so the idle ones are at its end.
    std::size_t n = 0;
    while (!order_.empty() && bytes_ > keepBytes) {
        auto it = entries_.find(order_.back());
        if (it->second.used + frames >= frame_) break;
        erase(it);
        ++n;
    }
    evictions_ += n;
    return n;
}

void TextureCache::clear() {
    for (auto& [key, slot] : entries_)
        if (slot.entry.texture) SDL_DestroyTexture(slot.entry.texture);
    entries_.clear();
    order_.clear();
    bytes_ = 0;
}

} // namespace farm
