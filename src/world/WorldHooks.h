// Where placement hands news to panels of later subjects: order progress and the daily bonus.
#pragma once

#include <functional>

namespace farm::progress {

// Confirming the first place of a bought structure counts for the order board, and the last
// tutorial step opens the daily bonus; both panels live in folders built on top of this one, so
// they plug their reactions in here when they are created and clear them when they go. An empty
// hook is skipped, so placement works on its own in tests and before those panels exist.

// Order-board progress kinds placement reports (DialogMission.CheckNhiemVu).
inline constexpr int kOrderFruitTree = 2;
inline constexpr int kOrderPen = 4;
inline constexpr int kOrderFactory = 8;

// Order progress: `amount` more of kind `kind` for catalogue record `index`. Set by the order board.
inline std::function<void(int kind, int index, int amount)> onOrderProgress;
// Opens the daily login bonus panel (DialogDailyBonus.Open). Set by the daily bonus panel.
inline std::function<void()> openDailyBonus;

inline void reportOrder(int kind, int index, int amount) {
    if (onOrderProgress) onOrderProgress(kind, index, amount);
}
inline void showDailyBonus() {
    if (openDailyBonus) openDailyBonus();
}

} // namespace farm::progress
