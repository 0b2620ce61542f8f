#pragma once
// Spinning gun barrels with a servo sound, shared by the two spinners: each frame the speed and the servo's
// pitch ease towards their targets (5000 degrees a second, pitch 0.5) and the barrels turn about their own
// axes. They always spin up; the fire control does not change them.

#include "platform/core/math_types.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/transform.h"

class BarrelSpinner : public Behaviour {
public:
    static constexpr float TARGET_SPEED = 5000.0f;  // degrees a second
    static constexpr float TARGET_PITCH = 0.5f;
    static constexpr float SERVO_VOLUME = 0.5f;

    Ref<AudioSource> servoAudioSource;
    Ref<Transform> barrels;
    Vector3 barrelrotatedirection{0.0f, 0.0f, 1.0f};
    float wantedspeed = 0.0f;
    float barrelsrotatespeed = 0.0f;
    float pitchspeed = 0.0f;
    float wantedpitch = 0.0f;

    void Update() override;

protected:
    // After the step, each frame.
    virtual void AfterSpin() {}
};
