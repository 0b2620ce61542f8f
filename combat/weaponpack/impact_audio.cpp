#include "combat/weaponpack/impact_audio.h"

#include "combat/weaponpack/pack_sound_key.h"
#include "combat/weaponpack/sound_choice.h"
#include "platform/engine/physics.h"

void ImpactAudio::Awake() {
    soundOn = PackSoundKey::SoundOn(soundOn);
}

void ImpactAudio::OnCollisionEnter(const Collision& collision) {
    if (collision.RelativeSpeed() <= IMPACT_SPEED || !myaudio || myaudio->IsPlaying()) return;
    SoundChoice::PlayOneShot(myaudio.Get(), impactSounds, soundOn);
}
