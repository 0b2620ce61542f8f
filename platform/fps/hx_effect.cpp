/*
 * Reads the stored sound setting, then lets it gate one sound.
 */
#include "platform/fps/hx_effect.h"

#include "platform/fps/hx_sound_gate.h"

void hx_Effect::Awake() {
    soundOn = hx_SoundGate::Stored();
    hx_SoundGate::PlayRandom(*this, Sounds, soundOn);
}
