// The demo scene's texts in Vietnamese and English.
#pragma once

#include <string>
#include <string_view>

namespace farm::demo {

// A new entry also needs a case in text(), or it falls through to the empty string at the end.
enum class Text { Title, Hello, Coins, Zoom, Lock, Unlock, Planted, HouseInfo, Hint };

// Vietnamese for "vi", English otherwise.
inline std::string text(Text t, std::string_view lang) {
    // The match is exact, so a longer tag such as "vi-VN" gets the English texts.
    const bool vi = lang == "vi";
    switch (t) {
        case Text::Title:
            return vi ? "Nông trại cần đạt cấp 5" : "The farm needs level 5";
        case Text::Hello:
            return vi ? "Xin chào" : "Hello";
        case Text::Coins:
            return vi ? "Nhận 10 vàng!" : "You got 10 coins!";
        case Text::Zoom:
            return vi ? "Thu phóng" : "Zoom";
        case Text::Lock:
            return vi ? "Khóa" : "Lock";
        case Text::Unlock:
            return vi ? "Mở khóa" : "Unlock";
        case Text::Planted:
            return vi ? "Đã gieo hạt" : "Seeds sown";
        case Text::HouseInfo:
            return vi ? "Nhà chính: cấp 1" : "Farmhouse: level 1";
        case Text::Hint:
            return vi ? "Kéo bắp vào ô đất để gieo hạt" : "Drag the corn onto a plot to sow it";
    }
    // Reached only for a value without a case above. Leaving out a default label lets compilers
    // warn when an enumerator is not handled.
    return {};
}

} // namespace farm::demo
