/*
 * Reads the stored sound setting once on waking and passes it with each random clip.
 */
#include "platform/agents/agent_sound.h"

#include "platform/fps/hx_sound_gate.h"

void AgentSound::Awake() {
    soundOn = hx_SoundGate::Stored();
}

void AgentSound::PlaySpotted() {
    hx_SoundGate::PlayRandom(*this, spottedClips, soundOn);
}

void AgentSound::PlayDeath() {
    hx_SoundGate::PlayRandom(*this, deathClips, soundOn);
}
