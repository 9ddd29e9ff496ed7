// The settings button: the settings panel, the music and sound switches, the quit dialog, every sound.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace farm {

class AudioSource;
class Engine;
class Image;

// Lives on the HUD's settings button "btnSetting"; every part of the game plays its sounds
// through `instance` (click on nearly every panel, harvest, level-up, factory, animal calls).
// When the farm screen starts it puts the saved switches "music" and "sound" onto the audio
// sources and the switch pictures, starts the music and begins the ambient routine: a birdsong
// clip every 7 to 13 seconds on the ambient source.
//
// The sources are the engine mixer's music, ambient and effects channels. They outlive a scene,
// so the mute states are set from the saved switches rather than flipped: flipping would undo
// itself each time the farm screen is built again on the same engine.
class btnSetting : public Component {
public:
    static btnSetting* instance;
    // Sound indices: 0 to 9 the animal calls by animal index, then these.
    static constexpr int kAnimals = 10;
    static constexpr int kLevelUp = 10;
    static constexpr int kHarvest = 11;
    static constexpr int kClick = 12;
    static constexpr int kFactory = 13;
    static constexpr double kQuitDelay = 1.5;

    explicit btnSetting(Engine& engine);
    ~btnSetting() override;

    NodeRef DialogSetting;
    AudioSource* musicBG;
    AudioSource* musicrandom;
    AudioSource* soundFx;
    std::string On = "svg:checkbox_on";
    std::string Off = "svg:checkbox_off";
    Ref<Image> btnMusic;
    Ref<Image> btnSound;
    std::vector<AudioClip> soundrandom;
    std::array<AudioClip, 14> sound;
    bool check = false; // kept from the game's data, not used
    NodeRef dialogthoatgame;
    // The frame-rate switch of the settings panel (not saved).
    Ref<Image> btnFPS;

    // The host's full-screen advertisement, asked for when the player confirms quitting
    // (MyAdvertisement.ShowFullNormal). A no-op until the advertising bridge sets it; whatever
    // it throws is ignored, as a failed advert must never keep the game from closing.
    std::function<void()> showFullNormal;

    void Open();
    void close();
    void battatBgMusic();
    void battatSound();
    void modialogThoat();
    void thoat();
    void dong();
    void click();
    void thuHoach();
    void quaLevel();
    void NhaMay();
    // An animal's call by animal index; an index without a call plays nothing.
    void SoundVatnuoi(int i);
    // The settings panel's frame-rate switch.
    void toggleFPS();

    // Whether a quit has been confirmed (the closing message is showing).
    bool quitting() const { return quitting_; }

    void awake() override;
    void start() override;

private:
    Routine ambient();
    Routine quitLater();
    void play(int index, float volume);
    void showSwitch(Ref<Image>& image, bool on);

    Engine& engine_;
    bool quitting_ = false;
};

} // namespace farm
