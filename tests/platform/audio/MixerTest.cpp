// The mixer: summing sources, master volume, soft clipping, the int16 output, naming and parameters.
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <stdexcept>
#include <thread>
#include <vector>

namespace farm {
namespace {

// Feeds the music, ambient and effects sources of a Mixer with generated clips and checks the
// final stereo output. The helper mix passes in a buffer full of junk and returns both channels
// interleaved, with frame i at 2i and 2i + 1. Level checks look past the master ramp, while the
// ramp test limits the step between frames. The last test shares one mixer between two threads.
AudioClip constantClip(float value, int frames) {
    return AudioClip("constant", std::vector<float>(static_cast<std::size_t>(frames), value));
}

std::vector<float> mix(Mixer& mixer, int frames) {
    std::vector<float> stereo(2 * static_cast<std::size_t>(frames), 123.0f); // mix must overwrite
    mixer.mix(stereo.data(), frames);
    return stereo;
}

TEST(Mixer, StartsWithTheGameSourcesAndFindsThemByName) {
    Mixer mixer;
    EXPECT_EQ(mixer.sourceNames(), (std::vector<std::string>{"music", "ambient", "effects"}));
    EXPECT_EQ(&mixer.music(), &mixer.source("music"));
    // For an unknown name findSource returns null, while source throws and lists the known names.
    EXPECT_EQ(mixer.findSource("voices"), nullptr);

    AudioSource& voices = mixer.addSource("voices", 2);
    EXPECT_EQ(mixer.findSource("voices"), &voices);
    EXPECT_EQ(voices.maxVoices(), 2);
    EXPECT_THROW(mixer.addSource("music"), std::invalid_argument);
    EXPECT_THROW(mixer.addSource(""), std::invalid_argument);
    try {
        mixer.source("radio");
        FAIL() << "an unknown source was found";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("'radio'"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("music, ambient, effects, voices"), std::string::npos);
    }
}

TEST(Mixer, SumsSourcesIntoBothChannelsAndAppliesMasterVolume) {
    struct Case {
        float master, expected;
    };
    for (const Case& c : {Case{1, 0.6f}, Case{0.5f, 0.3f}, Case{0, 0}}) {
        Mixer mixer;
        mixer.setMasterVolume(c.master);
        mixer.music().setLoop(constantClip(0.4f, 64));
        mixer.effects().playOneShot(constantClip(0.2f, 2000));
        mixer.ambient().setMute(true);
        // Muted, so its 0.3 must not count: the sum is 0.4 + 0.2 = 0.6 at full master, not 0.9.
        // The effect lasts 2000 frames and the music loops, so both still sound at frame 999.
        mixer.ambient().setLoop(constantClip(0.3f, 64));
        const std::vector<float> out = mix(mixer, 1000); // past the master ramp
        EXPECT_NEAR(out[2 * 999], c.expected, 1e-6f) << "master " << c.master;
        EXPECT_NEAR(out[2 * 999 + 1], c.expected, 1e-6f);
    }
}

TEST(Mixer, MasterVolumeChangesRampInsteadOfJumping) {
    Mixer mixer;
    mixer.music().setLoop(constantClip(0.5f, 100));
    mix(mixer, 10);
    mixer.setMasterVolume(0);
    const std::vector<float> out = mix(mixer, 2 * AudioSource::kRampFrames);
    // Steps by 2 to compare left samples only; neighbours in the buffer are the two channels of
    // one frame.
    for (std::size_t i = 2; i < out.size(); i += 2) {
        ASSERT_LE(std::fabs(out[i] - out[i - 2]), 0.5f / AudioSource::kRampFrames + 1e-6f) << i;
    }
    EXPECT_EQ(out[out.size() - 2], 0.0f);
    EXPECT_THROW(mixer.setMasterVolume(NAN), std::invalid_argument);
}

TEST(Mixer, SoftClipIsTransparentBelowTheKneeAndNeverPassesOne) {
    for (float x : {0.0f, 0.1f, -0.5f, Mixer::kSoftClipKnee}) EXPECT_EQ(Mixer::softClip(x), x);
    float previous = Mixer::softClip(Mixer::kSoftClipKnee);
    for (float x = Mixer::kSoftClipKnee + 0.01f; x < 20.0f; x += 0.01f) {
        const float y = Mixer::softClip(x);
        ASSERT_GE(y, previous) << x; // monotonic: louder in never comes out quieter
        ASSERT_LE(y, 1.0f) << x;
        ASSERT_EQ(Mixer::softClip(-x), -y) << x;
        previous = y;
    }
    // Smooth at the knee: the slope just above matches the straight part below.
    const float h = 1e-3f;
    EXPECT_NEAR((Mixer::softClip(Mixer::kSoftClipKnee + h) - Mixer::kSoftClipKnee) / h, 1.0f, 0.01f);
}

TEST(Mixer, APileOfLoudEffectsStaysInRange) {
    Mixer mixer;
    for (int i = 0; i < 16; ++i) mixer.effects().playOneShot(constantClip(0.9f, 500));
    // The shots can add up to 14.4, far above 1. They end by frame 500, leaving the loop alone at
    // -0.9 for the last 100 frames, so the negative side is reached too.
    mixer.music().setLoop(constantClip(-0.9f, 10));
    for (float s : mix(mixer, 600)) {
        ASSERT_LE(s, 1.0f);
        ASSERT_GE(s, -1.0f);
    }
}

TEST(Mixer, Int16OutputMatchesTheFloatMix) {
    // Longer than the int16 path's internal chunk, to cover chunk joins.
    std::vector<float> clip(3000);
    for (std::size_t i = 0; i < clip.size(); ++i) clip[i] = std::sin(static_cast<float>(i) * 0.05f) * 0.9f;
    // Mixing advances the sources, so the two output formats need a mixer each, fed with the same
    // samples.
    Mixer asFloat, asInt;
    asFloat.effects().playOneShot(AudioClip("sine", clip));
    asInt.effects().playOneShot(AudioClip("sine", clip));
    const std::vector<float> f = mix(asFloat, 3100);
    std::vector<std::int16_t> s(2 * 3100);
    asInt.mix(s.data(), 3100);
    // Rounding to the nearest integer is off by at most 0.5; 0.01 more covers float error. Plain
    // truncation could be off by almost 1 and would fail.
    for (std::size_t i = 0; i < s.size(); ++i) { ASSERT_NEAR(s[i], f[i] * 32767.0f, 0.51f) << i; }
}

TEST(Mixer, StoresNamedParameters) {
    Mixer mixer;
    EXPECT_FALSE(mixer.hasParameter("pitchBend"));
    EXPECT_EQ(mixer.parameter("pitchBend"), 0.0f);
    // The fallback counts only while the name is unset: after the two set calls the last value,
    // 0.75, wins over it.
    EXPECT_EQ(mixer.parameter("pitchBend", 1.0f), 1.0f);
    mixer.setParameter("pitchBend", 1.25f);
    mixer.setParameter("pitchBend", 0.75f);
    EXPECT_TRUE(mixer.hasParameter("pitchBend"));
    EXPECT_EQ(mixer.parameter("pitchBend", 1.0f), 0.75f);
    EXPECT_THROW(mixer.setParameter("", 1), std::invalid_argument);
    EXPECT_THROW(mixer.setParameter("pitchBend", NAN), std::invalid_argument);
}

TEST(Mixer, MainThreadChangesWhileTheAudioThreadMixes) {
    Mixer mixer;
    const AudioClip shot = constantClip(0.3f, 200);
    const AudioClip loopA = constantClip(0.2f, 300), loopB = constantClip(-0.2f, 170);
    std::atomic<bool> stop{false};
    std::atomic<bool> outOfRange{false};
    std::thread audio([&] {
        std::vector<float> block(2 * 256);
        while (!stop.load()) {
            mixer.mix(block.data(), 256);
            for (float s : block) {
                // Written as a negated range test because NaN fails both comparisons and is caught
                // this way. The result goes into an atomic flag that the main thread checks after
                // the join.
                if (!(s >= -1.0f && s <= 1.0f)) outOfRange = true;
            }
        }
    });
    for (int i = 0; i < 3000; ++i) {
        mixer.effects().playOneShot(shot, 0.5f, 1.0f + (i % 5) * 0.1f);
        mixer.music().setLoop(i % 2 ? loopA : loopB);
        mixer.music().setPitch(0.5f + (i % 7) * 0.2f);
        mixer.ambient().setPaused(i % 3 == 0);
        mixer.setMasterVolume((i % 10) / 10.0f);
        if (i == 1500) mixer.addSource("late");
    }
    stop = true;
    // The join must come before the locals go: the thread uses mixer and both flags by reference,
    // and destroying a joinable std::thread ends the program.
    audio.join();
    EXPECT_FALSE(outOfRange.load());
}

} // namespace
} // namespace farm
