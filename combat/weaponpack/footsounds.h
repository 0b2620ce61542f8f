#pragma once
// A step's sound: each collision that begins while the source is silent plays one of its sounds.

#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"

class footsounds : public Behaviour {
public:
    Ref<AudioSource> myaudio;
    std::vector<Ref<AudioClip>> Sounds;

    void OnCollisionEnter(const Collision& collision) override;
};
