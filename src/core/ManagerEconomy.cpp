// The manager's economy: coins, diamonds, experience and levels, and the small celebration effects.
#include "assets/SoundBank.h"
#include "core/Counters.h"
#include "core/DialogLenLV.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "core/NumberText.h"
#include "core/Progress.h"
#include "core/RewardSpot.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/engine/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <string>

namespace farm {

namespace {

constexpr double kCoinLabelSeconds = 1.0;
constexpr double kStarBurstSeconds = 2.0;
constexpr double kConfettiSeconds = 5.0;
// Reaching this level gives three units of crop 1, the tutorial's crop.
constexpr int kStarterRestockLevel = 2;
constexpr int kStarterRestockCount = 3;

// The confetti's paper: the emitter on the confetti object or on its child 0.
ParticleEmitter* paperOf(Node& confetti) {
    if (auto* e = confetti.get<ParticleEmitter>()) return e;
    Node* paper = confetti.child(std::size_t{0});
    return paper ? paper->get<ParticleEmitter>() : nullptr;
}

void playLevelUpSound(Engine& engine) {
    if (engine.news().publish(progress::LevelUpSoundWanted{}) > 0) return;
    engine.audio().effects().playOneShot(gameSounds().levelUp());
}

} // namespace

int Manager::experienceStep(int level) {
    if (level <= 3) return 10;
    if (level <= 7) return 30;
    if (level <= 11) return 50;
    if (level <= 16) return 70;
    return 100;
}

void Manager::announceBalance(int kind, int amount) {
    // Only the outer credit is the ledger's: a level-up it causes gives new coins and diamonds.
    if (creditingLedger_) {
        creditingLedger_ = false;
        return;
    }
    if (amount != 0) engine_.news().publish(progress::BalanceChanged{kind, amount});
}

void Manager::creditFromLedger(int kind, int amount) {
    creditingLedger_ = true;
    if (kind == 0)
        TangKinhNghiem(amount);
    else if (kind == 1)
        TangCoin(amount);
    else
        TangDiamond(amount);
    creditingLedger_ = false;
}

void Manager::TangCoin(int i) {
    announceBalance(1, i);
    if (i > 0) progress::reportDailyQuest(engine_, progress::quest::EarnCoins, i);
    const int coin = addToCounter(engine_.store(), keys::coin(), i);
    if (Label* l = txtCoin.get()) l->text = numberText(coin, CheckNgonNgu());
}

void Manager::truCoin(int sltru, Vec2 pos) {
    TangCoin(-sltru);
    pos = RewardSpot::claim(engine_, pos);
    Node& label = create(animtrucoin, animtrucoin, nullptr, {pos.x, pos.y, 0});
    RewardSpot::hold(engine_, label, pos, kCoinLabelSeconds);
    if (Node* text = label.child(std::size_t{0}))
        if (auto* l = text->get<Label>()) l->text = "-" + numberText(sltru, CheckNgonNgu());
    engine_.scene().destroy(label, kCoinLabelSeconds);
}

void Manager::TangDiamond(int i) {
    announceBalance(2, i);
    const int diamond = addToCounter(engine_.store(), keys::diamond(), i);
    if (Label* l = txtDiamond.get()) l->text = numberText(diamond, CheckNgonNgu());
}

void Manager::TangKinhNghiem(int i) {
    announceBalance(0, i);
    PrefStore& store = engine_.store();
    int exp = addToCounter(store, keys::kinhnghiem(), i);
    int expMax = store.getInt(keys::kinhnghiemmax());
    // One level per call at most: the surplus waits for the next gain, whatever its size.
    if (exp >= expMax) {
        const int level = addToCounter(store, keys::level(), 1);
        exp = saturatingSub(exp, expMax);
        store.setInt(keys::kinhnghiem(), exp);
        expMax = saturatingAdd(expMax, experienceStep(level));
        store.setInt(keys::kinhnghiemmax(), expMax);
        if (Label* l = txtLevel.get()) l->text = std::to_string(level);
        ShowDialogUpLevel();
        // The level-up's own reward does not touch experience, but read back what it wrote.
        exp = store.getInt(keys::kinhnghiem());
        expMax = store.getInt(keys::kinhnghiemmax());
    }
    if (Label* l = txtExp.get()) l->text = std::to_string(exp) + "/" + std::to_string(expMax);
    if (Image* f = imgFill.get())
        f->fillAmount = expMax != 0 ? static_cast<float>(exp) / static_cast<float>(expMax) : 0.f;
}

void Manager::tangcap() {
    PrefStore& store = engine_.store();
    const int max = store.getInt(keys::kinhnghiemmax()), exp = store.getInt(keys::kinhnghiem());
    TangKinhNghiem(saturatingSub(max, exp));
    TangCoin(10000);
    TangDiamond(100);
}

void Manager::ShowDialogUpLevel() {
    PrefStore& store = engine_.store();
    const int level = store.getInt(keys::level());
    // 1.
    if (level == kStarterRestockLevel) store.setInt(keys::slnongsan(1), kStarterRestockCount);
    // 2. An advert that fails must not stop the level-up.
    try {
        engine_.news().publish(progress::FullScreenAdWanted{});
    } catch (...) {}
    // 3. to 5.
    engine_.news().publish(progress::SeedCardsStale{});
    playLevelUpSound(engine_);
    engine_.news().publish(progress::OrdersStale{});
    // 6.
    if (Label* l = txtLenLevel.get())
        l->text = (CheckNgonNgu() ? "Lên cấp " : "Level up ") + std::to_string(level);
    // 7.
    LockCam();
    // 8. The list keeps only its fixed header.
    Node* list = content.get();
    if (list)
        while (list->childCount() > 1) engine_.scene().destroy(*list->child(list->childCount() - 1));
    // 9.
    Node* dialog = dialogLenLV.get();
    if (dialog) dialog->setActive(true);
    // 10. What the new level unlocks; above the last unlocking level the list stays empty.
    const Template* card = templates_.get(item);
    if (list && card && level >= 0 && level <= DialogLenLV::kLastUnlockLevel &&
        static_cast<std::size_t>(level) < mangLenCap.size()) {
        for (const PictureId& p : mangLenCap[static_cast<std::size_t>(level)].spr) {
            Node& copy = instantiate(engine_.scene(), *card, item, list);
            if (Node* pic = copy.child(std::size_t{0}))
                if (auto* img = pic->get<Image>()) {
                    img->picture = p;
                    img->setNativeSize();
                }
            copy.setActive(true);
        }
    }
    if (dialog)
        if (auto* panel = dialog->get<DialogLenLV>()) panel->layoutCards();
    // Paper rains over the panel.
    BanConfeti();
    // 11.
    TangCoin(DialogLenLV::kRewardCoin);
    TangDiamond(DialogLenLV::kRewardDiamond);
}

void Manager::PickStar(Vec2 pos) {
    // The callers (a sale in the warehouse, a bought supply) pass a point of the interface, so the
    // burst lives on the HUD canvas when the economy's panels are there.
    Node* gui = DialogLenLV::instance ? DialogLenLV::instance->gui() : nullptr;
    Node& burst = create(pick, pick, gui, {pos.x, pos.y, 0});
    engine_.scene().destroy(burst, kStarBurstSeconds);
}

void Manager::BanConfeti() {
    node().startRoutine(banConfeti());
}

Routine Manager::banConfeti() {
    if (Node* c = confeti.get()) {
        c->setActive(true);
        if (auto* e = paperOf(*c)) e->play();
    }
    co_await wait(kConfettiSeconds);
    if (Node* c = confeti.get()) {
        if (auto* e = paperOf(*c)) e->stop(true);
        c->setActive(false);
    }
}

} // namespace farm
