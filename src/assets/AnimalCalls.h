// Synthesised calls for the ten farm animals, by animal index.
#pragma once

#include "platform/audio/AudioClip.h"

namespace farm {

// 0 bee, 1 chicken, 2 cow, 3 pig, 4 sheep, 5 goat, 6 duck, 7 rabbit, 8 horse, 9 turkey.
// Throws std::out_of_range for any other index. Deterministic: the same index always gives the same
// samples. The sound bank calls this once per animal at start-up.
AudioClip synthesizeAnimalCall(int animal);

} // namespace farm
