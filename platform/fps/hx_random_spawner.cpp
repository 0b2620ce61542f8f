/*
 * Copies the stored sound setting before playing, then draws an index below the list size; an
 * empty list or an unset pick leaves Spawned() null.
 */
#include "platform/fps/hx_random_spawner.h"

#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/fps/hx_sound_gate.h"

void hx_RandomSpawner::Awake() {
    soundOn = hx_SoundGate::Stored();
    hx_SoundGate::Play(*this, Sound, soundOn);
    if (SpawnObjects.empty()) return;
    const ObjectTemplate& pick =
        SpawnObjects[static_cast<size_t>(Random::Range(0, static_cast<int>(SpawnObjects.size())))];
    if (pick) m_Spawned = pick.Instantiate(GetTransform().Position(), GetTransform().Rotation());
}
