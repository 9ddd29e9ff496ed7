// Opening SDL's audio output and pulling blocks from the mixer on the audio thread.
#include "platform/backend/sdl/SdlAudioDevice.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

#include <SDL.h>

#include <algorithm>

namespace farm {

SdlAudioDevice::SdlAudioDevice(Mixer& mixer, Options options) : mixer_(mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SDL_Log("no sound: SDL's audio can't start (%s); the game runs silent", SDL_GetError());
        return;
    }
    audioInit_ = true;
    if (const char* d = SDL_GetCurrentAudioDriver()) driver_ = d;

    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = options.s16 ? AUDIO_S16SYS : AUDIO_F32SYS;
    want.channels = 2;
    want.samples = Uint16(std::clamp(options.bufferFrames, 64, 8192));
    want.callback = &SdlAudioDevice::callback;
    want.userdata = this;
    // Rate, format and channels are fixed (SDL converts to whatever the hardware wants), so the
    // callback always gets what the mixer makes; only the block size may differ.
    float_ = !options.s16; // set before the audio thread exists; the format can't change
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device_ == 0) {
        SDL_Log("no sound: can't open an audio device with the %s driver (%s); the game runs silent",
                driver_.empty() ? "(none)" : driver_.c_str(), SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioInit_ = false;
        return;
    }
    rate_ = have.freq;
    bufferFrames_ = have.samples;
    // Only shown with SDL's verbose logging (SDL_LOGGING=audio=verbose): a working device is no news.
    SDL_LogVerbose(SDL_LOG_CATEGORY_AUDIO, "sound: %s driver, %d Hz %s stereo, %d-frame blocks",
                   driver_.c_str(), rate_, float_ ? "float" : "16-bit", bufferFrames_);
}

SdlAudioDevice::~SdlAudioDevice() {
    close();
}

void SdlAudioDevice::close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_); // returns once the callback has finished
        device_ = 0;
    }
    if (audioInit_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioInit_ = false;
    }
}

void SdlAudioDevice::pause() {
    if (device_ != 0) SDL_PauseAudioDevice(device_, 1);
}

void SdlAudioDevice::resume() {
    if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

bool SdlAudioDevice::paused() const {
    return device_ == 0 || SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_PLAYING;
}

void SdlAudioDevice::callback(void* self, std::uint8_t* stream, int bytes) {
    auto* me = static_cast<SdlAudioDevice*>(self);
    // Audio thread: no allocation, no locks but the mixer's own.
    if (me->float_) {
        const int frames = bytes / int(2 * sizeof(float));
        me->mixer_.mix(reinterpret_cast<float*>(stream), frames);
        me->framesMixed_.fetch_add(std::uint64_t(frames), std::memory_order_relaxed);
    } else {
        const int frames = bytes / int(2 * sizeof(std::int16_t));
        me->mixer_.mix(reinterpret_cast<std::int16_t*>(stream), frames);
        me->framesMixed_.fetch_add(std::uint64_t(frames), std::memory_order_relaxed);
    }
}

} // namespace farm
