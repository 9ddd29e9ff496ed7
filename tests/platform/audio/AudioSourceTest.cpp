// Playback of one source on hand-made clips: gain, mute, pitch, one-shots, loops, voice limit, pause.
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace farm {
namespace {

// Renders single AudioSource objects on small generated clips and compares the output sample by
// sample. Constant clips make gains and sums visible, while ramp clips show which clip position
// was read. Tests mostly set up a source, start one-shots or a loop, and call the render helper,
// which passes in a zeroed stereo buffer and returns the left channel. Each render call continues
// where the previous one stopped, so block lengths and their order are part of a test.
AudioClip constantClip(float value, int frames) {
    return AudioClip("constant", std::vector<float>(static_cast<std::size_t>(frames), value));
}

// 0, 1/n, 2/n, ...: every frame has its own value, so any skipped, repeated or misplaced sample shows.
AudioClip rampClip(int frames) {
    std::vector<float> s(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) s[static_cast<std::size_t>(i)] = static_cast<float>(i) / frames;
    return AudioClip("ramp", std::move(s));
}

// Renders `frames` frames and returns the left channel, checking the right one matches it.
std::vector<float> render(AudioSource& source, int frames) {
    // Must start at zero because AudioSource::render adds to the buffer. Frame i occupies 2i
    // (left) and 2i + 1 (right).
    std::vector<float> stereo(2 * static_cast<std::size_t>(frames), 0.0f);
    source.render(stereo.data(), frames);
    std::vector<float> left(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        left[static_cast<std::size_t>(i)] = stereo[2 * static_cast<std::size_t>(i)];
        EXPECT_EQ(stereo[2 * static_cast<std::size_t>(i)], stereo[2 * static_cast<std::size_t>(i) + 1]) << i;
    }
    return left;
}

TEST(AudioSource, OneShotPlaysAtSourceTimesShotVolumeThenFinishes) {
    struct Case {
        float sourceVolume, shotVolume, expected;
    };
    // The expected level is the clip's 0.5 times both volumes, so 0.5 x 0.5 x 0.5 = 0.125. The
    // 300-frame clip ends inside the 400 frames rendered, with frame 299 still at full level and
    // frame 300 silent.
    for (const Case& c : {Case{1, 1, 0.5f}, Case{0.5f, 1, 0.25f}, Case{0.5f, 0.5f, 0.125f}, Case{0, 1, 0},
                          Case{3, 1, 0.5f} /* clamped to 1 */}) {
        AudioSource source("effects");
        source.setVolume(c.sourceVolume);
        source.playOneShot(constantClip(0.5f, 300), c.shotVolume);
        const std::vector<float> out = render(source, 400);
        EXPECT_FLOAT_EQ(out[0], c.expected) << c.sourceVolume << " x " << c.shotVolume;
        EXPECT_FLOAT_EQ(out[299], c.expected);
        EXPECT_EQ(out[300], 0.0f);
        EXPECT_EQ(source.activeVoices(), 0);
    }
}

TEST(AudioSource, RenderAddsToWhatIsAlreadyInTheBuffer) {
    AudioSource source("effects");
    source.playOneShot(constantClip(0.25f, 10));
    // Calls render directly below, as the helper's buffer starts at zero and could not show the
    // sum 0.5 + 0.25.
    std::vector<float> stereo(20, 0.5f);
    source.render(stereo.data(), 10);
    for (float s : stereo) EXPECT_FLOAT_EQ(s, 0.75f);
}

TEST(AudioSource, MuteSilencesButKeepsTimeMovingAndRampsWithoutClicks) {
    AudioSource source("music");
    source.setLoop(constantClip(0.8f, 5000));
    render(source, 100);
    source.setMute(true);
    // Two ramp lengths let the fade finish inside the block. A linear fade from 0.8 changes by 0.8
    // / kRampFrames per frame; the extra 1e-6 covers float rounding.
    const std::vector<float> fading = render(source, 2 * AudioSource::kRampFrames);
    for (std::size_t i = 1; i < fading.size(); ++i) {
        EXPECT_LE(std::fabs(fading[i] - fading[i - 1]), 0.8f / AudioSource::kRampFrames + 1e-6f) << i;
    }
    EXPECT_EQ(fading.back(), 0.0f);
    const double before = source.loopPosition();
    render(source, 50);
    EXPECT_DOUBLE_EQ(source.loopPosition(), before + 50); // a muted loop keeps playing silently

    source.setMute(false);
    const std::vector<float> back = render(source, 2 * AudioSource::kRampFrames);
    EXPECT_FLOAT_EQ(back.back(), 0.8f);
}

TEST(AudioSource, SettingsMadeBeforeASoundStartsApplyFromItsFirstSample) {
    AudioSource muted("ambient"), quiet("effects");
    muted.setMute(true);
    muted.setLoop(constantClip(0.5f, 100));
    quiet.setVolume(0.25f);
    quiet.playOneShot(constantClip(0.5f, 100));
    EXPECT_EQ(render(muted, 1)[0], 0.0f);
    EXPECT_FLOAT_EQ(render(quiet, 1)[0], 0.125f);
}

TEST(AudioSource, PitchTwoPlaysEveryOtherSampleInHalfTheTime) {
    AudioSource source("effects");
    const AudioClip ramp = rampClip(1000);
    source.setPitch(2);
    source.playOneShot(ramp);
    const std::vector<float> out = render(source, 600);
    // At pitch 2 frame k reads sample 2k, so 1000 samples last 500 frames.
    for (int k = 0; k < 500; ++k)
        ASSERT_FLOAT_EQ(out[static_cast<std::size_t>(k)], ramp.samples()[2 * k]) << k;
    EXPECT_EQ(out[500], 0.0f);
    EXPECT_EQ(source.activeVoices(), 0);
}

TEST(AudioSource, PitchBelowOneInterpolatesLinearly) {
    AudioSource source("effects");
    source.playOneShot(rampClip(100), 1.0f, 0.5f); // the shot's own pitch, on top of the source's
    const std::vector<float> out = render(source, 210);
    // Frame k reads position k / 2, where the ramp is worth k / 200: frame 3 lies at 1.5, between
    // 0.01 and 0.02, and gives 0.015.
    for (int k = 0; k < 198; ++k) ASSERT_NEAR(out[static_cast<std::size_t>(k)], k / 200.0f, 1e-6f) << k;
    // The last step interpolates from the final sample towards silence, then the voice ends.
    EXPECT_NEAR(out[199], 0.99f / 2, 1e-6f);
    EXPECT_EQ(out[200], 0.0f);
}

TEST(AudioSource, OneShotsOverlayAndEachFinishesOnItsOwn) {
    AudioSource source("effects");
    source.playOneShot(constantClip(0.1f, 100));
    source.playOneShot(constantClip(0.2f, 50));
    EXPECT_EQ(source.activeVoices(), 2);
    const std::vector<float> out = render(source, 150);
    EXPECT_FLOAT_EQ(out[0], 0.3f);
    EXPECT_FLOAT_EQ(out[49], 0.3f);
    EXPECT_FLOAT_EQ(out[50], 0.1f);
    EXPECT_FLOAT_EQ(out[99], 0.1f);
    EXPECT_EQ(out[100], 0.0f);
    EXPECT_EQ(source.activeVoices(), 0);
}

TEST(AudioSource, LoopWrapsSeamlesslyWhateverTheBlockSize) {
    const AudioClip ramp = rampClip(100);
    AudioSource whole("music"), pieces("music");
    whole.setLoop(ramp);
    pieces.setLoop(ramp);
    const std::vector<float> once = render(whole, 350);
    for (int k = 0; k < 350; ++k)
        ASSERT_FLOAT_EQ(once[static_cast<std::size_t>(k)], ramp.samples()[k % 100]) << k;

    std::vector<float> joined;
    // The lengths add up to 350. Blocks end at 1, 38, 102, 201 and 301, so the wraps at 100, 200
    // and 300 fall inside a block, and the joined result must equal the single render exactly.
    for (int block : {1, 37, 64, 99, 100, 49}) {
        const std::vector<float> part = render(pieces, block);
        joined.insert(joined.end(), part.begin(), part.end());
    }
    ASSERT_EQ(joined.size(), once.size());
    EXPECT_EQ(joined, once);
}

TEST(AudioSource, PitchedLoopInterpolatesAcrossTheSeam) {
    AudioSource source("music");
    source.setLoop(constantClip(0.5f, 7)); // a constant clip must stay constant through every wrap
    source.setPitch(0.75f);
    for (float s : render(source, 500)) ASSERT_FLOAT_EQ(s, 0.5f);

    AudioSource ramp("music");
    ramp.setLoop(rampClip(10));
    ramp.setPitch(0.5f);
    // At half speed frame 19 reads position 9.5, frame 20 wraps to 0 and frame 21 reads 0.5. This
    // ramp starts at 0, so fading to silence would also give 0.45; it is the constant clip above
    // that rules this out.
    const std::vector<float> out = render(ramp, 22);
    EXPECT_NEAR(out[19], 0.45f, 1e-6f); // halfway from the last sample (0.9) back to the first (0)
    EXPECT_NEAR(out[20], 0.0f, 1e-6f);
    EXPECT_NEAR(out[21], 0.05f, 1e-6f);
}

TEST(AudioSource, SettingTheSameLoopAgainDoesNotRestartIt) {
    AudioSource source("music");
    const AudioClip music = rampClip(1000);
    source.setLoop(music);
    render(source, 300);
    source.setLoop(music);
    EXPECT_DOUBLE_EQ(source.loopPosition(), 300);
    // Equal name and samples do not make two clips the same: this one matches music in both and
    // still restarts.
    source.setLoop(rampClip(1000)); // a different clip starts from the top
    EXPECT_DOUBLE_EQ(source.loopPosition(), 0);
    source.setLoop(AudioClip());
    EXPECT_FALSE(source.hasLoop());
}

TEST(AudioSource, WhenAllVoicesAreBusyTheOldestIsDropped) {
    AudioSource source("effects", 4);
    // Powers of two, so the sum says exactly which voices are still playing.
    for (float value : {1.0f, 2.0f, 4.0f, 8.0f, 16.0f}) source.playOneShot(constantClip(value / 64, 100));
    EXPECT_EQ(source.activeVoices(), 4);
    // The fifth shot pushes out the 1, leaving 2 + 4 + 8 + 16 = 30. The 100-frame clips cannot end
    // during these one-frame renders, so only the voice limit removes a voice.
    EXPECT_FLOAT_EQ(render(source, 1)[0], 30.0f / 64);

    source.playOneShot(constantClip(32.0f / 64, 100)); // now the 2 goes
    EXPECT_FLOAT_EQ(render(source, 1)[0], 60.0f / 64);
}

TEST(AudioSource, PauseFadesOutHoldsPositionAndResumes) {
    AudioSource source("music");
    const AudioClip ramp = rampClip(5000);
    source.setLoop(ramp);
    render(source, 1000);
    source.setPaused(true);
    // The loop keeps moving while it fades, so it stops about one ramp after frame 1000; the 10
    // extra frames reach past the end of the fade.
    render(source, AudioSource::kRampFrames + 10);
    const double held = source.loopPosition();
    EXPECT_NEAR(held, 1000 + AudioSource::kRampFrames, 2.0);
    const std::vector<float> silent = render(source, 500);
    for (float s : silent) ASSERT_EQ(s, 0.0f);
    EXPECT_DOUBLE_EQ(source.loopPosition(), held);

    source.setPaused(false);
    // The last of these kRampFrames + 1 frames has index kRampFrames and full gain again, so it
    // must equal the clip at held + kRampFrames. The clip has to be long enough for that index.
    const std::vector<float> resumed = render(source, AudioSource::kRampFrames + 1);
    EXPECT_FLOAT_EQ(resumed.back(),
                    ramp.samples()[static_cast<std::size_t>(held) + AudioSource::kRampFrames]);
}

TEST(AudioSource, RejectsNonsense) {
    EXPECT_THROW(AudioSource(""), std::invalid_argument);
    EXPECT_THROW(AudioSource("x", 0), std::invalid_argument);
    AudioSource source("effects");
    EXPECT_THROW(source.setVolume(NAN), std::invalid_argument);
    EXPECT_THROW(source.setPitch(NAN), std::invalid_argument);
    EXPECT_THROW(source.playOneShot(constantClip(1, 1), NAN), std::invalid_argument);
    // A finite pitch out of range is clamped, unlike NaN, which throws. Likewise an empty clip is
    // no error but starts no voice.
    source.setPitch(100);
    EXPECT_FLOAT_EQ(source.pitch(), AudioSource::kMaxPitch);
    source.setPitch(-1);
    EXPECT_FLOAT_EQ(source.pitch(), AudioSource::kMinPitch);
    source.playOneShot(AudioClip());
    EXPECT_EQ(source.activeVoices(), 0);

    try {
        AudioClip("broken", {0.0f, INFINITY});
        FAIL() << "a clip with an infinite sample was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("broken"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("sample 1"), std::string::npos);
    }
}

TEST(AudioSource, VoicesKeepTheirClipAliveAfterTheCallerDropsIt) {
    AudioSource source("effects");
    {
        AudioClip temporary = constantClip(0.5f, 100);
        source.playOneShot(temporary);
    }
    // The caller's AudioClip is gone by now, so the voice itself must keep the samples alive up to
    // its last frame, 99.
    EXPECT_FLOAT_EQ(render(source, 100)[99], 0.5f);
}

} // namespace
} // namespace farm
