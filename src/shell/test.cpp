// The pitch shifter.
#include "shell/test.h"

#include "platform/audio/Mixer.h"

namespace farm {

void test::apply() {
    // Also rejects NaN, and keeps the division below from meeting a zero.
    if (!(speed > 0)) return;
    if (audioSource) audioSource->setPitch(speed);
    if (audioMixer) audioMixer->setParameter("pitchBend", 1.f / speed);
}

} // namespace farm
