#pragma once
// Collision sounds of a rigid body: a hit at or above ImpactSpeed plays one of the sounds, while the stored
// sound setting, taken when it starts, allows.

#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"

class hx_RigidbodyFX : public Behaviour {
public:
    std::vector<Ref<AudioClip>> ImpactSounds;
    float ImpactSpeed = 1.0f;  // metres per second, relative
    bool soundOn = true;

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
};
