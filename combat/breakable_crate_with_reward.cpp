/*
 * Damage messages only lower the hit points; the breaking waits for the next Update that finds
 * them at zero or below, so several hits in one frame still give one set of rewards.
 */
#include "combat/breakable_crate_with_reward.h"

#include "combat/vehicle_messages.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

MessageHandlers BreakableCrateWithReward::Handlers() {
    return {Handler(VehicleMessages::APPLY_DAMAGE, &BreakableCrateWithReward::ApplyDamage)};
}

void BreakableCrateWithReward::ApplyDamage(float damage) {
    hitpoints -= damage;
}

void BreakableCrateWithReward::Update() {
    if (broken || hitpoints > 0.0f) return;
    // Set before the rewards appear, so that another Update before the object is gone cannot break
    // it again.
    broken = true;
    const Vector3 position = GetTransform().Position();
    const Quaternion rotation = GetTransform().Rotation();
    for (const ObjectTemplate& reward : spawnobject) reward.Instantiate(position, rotation);
    for (Collider* near : Physics::OverlapSphere(position, radius)) {
        // Colliders with no rigidbody attached have nothing to push and are passed over.
        if (Rigidbody* body = near->AttachedRigidbody()) {
            body->AddExplosionForce(power, position, radius, UPWARDS_MODIFIER);
        }
    }
    World::Current().Destroy(&GetGameObject());
}
