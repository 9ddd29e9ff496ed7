// The audio device on SDL's dummy driver pulls from the mixer; without a device the game is silent.
#include "platform/backend/sdl/SdlAudioDevice.h"

#include "platform/audio/Mixer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace farm {
namespace {

// Sets SDL_AUDIODRIVER for one test and puts the headless default back afterwards.
struct AudioDriver {
    explicit AudioDriver(const char* name) { SDL_setenv("SDL_AUDIODRIVER", name, 1); }
    ~AudioDriver() { SDL_setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

// Waits (up to a generous deadline, not a timing check) until the device has pulled `frames`.
bool waitForFrames(const SdlAudioDevice& device, std::uint64_t frames) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (device.framesMixed() < frames) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(SdlAudioDevice, OpensOnTheDummyDriverAndPullsTheMixerOnlyWhileResumed) {
    for (bool s16 : {false, true}) {
        SCOPED_TRACE(s16 ? "16-bit" : "float");
        AudioDriver driver("dummy");
        Mixer mixer;
        mixer.music().setLoop(AudioClip("hum", std::vector<float>(44100, 0.25f)));
        SdlAudioDevice device(mixer, {.bufferFrames = 512, .s16 = s16});
        ASSERT_TRUE(device.isOpen());
        EXPECT_EQ(device.driverName(), "dummy");
        EXPECT_EQ(device.sampleRate(), 44100);
        EXPECT_EQ(device.floatSamples(), !s16);
        EXPECT_GT(device.bufferFrames(), 0);
        EXPECT_TRUE(device.paused()) << "a new device waits for resume()";

        device.resume();
        EXPECT_FALSE(device.paused());
        ASSERT_TRUE(waitForFrames(device, 4 * 512)) << "the device never called the mixer";
        EXPECT_GT(mixer.music().loopPosition(), 0.0) << "the mixer's music did not advance";

        device.pause();
        EXPECT_TRUE(device.paused());
        // Once pause() has returned the callback is not running and won't run again.
        const std::uint64_t atPause = device.framesMixed();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(device.framesMixed(), atPause);

        device.resume();
        device.close();
        EXPECT_FALSE(device.isOpen());
        const std::uint64_t atClose = device.framesMixed();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(device.framesMixed(), atClose);
        device.close(); // twice is harmless
    }
}

TEST(SdlAudioDevice, WithoutAnAudioDeviceTheGameRunsSilent) {
    for (const char* name : {"no-such-driver", "none"}) {
        SCOPED_TRACE(name);
        AudioDriver driver(name);
        Mixer mixer;
        SdlAudioDevice device(mixer);
        EXPECT_FALSE(device.isOpen());
        device.resume();
        device.pause();
        EXPECT_TRUE(device.paused());
        EXPECT_EQ(device.framesMixed(), 0u);
        EXPECT_EQ(device.sampleRate(), 0);
    }
}

} // namespace
} // namespace farm
