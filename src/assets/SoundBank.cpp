// Building the bank and looking clips up by the game's effect index.
#include "assets/SoundBank.h"

#include "assets/AnimalCalls.h"
#include "assets/Birdsong.h"
#include "assets/EffectSounds.h"
#include "assets/MusicLoop.h"

#include <future>
#include <stdexcept>
#include <string>

namespace farm {

namespace {

// Async when a thread can be had, otherwise run on first use: the bank must build even where
// threads are scarce.
constexpr auto kLaunch = std::launch::async | std::launch::deferred;

} // namespace

SoundBank::SoundBank() : music_(std::async(kLaunch, synthesizeMusicLoop).share()) {
    // The clips do not depend on each other, so the birdsong and the event sounds build on workers
    // while this thread does the animals; the results are the same whichever order they finish in.
    auto birds = std::async(kLaunch, synthesizeBirdsong);
    auto events = std::async(kLaunch, [] {
        return std::array<AudioClip, 4>{synthesizeLevelUp(), synthesizeHarvest(), synthesizeClick(),
                                        synthesizeFactory()};
    });
    for (int animal = 0; animal < kAnimalCount; ++animal) effects_[animal] = synthesizeAnimalCall(animal);
    std::array<AudioClip, 4> built = events.get();
    effects_[kLevelUp] = std::move(built[0]);
    effects_[kHarvest] = std::move(built[1]);
    effects_[kClick] = std::move(built[2]);
    effects_[kFactory] = std::move(built[3]);
    ambient_ = birds.get();
}

const AudioClip& SoundBank::effect(int index) const {
    if (index < 0 || index >= kEffectCount) {
        throw std::out_of_range("SoundBank: effect index " + std::to_string(index) + " is not in 0.." +
                                std::to_string(kEffectCount - 1));
    }
    return effects_[static_cast<std::size_t>(index)];
}

const AudioClip& SoundBank::animalCall(int animal) const {
    if (animal < 0 || animal >= kAnimalCount) {
        throw std::out_of_range("SoundBank: animal index " + std::to_string(animal) + " is not in 0.." +
                                std::to_string(kAnimalCount - 1));
    }
    return effects_[static_cast<std::size_t>(animal)];
}

const SoundBank& gameSounds() {
    static const SoundBank bank;
    return bank;
}

} // namespace farm
