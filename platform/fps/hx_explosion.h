#pragma once
// A blast: once, when it starts, everything within its radius takes damage that falls off with distance
// (full at the centre, none at the edge) through the damage path the bullets use, and every rigidbody there
// is thrown outward by an explosion force. Then it plays its blast sound and goes after its lifetime.

#include <string>

#include "platform/core/math_types.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/physics.h"
#include "platform/fps/hx_damage_message.h"
#include "platform/fps/hx_hit_messages.h"

class Transform;

class hx_Explosion : public Behaviour {
public:
    float Radius = 5.0f;    // metres
    float Damage = 100.0f;  // at the centre
    float Force = 1000.0f;  // the explosion force at the centre
    float UpwardsModifier = 0.0f;
    int Mask = ALL_LAYERS;
    std::string DamageMethodName{hx_HitMessages::DAMAGE.Name().Text()};
    bool soundOn = true;        // the game's sound setting, taken when the explosion is enabled
    Ref<AudioClip> BlastSound;  // on the explosion's audio source
    float Lifetime = 3.0f;      // seconds the object stays after the blast; 0 or less: it stays
    Ref<Transform> Source;      // the root of whoever caused it

    // The damage at `distance` from the centre of a blast of `damage` and `radius`: linear to 0 at the edge.
    static float DamageAt(float damage, float radius, float distance);

    void Start() override;
    // The blast, once; a radius that is not above zero, or a non-finite value, is logged and does nothing.
    void Explode();
    bool HasExploded() const { return exploded; }

private:
    bool exploded = false;
};
