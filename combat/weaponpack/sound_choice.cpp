#include "combat/weaponpack/sound_choice.h"

namespace SoundChoice {

int DrawIndex(int count) {
    if (count <= 0) return -1;
    if (count == 1) return 0;
    return Random::Range(1, count);
}

float DrawPitch(float span) {
    return 0.9f + span * Random::value();
}

}  // namespace SoundChoice
