#pragma once
// A spent cartridge: debris that plays a bounce sound when it hits something hard enough, while the game
// manager's sound setting, taken when it is created, allows.

#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"

class hx_Shell : public Behaviour {
public:
    std::vector<Ref<AudioClip>> BounceSounds;
    float BounceSpeed = 0.5f;  // metres per second, relative
    bool soundOn = true;

    void Awake() override;
    void OnCollisionEnter(const Collision& collision) override;
};
