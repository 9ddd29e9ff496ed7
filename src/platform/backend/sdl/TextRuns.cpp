// Text and emoji runs of a label.
#include "platform/backend/sdl/TextRuns.h"

namespace farm {

namespace {

constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr char32_t kTextPresentation = 0xFE0E;
constexpr char32_t kEmojiPresentation = 0xFE0F;
constexpr char32_t kKeycap = 0x20E3;

bool isSelector(char32_t c) {
    return c == kTextPresentation || c == kEmojiPresentation;
}

// Characters that only change the emoji before them.
bool extendsEmoji(char32_t c) {
    return c == kKeycap || (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F);
}

// One character decoded from `s` at `i`; `i` moves past it. A byte that does not start a valid
// sequence comes back as itself with `valid` false.
char32_t decode(std::string_view s, std::size_t& i, bool& valid) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    valid = extra >= 0 && i + std::size_t(extra) < s.size();
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; valid && k <= extra; ++k) {
        const auto n = static_cast<unsigned char>(s[i + std::size_t(k)]);
        if ((n & 0xC0) != 0x80) valid = false;
        c = (c << 6) | (n & 0x3F);
    }
    if (!valid) {
        ++i;
        return b;
    }
    i += std::size_t(extra) + 1;
    return c;
}

} // namespace

bool mayHoldEmoji(std::string_view text) {
    // U+2000 and above take a three-byte sequence from E2 on, or four bytes.
    for (char ch : text)
        if (static_cast<unsigned char>(ch) >= 0xE2 && static_cast<unsigned char>(ch) < 0xF8) return true;
    return false;
}

std::vector<TextRun> splitEmojiRuns(std::string_view text, const std::function<bool(char32_t)>& textHas,
                                    const std::function<bool(char32_t)>& emojiHas) {
    struct Piece {
        std::string_view bytes;
        char32_t c;
        bool valid;
    };
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t from = i;
        bool valid = false;
        const char32_t c = decode(text, i, valid);
        pieces.push_back({text.substr(from, i - from), c, valid});
    }

    std::vector<TextRun> runs;
    auto append = [&runs](std::string_view bytes, bool emoji) {
        if (runs.empty() || runs.back().emoji != emoji) runs.push_back({std::string(), emoji});
        runs.back().text += bytes;
    };
    bool joinNext = false; // the character after a joiner belongs to the emoji before it
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const Piece& p = pieces[k];
        if (!p.valid) {
            append(p.bytes, false);
            joinNext = false;
            continue;
        }
        if (isSelector(p.c)) continue;
        const bool inEmoji = !runs.empty() && runs.back().emoji;
        if (inEmoji && (joinNext || p.c == kZeroWidthJoiner || extendsEmoji(p.c))) {
            append(p.bytes, true);
            joinNext = p.c == kZeroWidthJoiner;
            continue;
        }
        joinNext = false;
        const char32_t next = k + 1 < pieces.size() && pieces[k + 1].valid ? pieces[k + 1].c : 0;
        const bool emoji =
            next != kTextPresentation && emojiHas(p.c) && (next == kEmojiPresentation || !textHas(p.c));
        append(p.bytes, emoji);
    }
    return runs;
}

} // namespace farm
