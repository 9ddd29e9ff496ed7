// Publishing the lower layers' news on the running farm's engine.
#include "core/Progress.h"

#include "core/Manager.h"
#include "platform/engine/Engine.h"

namespace farm::progress {

namespace {
// Wraps each piece of news in a typed notice and publishes it on an engine. Calls without an
// engine go through publish(), which needs a running Manager and returns 0 without one. The
// overloads that take an Engine skip that lookup and work with no manager.
template <class T> int publish(const T& notice) {
    return Manager::instance ? Manager::instance->engine().news().publish(notice) : 0;
}
} // namespace

void reportDailyQuest(int type, int amount) {
    publish(DailyQuestReported{type, amount});
}
void reportOrder(int kind, int index, int amount) {
    publish(OrderReported{kind, index, amount});
}
void reportDailyQuest(Engine& engine, int type, int amount) {
    engine.news().publish(DailyQuestReported{type, amount});
}
void reportOrder(Engine& engine, int kind, int index, int amount) {
    engine.news().publish(OrderReported{kind, index, amount});
}
// A result of 0 covers both no manager and no listener; the caller cannot tell the two apart.
int showFullScreenAd() {
    return publish(FullScreenAdWanted{});
}
int refreshSeedCards() {
    return publish(SeedCardsStale{});
}
int playLevelUpSound() {
    return publish(LevelUpSoundWanted{});
}
int refreshOrders() {
    return publish(OrdersStale{});
}
int showDailyBonus() {
    return publish(DailyBonusWanted{});
}
int openSupplyShop() {
    return publish(SupplyShopWanted{});
}

} // namespace farm::progress
