/*
 * Random draws for sounds: playing one takes an index draw that reorders the caller's list, then a
 * separate pitch draw made only when the sound is played.
 */
#include "combat/weaponpack/sound_choice.h"

namespace SoundChoice {

int DrawIndex(int count) {
    if (count <= 0) return -1;
    if (count == 1) return 0;
    // The upper bound is exclusive: three clips give 1 or 2, never 0.
    return Random::Range(1, count);
}

float DrawPitch(float span) {
    return 0.9f + span * Random::value();
}

Ref<AudioClip> PlayOneShot(AudioSource* source, std::vector<Ref<AudioClip>>& clips, bool heard) {
    const Ref<AudioClip> sound = Choose(clips);
    if (heard && source != nullptr && sound) {
        source->pitch = DrawPitch();
        source->PlayOneShot(sound);
    }
    return sound;
}

}  // namespace SoundChoice
