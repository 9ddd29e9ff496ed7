// What the order board, the daily quests and the login bonus share: their ink and rims, their
// bilingual texts, and the sounds and notices their buttons give.
#pragma once

#include "platform/scene/Types.h"

namespace farm::orders {

// Brown ink on the parchment rows, the green of a met goal and the rims of white captions.
inline constexpr Color kInk = Color::rgb(107, 63, 30);
inline constexpr Color kGoldInk = Color::rgb(120, 60, 0);
inline constexpr Color kDone = Color::rgb(60, 130, 40);
inline constexpr Color kGreenRim = Color::rgb(40, 100, 30, 230);
inline constexpr Color kBlueRim = Color::rgb(30, 60, 120, 230);

// Every fixed text of the three panels, chosen once by the language when a panel is built.
struct Texts {
    // the order board
    const char* ordersTitle;
    const char* reward;
    const char* claimReward;
    const char* hint;
    // the daily quests
    const char* questsTitle;
    const char* claim;
    const char* claimed;
    // the login bonus
    const char* bonusTitle;
    const char* bonusSubtitle;
    const char* day; // followed by the day's number
    const char* collect;
    const char* collected;
};

inline constexpr Texts kVietnamese{
    .ordersTitle = "Đơn hàng",
    .reward = "Phần thưởng",
    .claimReward = "Nhận thưởng",
    .hint = "Chỉ dẫn",
    .questsTitle = "Nhiệm vụ hằng ngày",
    .claim = "Nhận",
    .claimed = "Đã nhận",
    .bonusTitle = "Quà đăng nhập",
    .bonusSubtitle = "Vào chơi mỗi ngày, quà càng lớn!",
    .day = "Ngày ",
    .collect = "Nhận quà",
    .collected = "Đã nhận",
};
inline constexpr Texts kEnglish{
    .ordersTitle = "Orders",
    .reward = "Reward",
    .claimReward = "Claim",
    .hint = "Show me",
    .questsTitle = "Daily quests",
    .claim = "Claim",
    .claimed = "Claimed",
    .bonusTitle = "Daily bonus",
    .bonusSubtitle = "Play every day for bigger gifts!",
    .day = "Day ",
    .collect = "Collect",
    .collected = "Collected",
};
inline const Texts& texts(bool vietnamese) {
    return vietnamese ? kVietnamese : kEnglish;
}

// Through the settings button's sounds and the notice controller, when the screen has them.
void playClick();
void playHarvest();
void showNotice(int notice);

} // namespace farm::orders
