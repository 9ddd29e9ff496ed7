// The news the game's lower layers announce to the panels and services built on top of them.
#pragma once

#include "core/ProgressKinds.h"

namespace farm {
class Engine;
}

namespace farm::progress {

// The economy, placement, the plots and the pens live in layers below the panels that care about
// what they do (daily quests, the order board, the seed cards, the shop, the settings' sounds,
// adverts, the daily bonus). They never include those panels: each piece of news is a typed notice
// published on the engine's Notices (platform/engine/Notices.h), and a panel or service above
// subscribes with its own node, so the subscription ends with it. Nobody listening is fine: the
// lower layer works alone, in tests and before the panels exist.
//
// The functions below publish on the engine of the running farm (Manager::instance); without a
// manager they do nothing.

// Daily-quest progress: `amount` more of quest type `type` (quest::Type).
struct DailyQuestReported {
    int type;
    int amount;
};
// Order-board progress: `amount` more of kind `kind` (order::Kind) for catalogue record `index`.
struct OrderReported {
    int kind;
    int index;
    int amount;
};
// The level-up's calls, in the order ShowDialogUpLevel makes them: the full-screen advert (a
// failure of it is ignored and the level-up goes on), the lock state of the seed cards, the
// level-up sound (when nobody plays it, the level-up clip plays on the effects channel) and the
// orders on offer.
struct FullScreenAdWanted {};
struct SeedCardsStale {};
struct LevelUpSoundWanted {};
struct OrdersStale {};
// The last tutorial step opens the daily login bonus (DialogDailyBonus.Open).
struct DailyBonusWanted {};
// A fertiliser ran out in the middle of a drag: the shop opens on its supplies tab.
struct SupplyShopWanted {};
// Experience (kind 0), coins (1) or diamonds (2) given to or taken from the player: a purchase, a
// sale, the level-up's gift, a reward the moment its icon is launched (the saved ledger carries it
// from there). A flying reward landing, or credited from the ledger at start, moves value the
// player already has and is no news. The reliability drills add these up against the saved
// balances.
struct BalanceChanged {
    int kind;
    int amount;
};

void reportDailyQuest(int type, int amount);
void reportOrder(int kind, int index, int amount);
// Each returns how many listeners took the news.
int showFullScreenAd();
int refreshSeedCards();
int playLevelUpSound();
int refreshOrders();
int showDailyBonus();
int openSupplyShop();

// The same, on a given engine (for parts that may run without a manager).
void reportDailyQuest(Engine& engine, int type, int amount);
void reportOrder(Engine& engine, int kind, int index, int amount);

} // namespace farm::progress
