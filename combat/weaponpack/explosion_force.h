#pragma once
// The weapon pack's explosion, on the explosion object a grenade or a rocket leaves: as it starts it plays a
// sound (unless the stored sound setting is off), pushes every rigid body in its radius away and sends
// "Damage" to every collider's object and its parents, then removes itself after a while.

#include <vector>

#include "platform/core/math_types.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"

class explosionForce : public Behaviour {
public:
    float radius = 5.0f;
    float power = 200.0f;
    float waitTime = 5.0f;  // seconds before the object is removed
    float damage = 150.0f;  // sent once per collider in the radius
    Ref<AudioSource> myaudio;
    std::vector<Ref<AudioClip>> explodeSounds;
    Vector3 myrotation{0.0f};  // world rotation angles given to the explosion
    bool soundOn = true;

    // The explosion lifts what it throws by moving the push's origin down this far.
    static constexpr float UPWARDS_MODIFIER = 3.0f;

    void Start() override;
};
