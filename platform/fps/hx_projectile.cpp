/*
 * Launches a body once, then keeps a running record of its flight direction, so that a collision
 * is resolved with the direction held before the bounce. Start checks the numbers, sets the
 * velocity and books the timed removal; FixedUpdate refreshes heading; OnCollisionEnter passes it
 * to the inherited Hit, then places the explosion. Source has to be set before Start runs, since
 * the ignored collider pairs are built there once.
 */
#include "platform/fps/hx_projectile.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_explosion.h"

void hx_Projectile::Start() {
    World& world = GetGameObject().OwnerWorld();
    // NaN needs the finite test: comparing a NaN lifetime with zero is false, so the last
    // condition alone would let it through.
    if (!std::isfinite(Speed) || !std::isfinite(Lifetime) || Lifetime <= 0.0f) {
        Debug::LogError("hx_Projectile on '" + GetGameObject().GetName() + "': a finite speed (" +
                        std::to_string(Speed) + ") and a lifetime above zero (" + std::to_string(Lifetime) +
                        ") were expected; it was removed unlaunched.");
        world.Destroy(&GetGameObject());
        return;
    }
    Rigidbody* body = GetComponent<Rigidbody>();
    if (body == nullptr) body = GetGameObject().AddComponent<Rigidbody>();
    body->SetVelocity(GetTransform().Forward() * Speed);
    if (Source) {
        // Launched from inside the shooter's own body: it must not hit that first.
        for (Collider* mine : GetGameObject().GetComponentsInChildren<Collider>(true)) {
            for (Collider* theirs : Source->GetGameObject().GetComponentsInChildren<Collider>(true))
                Physics::IgnoreCollision(*mine, *theirs);
        }
    }
    heading = GetTransform().Forward();
    world.Destroy(&GetGameObject(), Lifetime);
}

void hx_Projectile::FixedUpdate() {
    const Rigidbody* body = GetComponent<Rigidbody>();
    // At zero speed the last heading stays, because normalizing a zero vector divides by zero.
    if (body != nullptr && glm::length(body->Velocity()) > 0.0f) heading = glm::normalize(body->Velocity());
}

void hx_Projectile::OnCollisionEnter(const Collision& collision) {
    // With DestroyOnHit off, later contacts pass this test and reach the hit step again.
    if (HasHit() && DestroyOnHit) return;  // a second contact in the same step
    if (!collision.collider) return;
    // The contact normal points from the other collider towards this one: out of the hit surface.
    Hit(*collision.collider, collision.point, collision.normal, heading);
    if (ExplosionTemplate) {
        Ref<GameObject> blast = ExplosionTemplate.Instantiate(collision.point, GetTransform().Rotation());
        if (blast) {
            for (hx_Explosion* explosion : blast->GetComponentsInChildren<hx_Explosion>(true))
                explosion->Source = Source;
        }
    }
    if (DestroyOnHit) GetGameObject().OwnerWorld().Destroy(&GetGameObject());
}
