// The settings button: switches, quit dialog and the game's sounds.
#include "shell/btnSetting.h"

#include "assets/SoundBank.h"
#include "core/Keys.h"
#include "core/Manager.h"
#include "platform/engine/Engine.h"
#include "platform/render/Image.h"
#include "platform/scene/Node.h"
#include "shell/showFPS.h"

namespace farm {

btnSetting* btnSetting::instance = nullptr;

btnSetting::btnSetting(Engine& engine)
    : musicBG(&engine.audio().music()), musicrandom(&engine.audio().ambient()),
      soundFx(&engine.audio().effects()), engine_(engine) {
    const SoundBank& bank = gameSounds();
    // The animal calls fill slots 0 to 9, so an animal's index is also its sound index; the named
    // sounds follow from 10.
    for (int i = 0; i < kAnimals; ++i) sound[static_cast<std::size_t>(i)] = bank.animalCall(i);
    sound[kLevelUp] = bank.levelUp();
    sound[kHarvest] = bank.harvest();
    sound[kClick] = bank.click();
    sound[kFactory] = bank.factory();
    soundrandom = bank.ambient();
}

btnSetting::~btnSetting() {
    // A button destroyed after a newer one has taken over must not clear the newer one's pointer.
    if (instance == this) instance = nullptr;
}

void btnSetting::awake() {
    instance = this;
}

void btnSetting::start() {
    PrefStore& store = engine_.store();
    // Only a stored 1 means on, here and in the two toggles; any other number counts as off.
    const bool music = store.getInt(keys::music()) == 1;
    const bool sounds = store.getInt(keys::sound()) == 1;
    // Only the off picture is set here; a switch that is on keeps the picture it was built with.
    if (!music) showSwitch(btnMusic, false);
    if (!sounds) showSwitch(btnSound, false);
    // The mutes are set before the music loop starts, so music that is switched off is not started
    // unmuted.
    musicBG->setMute(!music);
    musicrandom->setMute(!music);
    soundFx->setMute(!sounds);
    musicBG->setLoop(gameSounds().music());
    startRoutine(ambient());
}

Routine btnSetting::ambient() {
    for (;;) {
        // The wait comes first in the loop so that an empty clip list still suspends on each pass;
        // otherwise the continue below would spin forever.
        co_await wait(engine_.randomRange(7, 13));
        if (soundrandom.empty()) continue;
        const int pick = engine_.randomRange(0, static_cast<int>(soundrandom.size()) - 1);
        musicrandom->playOneShot(soundrandom[static_cast<std::size_t>(pick)], 1.f);
    }
}

void btnSetting::showSwitch(Ref<Image>& image, bool on) {
    if (Image* img = image.get()) img->picture = on ? On : Off;
}

void btnSetting::Open() {
    click();
    // While this key exists the press only clicks: the panel stays shut and the camera is not
    // locked.
    if (engine_.store().has(keys::huongdan())) return;
    if (Node* d = DialogSetting.get()) d->setActive(true);
    if (Manager::instance) Manager::instance->LockCam();
}

void btnSetting::close() {
    click();
    if (Node* d = DialogSetting.get()) d->setActive(false);
    if (Manager::instance) Manager::instance->UnlockCam();
}

void btnSetting::battatBgMusic() {
    click();
    PrefStore& store = engine_.store();
    // This is the new state, the opposite of the saved one. The same value goes to the store, the
    // picture and both sources, which keeps the three in step.
    const bool on = store.getInt(keys::music()) != 1;
    store.setInt(keys::music(), on ? 1 : 0);
    showSwitch(btnMusic, on);
    musicBG->setMute(!on);
    musicrandom->setMute(!on);
}

void btnSetting::battatSound() {
    // The click is requested before the switch changes, so it is played under the old mute state.
    click();
    PrefStore& store = engine_.store();
    const bool on = store.getInt(keys::sound()) != 1;
    store.setInt(keys::sound(), on ? 1 : 0);
    showSwitch(btnSound, on);
    soundFx->setMute(!on);
}

void btnSetting::toggleFPS() {
    click();
    showFPS* fps = showFPS::instance;
    if (!fps) return;
    fps->toggle();
    showSwitch(btnFPS, fps->shown());
}

void btnSetting::modialogThoat() {
    click();
    if (Node* d = dialogthoatgame.get()) d->setActive(true);
}

void btnSetting::thoat() {
    // Further presses after the first confirmation do nothing, so there is one advert request and
    // one quit routine.
    if (quitting_) return;
    quitting_ = true;
    if (showFullNormal) {
        try {
            showFullNormal();
        } catch (...) {
            // The advert is a courtesy; the game closes regardless.
        }
    }
    if (Node* d = dialogthoatgame.get()) {
        d->setActive(true);
        // The closing message is found by position, as the dialog's second child, so the order of
        // the dialog's children matters.
        if (Node* message = d->child(std::size_t{1})) message->setActive(true);
    }
    startRoutine(quitLater());
}

Routine btnSetting::quitLater() {
    // The delay keeps the closing message up for 1.5 seconds before the engine is asked to quit.
    co_await waitReal(kQuitDelay);
    engine_.requestQuit();
}

void btnSetting::dong() {
    click();
    if (Node* d = dialogthoatgame.get()) d->setActive(false);
}

void btnSetting::play(int index, float volume) {
    // An index outside the 14 slots is dropped silently, so callers need no check of their own
    // against overrun.
    if (index < 0 || index >= static_cast<int>(sound.size())) return;
    soundFx->playOneShot(sound[static_cast<std::size_t>(index)], volume);
}

void btnSetting::click() {
    play(kClick, 0.7f);
}

void btnSetting::thuHoach() {
    play(kHarvest, 0.5f);
}

void btnSetting::quaLevel() {
    play(kLevelUp, 1.f);
}

void btnSetting::NhaMay() {
    play(kFactory, 0.7f);
}

void btnSetting::SoundVatnuoi(int i) {
    // The check in play() is not enough here: 10 to 13 are valid slots, so index 10 would sound
    // the level-up instead of an animal.
    if (i < 0 || i >= kAnimals) return;
    play(i, 0.7f);
}

} // namespace farm
