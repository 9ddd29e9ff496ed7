// Splits a label's text into the runs the text font draws and the runs the emoji font draws.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace farm {

// A piece of a label drawn by one font: the text font (Noto Sans) or the colour emoji font.
struct TextRun {
    std::string text;
    bool emoji = false;
    bool operator==(const TextRun&) const = default;
};

// Whether `text` may hold an emoji at all: some character at U+2000 or above. Latin and
// Vietnamese text never does, so those labels skip the splitting.
bool mayHoldEmoji(std::string_view text);

// Splits UTF-8 `text` into runs. A character goes to the emoji font when that font has it and
// either the text font lacks it or an emoji presentation selector (U+FE0F) follows it, unless a
// text presentation selector (U+FE0E) follows it; the
// characters that build an emoji sequence (zero-width joiner and the character after it,
// skin-tone modifiers, the keycap mark, tag characters) stay in the emoji run before them, so a
// sequence such as a farmer with a skin tone is shaped into one glyph. Variation selectors only
// choose a presentation and are left out. Everything else is text, including a character
// neither font has (the text font draws its missing-glyph box) and bytes that are not UTF-8.
// Neighbouring runs of one kind are one run.
std::vector<TextRun> splitEmojiRuns(std::string_view text, const std::function<bool(char32_t)>& textHas,
                                    const std::function<bool(char32_t)>& emojiHas);

} // namespace farm
