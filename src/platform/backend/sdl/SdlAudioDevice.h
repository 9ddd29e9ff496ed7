// The sound card: SDL's audio device, fed block by block from the game's Mixer.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace farm {

class Mixer;

// Opens SDL's default output as 44.1 kHz stereo (the rate every clip is made at; SDL resamples
// when the hardware runs at 48 kHz), float samples unless `s16` is asked for, and calls
// Mixer::mix from SDL's audio thread whenever the device wants the next block. Everything else
// here belongs to the main thread, as the Mixer's contract has it, except pause() and resume(),
// which SDL locks and which the lifecycle watch may call from the system's thread.
//
// A machine without sound (no device, SDL_AUDIODRIVER=dummy or an unknown driver) is not an
// error: the constructor logs one line saying why there is no sound and the game runs silent
// (isOpen() false; pause, resume and close do nothing).
//
//     Mixer mixer;                       // must outlive the device
//     SdlAudioDevice audio(mixer);       // starts paused
//     audio.resume();
//     window.setLifecycleCallbacks([&] { store.flush(); audio.pause(); }, [&] { audio.resume(); });
class SdlAudioDevice {
public:
    struct Options {
        int bufferFrames = 1024; // frames per block: ~23 ms at 44.1 kHz
        bool s16 = false;        // ask for signed 16-bit samples instead of float
    };

    // Starts paused: call resume() once the game is ready to sound.
    explicit SdlAudioDevice(Mixer& mixer) : SdlAudioDevice(mixer, Options{}) {}
    SdlAudioDevice(Mixer& mixer, Options options);
    // Closes the device (waits for the audio thread to leave the mixer).
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool isOpen() const { return device_ != 0; }
    // Stops or restarts the callbacks (the device plays silence while paused).
    void pause();
    void resume();
    bool paused() const;
    // Stops the audio thread and releases the device; the mixer is not called again.
    void close();

    // What the device accepted (0 / empty when closed).
    int sampleRate() const { return rate_; }
    int bufferFrames() const { return bufferFrames_; }
    bool floatSamples() const { return float_; }
    const std::string& driverName() const { return driver_; }
    // Frames pulled from the mixer so far (any thread).
    std::uint64_t framesMixed() const { return framesMixed_.load(std::memory_order_relaxed); }

private:
    static void callback(void* self, std::uint8_t* stream, int bytes);

    Mixer& mixer_;
    std::uint32_t device_ = 0;
    bool audioInit_ = false;
    int rate_ = 0;
    int bufferFrames_ = 0;
    bool float_ = true;
    std::string driver_;
    std::atomic<std::uint64_t> framesMixed_{0};
};

} // namespace farm
