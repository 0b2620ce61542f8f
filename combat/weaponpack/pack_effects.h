#pragma once
// The effects the pack's chainsaw and flamethrower drive. Emission follows one shape, the rate curve
// EMISSION_CURVE, scaled per effect.
//   triggerdamage  on the chainsaw's blade trigger: while the blade runs, each physics step a collider
//                  stays inside it gets "Damage" of `damage` per second (times the frame time), with blood
//                  for a "flesh" tag or sparks otherwise and the impact sound; off, or once the collider
//                  leaves, every effect and the sound stop
//   flamedamage    on a flame effect: each particle collision sends "Damage" FLAME_DAMAGE to what it hit

#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/curve.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/transform.h"

namespace PackEffects {

inline constexpr float SPARK_RATE = 20.0f;
inline constexpr float BLOOD_RATE = 8.0f;
inline constexpr float FLAME_RATE = 50.0f;

// The rate shape over an effect's cycle: 0.1 at its start to 1 at three quarters.
AnimationCurve EmissionCurve();
// Every effect at and under `effects` emits at the curve times `scale` (0: nothing).
void SetRate(const Ref<Transform>& effects, const AnimationCurve& curve, float scale);

}  // namespace PackEffects

class triggerdamage : public Behaviour {
public:
    float damage = 5.0f;  // per second of contact
    Ref<Transform> particles;
    Ref<Transform> bloodparticles;
    Ref<AudioClip> impactsound;
    Ref<AudioSource> myAudioSource;
    AnimationCurve curve;
    bool setOn = false;  // the blade runs; set by the chainsaw

    void Start() override;
    void Update() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void AllOff();
};

class flamedamage : public Behaviour {
public:
    static constexpr float FLAME_DAMAGE = 5.0f;
    void OnParticleCollision(GameObject& other) override;
};
