#pragma once
// An agent's voice: a clip when it spots a target and one when it dies, each picked at random from its
// list, while the game's stored sound setting, taken when the component is created, allows it.

#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"

class AgentSound : public Behaviour {
public:
    std::vector<Ref<AudioClip>> spottedClips;
    std::vector<Ref<AudioClip>> deathClips;
    bool soundOn = true;  // the game's sound setting, taken when it is created

    void Awake() override;
    void PlaySpotted();
    void PlayDeath();
};
