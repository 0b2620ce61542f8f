#pragma once
// How a weapon reloads: how long it takes and the sound it makes. The first-person weapon handler runs the
// reload; a weapon without a reloader reloads at once and silently.

#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"

class hx_WeaponReloader : public Behaviour {
public:
    float ReloadTime = 1.5f;  // seconds from the start of the reload to the full clip
    Ref<AudioClip> ReloadSound;
    bool soundOn = true;  // the game's sound setting, taken when the reloader is created

    // The reload began: its sound, when sound is on and the object has an audio source.
    void PlayReloadSound();
};
