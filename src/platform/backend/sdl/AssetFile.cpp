// Whole-file reads through SDL_RWops.
#include "platform/backend/sdl/AssetFile.h"

#include <SDL.h>

namespace farm {

std::optional<std::string> AssetFile::read(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return std::nullopt;
    std::string bytes;
    const Sint64 size = SDL_RWsize(rw);
    // A size of 0 or a negative one (unknown) takes the chunked branch, so an empty file gives an
    // empty string, not nullopt.
    if (size > 0) {
        bytes.resize(std::size_t(size));
        std::size_t got = 0;
        // One read may deliver fewer bytes than asked, so reading goes on until the buffer is full
        // or a read returns 0.
        while (got < bytes.size()) {
            std::size_t n = SDL_RWread(rw, bytes.data() + got, 1, bytes.size() - got);
            if (n == 0) break;
            got += n;
        }
        bytes.resize(got);
    } else {
        // Streams that don't know their size are read in chunks.
        char chunk[16384];
        std::size_t n;
        while ((n = SDL_RWread(rw, chunk, 1, sizeof chunk)) > 0) bytes.append(chunk, n);
    }
    SDL_RWclose(rw);
    return bytes;
}

} // namespace farm
