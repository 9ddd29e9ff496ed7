// Every sound the game plays, synthesised at start-up: effects by index, ambient birdsong and music.
#pragma once

#include "platform/audio/AudioClip.h"

#include <array>
#include <future>
#include <vector>

namespace farm {

// The game ships no audio files; this builds all of its clips in code, from fixed seeds, so every
// run (and every test) hears exactly the same sounds. The game creates one at start-up and plays its
// clips through the mixer's sources; the clips live as long as the bank (and voices hold their own
// reference, so a clip still sounding outlives it safely).
//
// The constructor spreads the work over a few worker threads and returns once the effects and
// birdsong are ready. The music, by far the longest clip, keeps building in the background: start-up
// does not wait for it, and music() blocks only if it is asked for before it is done.
//
// Effects are looked up by the index the game's data uses: 0-9 the animal calls by animal index
// (0 bee, 1 chicken, 2 cow, 3 pig, 4 sheep, 5 goat, 6 duck, 7 rabbit, 8 horse, 9 turkey), then
// 10 level-up, 11 harvest, 12 click, 13 factory.
class SoundBank {
public:
    static constexpr int kAnimalCount = 10;
    static constexpr int kLevelUp = 10;
    static constexpr int kHarvest = 11;
    static constexpr int kClick = 12;
    static constexpr int kFactory = 13;
    static constexpr int kEffectCount = 14;

    SoundBank();

    // Throws std::out_of_range for an index outside 0..13.
    const AudioClip& effect(int index) const;
    // Throws std::out_of_range for an animal outside 0..9.
    const AudioClip& animalCall(int animal) const;
    const AudioClip& levelUp() const { return effects_[kLevelUp]; }
    const AudioClip& harvest() const { return effects_[kHarvest]; }
    const AudioClip& click() const { return effects_[kClick]; }
    const AudioClip& factory() const { return effects_[kFactory]; }

    // Birdsong clips for the ambient channel to scatter over time.
    const std::vector<AudioClip>& ambient() const { return ambient_; }
    // The looping background tune. Waits for the worker the first time if it is still building.
    const AudioClip& music() const { return music_.get(); }

private:
    std::array<AudioClip, kEffectCount> effects_;
    std::vector<AudioClip> ambient_;
    std::shared_future<AudioClip> music_;
};

// The game's bank: every synthesised clip, made once per process on first use (the loading
// screen starts it on a worker so the farm never waits for it).
const SoundBank& gameSounds();

} // namespace farm
