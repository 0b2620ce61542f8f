/*
 * Gives a spent casing its random turn, its limited life and its clicks.
 */
#include "combat/weaponpack/shell.h"

#include <glm/trigonometric.hpp>

#include "combat/weaponpack/pack_sound_key.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"

void shell::Start() {
    soundOn = PackSoundKey::SoundOn(soundOn);
    // Scheduled at the start, so the casing goes after waitTime whether or not it ever hits
    // anything.
    GetGameObject().OwnerWorld().Destroy(&GetGameObject(), waitTime);
    Transform& self = GetTransform();
    const float turn = Random::Range(-MAX_START_TURN, MAX_START_TURN);
    self.localRotation =
        self.localRotation.Value() * glm::angleAxis(glm::radians(turn), Vector3(0.0f, 1.0f, 0.0f));
}

void shell::OnCollisionEnter(const Collision& /*collision*/) {
    if (!myAudioSource || myAudioSource->IsPlaying() || shellsounds.empty()) return;
    // The integer range leaves out its upper end, so size() can't be drawn; the empty list was
    // turned away above.
    myAudioSource->clip =
        shellsounds[static_cast<size_t>(Random::Range(0, static_cast<int>(shellsounds.size())))];
    if (soundOn) myAudioSource->Play();
}
