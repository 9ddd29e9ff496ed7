// The settings button: switches that survive a restart, the tutorial rule, quitting, the sounds.
#include "ShellFixture.h"

#include "assets/SoundBank.h"
#include "core/Keys.h"
#include "platform/render/Image.h"
#include "platform/render/Label.h"
#include "shell/ShellPaths.h"
#include "shell/btnSetting.h"

#include <functional>
#include <stdexcept>
#include <vector>

using namespace farm;
using farm::testing::ShellFixture;

namespace {

using Settings = ShellFixture;

// Checks the settings and quit dialogs through taps on node paths, and their effect on the stored
// switches, the mixer, the camera and the quit request. Keys are written before launch(), which
// builds the shell from them. restart() begins a new run on the same store, so anything taken from
// the engine has to be fetched again afterwards. The sound tests call the button's methods
// directly and look at what the audio sources hold or render.
const std::string kSettings = "DialogSetting/", kQuit = "dialogthoatgame/";
// Strings at namespace scope in one file are initialised in the order written, so kSettings is
// ready here.
const std::string kMusicSwitch = kSettings + paths::settings::kMusic;
const std::string kSoundSwitch = kSettings + paths::settings::kSound;

std::string picture(Node& n) {
    return n.get<Image>()->picture;
}

TEST_F(Settings, SwitchesWriteTheirKeysMuteTheSourcesAndSurviveARestart) {
    store.setInt(keys::music(), 1);
    store.setInt(keys::sound(), 1);
    launch();
    Mixer& audio = engine->audio();
    EXPECT_FALSE(audio.music().muted());
    EXPECT_FALSE(audio.effects().muted());
    EXPECT_TRUE(audio.music().hasLoop()) << "the farm starts its music";

    // Through the real buttons: open the panel, press both switches.
    tap("btnSetting");
    // The switches sit in this panel, so the test stops if it did not open.
    ASSERT_TRUE(node("DialogSetting").activeSelf());
    tap(kMusicSwitch);
    tap(kSoundSwitch);
    EXPECT_EQ(store.getInt(keys::music()), 0);
    EXPECT_EQ(store.getInt(keys::sound()), 0);
    EXPECT_TRUE(audio.music().muted());
    EXPECT_TRUE(audio.ambient().muted());
    EXPECT_TRUE(audio.effects().muted());
    EXPECT_EQ(picture(node(kMusicSwitch)), "svg:checkbox_off");
    EXPECT_EQ(picture(node(kSoundSwitch)), "svg:checkbox_off");

    // A new run on the same store starts muted, with both switches off.
    restart();
    // Taken afresh, as the mixer above belonged to the run that has ended.
    Mixer& again = engine->audio();
    EXPECT_TRUE(again.music().muted());
    EXPECT_TRUE(again.ambient().muted());
    EXPECT_TRUE(again.effects().muted());
    EXPECT_EQ(picture(node(kMusicSwitch)), "svg:checkbox_off");
    EXPECT_EQ(picture(node(kSoundSwitch)), "svg:checkbox_off");

    // One press each turns them back on.
    btnSetting::instance->battatBgMusic();
    // Each handler flips the stored value, here from 0 to 1, and works without the panel being
    // open.
    btnSetting::instance->battatSound();
    EXPECT_EQ(store.getInt(keys::music()), 1);
    EXPECT_EQ(store.getInt(keys::sound()), 1);
    EXPECT_FALSE(again.music().muted());
    EXPECT_FALSE(again.ambient().muted());
    EXPECT_FALSE(again.effects().muted());
    EXPECT_EQ(picture(node(kMusicSwitch)), "svg:checkbox_on");
    EXPECT_EQ(picture(node(kSoundSwitch)), "svg:checkbox_on");
}

TEST_F(Settings, TheSwitchesFollowTheKeysWhenTheFarmIsBuiltAgainOnTheSameEngine) {
    store.setInt(keys::music(), 0);
    store.setInt(keys::sound(), 1);
    launch();
    // Building the farm scene again (the loading screen re-entered) must not flip the mixer back.
    Scene& scene = engine->newScene();
    // The new scene starts without a camera, so one is added before the shell is built on it.
    scene.create("Main Camera").add<Camera>();
    buildShell(*engine, Canvas::createScreen(scene, "GUI2", 10));
    frame();
    EXPECT_TRUE(engine->audio().music().muted());
    // Music is off and sound on, which shows that the ambient source follows the music switch and
    // not the sound switch.
    EXPECT_TRUE(engine->audio().ambient().muted());
    EXPECT_FALSE(engine->audio().effects().muted());
}

TEST_F(Settings, DuringTheTutorialOpenOnlyClicks) {
    store.setInt(keys::huongdan(), 3);
    launch();
    AudioSource& fx = engine->audio().effects();
    // Taken after launch, so only the voice added by Open() is counted.
    const int before = fx.activeVoices();
    btnSetting::instance->Open();
    EXPECT_EQ(fx.activeVoices(), before + 1) << "the click still plays";
    EXPECT_FALSE(node("DialogSetting").activeSelf());
    EXPECT_FALSE(engine->camera()->locked);
}

TEST_F(Settings, OpenShowsThePanelAndHoldsTheCameraCloseLetsGo) {
    launch();
    btnSetting::instance->Open();
    EXPECT_TRUE(node("DialogSetting").activeSelf());
    EXPECT_TRUE(engine->camera()->locked);
    tap(kSettings + paths::settings::kClose);
    EXPECT_FALSE(node("DialogSetting").activeSelf());
    EXPECT_FALSE(engine->camera()->locked);
}

TEST_F(Settings, ConfirmingTheQuitShowsTheMessageAndEndsTheGameOneAndAHalfSecondsLater) {
    launch();
    int adverts = 0;
    // Counts the call and then throws, to show that a failing advert cannot hold up the quit.
    btnSetting::instance->showFullNormal = [&] {
        ++adverts;
        throw std::runtime_error("no advert today");
    };
    tap("btnSetting");
    tap(kSettings + paths::settings::kQuit);
    ASSERT_TRUE(node("dialogthoatgame").activeSelf());
    EXPECT_FALSE(node("dialogthoatgame/1").activeSelf());

    tap(kQuit + paths::quit::kYes);
    EXPECT_EQ(adverts, 1) << "the host's advert is asked for, and its failure ignored";
    EXPECT_TRUE(node("dialogthoatgame/1").activeSelf()) << "child 1 is the closing message";
    EXPECT_FALSE(engine->quitRequested());
    // 1.3 s is short of the 1.5 s delay; the 0.25 s that follow bring it to 1.55 s, just past it.
    seconds(1.3);
    EXPECT_FALSE(engine->quitRequested());
    seconds(0.25);
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(Settings, NoClosesTheQuitDialogAndTheGameGoesOn) {
    launch();
    btnSetting::instance->modialogThoat();
    tap(kQuit + paths::quit::kNo);
    EXPECT_FALSE(node("dialogthoatgame").activeSelf());
    // Twice the delay of a confirmed quit, so one started by mistake would have ended the game by
    // now.
    seconds(3);
    EXPECT_FALSE(engine->quitRequested());
}

TEST_F(Settings, EveryPanelTextIsInTheDeviceLanguage) {
    launch();
    EXPECT_EQ(node(kSettings + paths::settings::kTitle).get<Label>()->text, "Cài đặt");
    EXPECT_EQ(node(kSettings + paths::settings::kMusicText).get<Label>()->text, "Nhạc nền");
    EXPECT_EQ(node("dialogthoatgame/1/Text").get<Label>()->text, "Cảm ơn!!!");
    // The question's mark is held to its word, so a narrow box never leaves "?" alone on a line.
    EXPECT_EQ(node(kQuit + paths::quit::kQuestion).get<Label>()->text, "Bạn có muốn thoát trò chơi\u00A0?");
    device.setLanguage("en");
    // The panels are built again after the change, so this covers a language picked up at the
    // start of a run, not a switch in the middle of one.
    restart();
    EXPECT_EQ(node(kSettings + paths::settings::kTitle).get<Label>()->text, "Settings");
    EXPECT_EQ(node(kQuit + paths::quit::kYes + "/Text").get<Label>()->text, "Yes");
    EXPECT_EQ(node(kQuit + paths::quit::kQuestion).get<Label>()->text, "Do you want to quit the game?");
}

// What the effects source renders in its first block is the clip scaled by the one-shot volume.
struct SoundCase {
    const char* name;
    std::function<void(btnSetting&)> play;
    std::function<const AudioClip&(const SoundBank&)> clip; // empty: nothing plays
    // The factor on the clip's samples: at 0.7 a sample of 0.5 comes out as 0.35. Unused when clip
    // is empty.
    float volume;
};

TEST_F(Settings, EachSoundPlaysItsClipAtItsVolumeOnTheEffectsSource) {
    store.setInt(keys::sound(), 1);
    launch();
    // The clip lambdas return auto& so that the reference passed on by std::function is to the
    // bank's own clip. With plain auto they would return a copy and the reference would dangle.
    // Indices 10 and -1 lie just outside the animals 0 to 9.
    const std::vector<SoundCase> cases = {
        {"click", [](btnSetting& s) { s.click(); }, [](const SoundBank& b) -> auto& {return b.click();
}
, 0.7f
} // namespace
, {"thuHoach", [](btnSetting& s) { s.thuHoach(); }, [](const SoundBank& b) -> auto& {return b.harvest();
}
, 0.5f
}
, {"quaLevel", [](btnSetting& s) { s.quaLevel(); }, [](const SoundBank& b) -> auto& {return b.levelUp();
}
, 1.f
}
, {"NhaMay", [](btnSetting& s) { s.NhaMay(); }, [](const SoundBank& b) -> auto& {return b.factory();
}
, 0.7f
}
, {"SoundVatnuoi(0) the bee", [](btnSetting& s) { s.SoundVatnuoi(0); },
   [](const SoundBank& b) -> auto& {return b.animalCall(0);
}
, 0.7f
}
, {"SoundVatnuoi(1) the chicken", [](btnSetting& s) { s.SoundVatnuoi(1); },
   [](const SoundBank& b) -> auto& {return b.animalCall(1);
}
, 0.7f
}
, {"SoundVatnuoi(9)", [](btnSetting& s) { s.SoundVatnuoi(9); },
   [](const SoundBank& b) -> auto& {return b.animalCall(9);
}
, 0.7f
}
, {"SoundVatnuoi(10) is no animal", [](btnSetting& s) { s.SoundVatnuoi(10); }, nullptr, 0},
    {"SoundVatnuoi(-1) is no animal", [](btnSetting& s) { s.SoundVatnuoi(-1); }, nullptr, 0},
}
;
AudioSource& fx = engine->audio().effects();
constexpr int kFrames = 2048;
for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Voices left from the case before would be mixed into this one's output.
    fx.stopOneShots();
    c.play(*btnSetting::instance);
    // Two floats a frame, one for each channel, so 4096 for 2048 frames.
    std::vector<float> out(2 * kFrames, 0.f);
    fx.render(out.data(), kFrames);
    // An index that is no animal must leave the source without a voice.
    if (!c.clip) {
        EXPECT_EQ(fx.activeVoices(), 0);
        continue;
    }
    const auto samples = c.clip(gameSounds()).samples();
    // The loop reads this many samples, so a shorter clip has to stop the test here.
    ASSERT_GE(samples.size(), std::size_t{kFrames});
    float peak = 0;
    for (int k = 0; k < kFrames; ++k) {
        // The clip has one sample a frame while the output has two, so frame k is at 2 * k. Only
        // the first channel is compared.
        ASSERT_NEAR(out[2 * k], samples[k] * c.volume, 1e-5f) << "frame " << k;
        peak = std::max(peak, std::abs(samples[k]));
    }
    EXPECT_GT(peak, 0.01f) << "a silent opening would prove nothing";
}
}

TEST_F(Settings, TheSoundTableFollowsTheAnimalIndicesThenLevelUpHarvestClickFactory) {
    launch();
    const SoundBank& bank = gameSounds();
    const auto& sound = btnSetting::instance->sound;
    // The slot number is the animal's index, so a clip inserted among the first ten would shift
    // all the later ones.
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(sound[i].sameSamplesAs(bank.animalCall(i))) << i;
    EXPECT_TRUE(sound[10].sameSamplesAs(bank.levelUp()));
    EXPECT_TRUE(sound[11].sameSamplesAs(bank.harvest()));
    EXPECT_TRUE(sound[12].sameSamplesAs(bank.click()));
    EXPECT_TRUE(sound[13].sameSamplesAs(bank.factory()));
}

TEST_F(Settings, BirdsongComesEverySevenToThirteenSecondsOnTheAmbientSource) {
    launch();
    AudioSource& ambient = engine->audio().ambient();
    seconds(6.9);
    EXPECT_EQ(ambient.activeVoices(), 0) << "never before 7 s";
    // 6.9 + 6.2 = 13.1 s, past the longest wait of 13 s but short of 14 s, the earliest time for a
    // second song.
    seconds(6.2);
    EXPECT_EQ(ambient.activeVoices(), 1) << "once by 13 s";
    // Active voices serve as the count of songs begun, so the check relies on none dropping out in
    // this time.
    seconds(60);
    // 61 more seconds hold between four (every 13 s) and nine (every 7 s) more songs.
    EXPECT_GE(ambient.activeVoices(), 1 + 4);
    // The run is now at 73.1 s. If the first song came at 7 s, the 66.1 s since hold at most nine
    // waits of 7 s; if it came at 13 s, the 60.1 s since hold at least four of 13 s.
    EXPECT_LE(ambient.activeVoices(), 1 + 9);
}

} // namespace
