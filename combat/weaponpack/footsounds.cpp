#include "combat/weaponpack/footsounds.h"

#include "combat/weaponpack/sound_choice.h"

void footsounds::OnCollisionEnter(const Collision& /*collision*/) {
    if (!myaudio || myaudio->IsPlaying()) return;
    SoundChoice::PlayOneShot(myaudio.Get(), Sounds);
}
