// Where the economy hands news to the subsystems that react to it: daily quests and the level-up.
#pragma once

#include <functional>

namespace farm::progress {

// The economy (coins, experience, the level-up) runs in the game core, while the panels that care
// about it (daily quests, seed cards, orders, the settings' sounds, adverts) live in folders that
// build on the core. Instead of the core including them, each of them plugs its reaction in here
// when it is created and clears it when it goes. An empty hook is simply skipped, so the core
// works on its own in tests and before those panels exist.

// Daily-quest progress kinds the economy reports.
inline constexpr int kEarnCoins = 10; // coins earned, by TangCoin with a positive amount

// Daily-quest progress: `amount` more of quest kind `type`. Set by the daily quest list.
inline std::function<void(int type, int amount)> onDailyQuest;

// The level-up's calls into later panels, in the order ShowDialogUpLevel makes them:
// the full-screen advert (a failure of it is ignored and the level-up goes on),
inline std::function<void()> showFullScreenAd;
// the lock state of the seed cards,
inline std::function<void()> refreshSeedCards;
// the level-up sound (when unset, the level-up clip plays on the effects channel),
inline std::function<void()> playLevelUpSound;
// and the orders on offer.
inline std::function<void()> refreshOrders;

// Reports daily-quest progress when the daily quest list listens.
inline void reportDailyQuest(int type, int amount) {
    if (onDailyQuest) onDailyQuest(type, amount);
}

} // namespace farm::progress
