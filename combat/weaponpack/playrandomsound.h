#pragma once
// Plays one of its sounds once, when it starts.

#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"

class playrandomsound : public Behaviour {
public:
    Ref<AudioSource> myaudio;
    std::vector<Ref<AudioClip>> Sounds;

    void Start() override;
};
