#pragma once
// The weapon pack's spent casing, thrown out by a weapon: it turns a little at random as it starts, clicks
// on each collision while its source is silent (unless the stored sound setting is off) and removes itself
// after its life.

#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"

class shell : public Behaviour {
public:
    float waitTime = 2.0f;  // life, seconds
    Ref<AudioSource> myAudioSource;
    std::vector<Ref<AudioClip>> shellsounds;  // any of them may click, the last one too
    bool soundOn = true;

    // The turn about its up axis a casing starts with, degrees either way.
    static constexpr float MAX_START_TURN = 90.0f;

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
};
