/*
 * Deals a single blast: it checks its values, gathers the colliders in range, sorts them by
 * distance, then pushes bodies and sends damage from the nearest outward. Start sets off the blast
 * and then schedules the object's removal, even if the blast was refused.
 */
#include "platform/fps/hx_explosion.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_finite.h"

float hx_Explosion::DamageAt(float damage, float radius, float distance) {
    if (radius <= 0.0f) return 0.0f;
    // With damage 100 and radius 5, a distance of 2 gives 100 * (1 - 0.4) = 60. The clamp keeps a
    // distance beyond the radius from giving negative damage.
    return damage * std::clamp(1.0f - distance / radius, 0.0f, 1.0f);
}

void hx_Explosion::Start() {
    Explode();
    if (Lifetime > 0.0f) GetGameObject().OwnerWorld().Destroy(&GetGameObject(), Lifetime);
}

void hx_Explosion::Explode() {
    if (exploded) return;
    const Vector3 centre = GetTransform().Position();
    const bool usable = hx_IsFinite(centre) && std::isfinite(Radius) && Radius > 0.0f &&
                        std::isfinite(Damage) && std::isfinite(Force) && std::isfinite(UpwardsModifier);
    if (!usable) {
        Debug::LogError("hx_Explosion on '" + GetGameObject().GetName() + "': a radius above zero (" +
                        std::to_string(Radius) +
                        ") and finite damage, force and position were expected; it did nothing.");
        return;
    }
    // Set after the checks, so a refused blast can be tried again, and before any damage goes out,
    // so a handler that calls Explode again gets nothing.
    exploded = true;
    if (soundOn && BlastSound) {
        if (AudioSource* audio = GetComponent<AudioSource>()) audio->PlayOneShot(BlastSound);
    }
    // Gathered first, nearest first: a damage handler may destroy what it guards while the blast is dealt.
    struct Reached {
        Ref<Collider> collider;
        float distance;
    };
    std::vector<Reached> reached;
    for (Collider* c : Physics::OverlapSphere(centre, Radius, Mask, QueryTriggers::Ignore))
        reached.push_back({Ref<Collider>(c), glm::length(c->ClosestPoint(centre) - centre)});
    std::stable_sort(reached.begin(), reached.end(),
                     [](const Reached& a, const Reached& b) { return a.distance < b.distance; });
    // An object with several colliders is hurt once, at its nearest; a body with several is thrown once.
    std::set<const GameObject*> hurt;
    std::set<const Rigidbody*> thrown;
    for (const Reached& r : reached) {
        // The handle is empty if damage dealt earlier in this loop destroyed the collider.
        if (!r.collider) continue;
        // The push comes before the damage, whose message may destroy the body.
        if (Rigidbody* body = r.collider->AttachedRigidbody(); body != nullptr && thrown.insert(body).second)
            body->AddExplosionForce(Force, centre, Radius, UpwardsModifier);
        GameObject& target = r.collider->GetGameObject();
        // The first collider met for an object is its nearest, thanks to the sort, so the object
        // takes its highest damage.
        if (!hurt.insert(&target).second) continue;
        // Grazing the edge does no harm, and sends none.
        const float damage = DamageAt(Damage, Radius, r.distance);
        if (damage > 0.0f) hx_SendDamageMessage(target, DamageMethodName, damage);
    }
}
