// Splitting a label into text and emoji runs.
#include "platform/backend/sdl/TextRuns.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace farm {

// Lets GoogleTest print runs in failure messages.
inline void PrintTo(const TextRun& r, std::ostream* os) {
    *os << (r.emoji ? "emoji \"" : "text \"") << r.text << '"';
}

namespace {

// Fonts as the game has them: the text font holds Latin, Vietnamese and common punctuation
// (including "©" and digits, which the emoji font also holds); the emoji font holds the
// pictographs, regional indicators, skin tones, joiners' partners, digits, "#", "©" and the keycap.
bool textHas(char32_t c) {
    return c < 0x2000 || c == 0x2026 || c == 0x20AB;
}
bool emojiHas(char32_t c) {
    return c >= 0x1F000 || (c >= 0x2600 && c <= 0x27BF) || c == 0x2B50 || c == 0x20E3 || c == 0x200D ||
           (c >= '0' && c <= '9') || c == '#' || c == 0xA9;
}

TEST(TextRuns, SplitsLettersFromEmojiAndKeepsSequencesWhole) {
    using R = std::vector<TextRun>;
    const struct {
        const char* text;
        R runs;
    } cases[] = {
        {"Thu hoạch", {{"Thu hoạch", false}}},
        {"🌽", {{"🌽", true}}},
        {"x3 🌽", {{"x3 ", false}, {"🌽", true}}},
        {"🌻 🐔", {{"🌻", true}, {" ", false}, {"🐔", true}}},
        {"🌽🍯 ngon", {{"🌽🍯", true}, {" ngon", false}}},
        // A farmer with a skin tone, joined: one run, shaped into one glyph.
        {"👩🏽‍🌾!", {{"👩🏽‍🌾", true}, {"!", false}}},
        // A flag is two regional indicators.
        {"🇻🇳", {{"🇻🇳", true}}},
        // Digits and "©" stay text unless they ask for the emoji presentation (the selector
        // itself is left out); a keycap is one emoji.
        {"© 2026", {{"© 2026", false}}},
        {"©️", {{"©", true}}},
        {"#️⃣1", {{"#⃣", true}, {"1", false}}},
        // A text presentation selector keeps a symbol the text font lacks in the text font.
        {"☀︎☀️", {{"☀", false}, {"☀", true}}},
        // Punctuation above U+2000 that the text font has, and a character neither font has.
        {"1.250₫…", {{"1.250₫…", false}}},
        {"中", {{"中", false}}},
        // Bytes that are not UTF-8 are kept as text.
        {"a\xff\xe2\x82", {{"a\xff\xe2\x82", false}}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitEmojiRuns(c.text, textHas, emojiHas), c.runs) << c.text;
}

TEST(TextRuns, OnlyTextWithCharactersFromU2000OnMayHoldEmoji) {
    EXPECT_FALSE(mayHoldEmoji("Nông Trại Thu hoạch ngô, trứng gà và mật ong đạt cấp ỗ"));
    EXPECT_FALSE(mayHoldEmoji("© 2026"));
    EXPECT_TRUE(mayHoldEmoji("x3 🌽"));
    EXPECT_TRUE(mayHoldEmoji("☀"));
    EXPECT_TRUE(mayHoldEmoji("…"));
}

} // namespace
} // namespace farm
