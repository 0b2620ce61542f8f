/*
 * Hands its source and sounds to SoundChoice once, at start.
 */
#include "combat/weaponpack/playrandomsound.h"

#include "combat/weaponpack/sound_choice.h"

void playrandomsound::Start() {
    SoundChoice::PlayOneShot(myaudio.Get(), Sounds);
}
