#pragma once
// The knock of a body that hits something hard enough: a collision beginning above IMPACT_SPEED while its
// source is silent plays one of its impact sounds, unless the stored sound setting is off.

#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"

class ImpactAudio : public Behaviour {
public:
    static constexpr float IMPACT_SPEED = 2.0f;  // metres per second of relative speed

    Ref<AudioSource> myaudio;
    std::vector<Ref<AudioClip>> impactSounds;
    bool soundOn = true;

    void Awake() override;
    void OnCollisionEnter(const Collision& collision) override;
};
