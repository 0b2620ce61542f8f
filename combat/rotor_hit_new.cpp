/*
 * A trigger reports no contact point, so that spark takes the rotor's own pose; without an effect
 * neither callback does anything.
 */
#include "combat/rotor_hit_new.h"

#include "platform/core/rotation_math.h"
#include "platform/engine/physics.h"
#include "platform/engine/transform.h"

void RotorHitNEW::OnTriggerEnter(Collider& /*other*/) {
    if (hitEffect) hitEffect.Instantiate(GetTransform().Position(), GetTransform().Rotation());
}

void RotorHitNEW::OnCollisionEnter(const Collision& collision) {
    if (hitEffect) hitEffect.Instantiate(collision.point, LookRotation(collision.normal));
}
