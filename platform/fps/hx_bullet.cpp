/*
 * Carries out the effects of one impact in a fixed order (count, damage, direction message, sound,
 * effect) and checks the inputs of a cast. Hit asks the virtual SendsDamageMessage whether the
 * damage message goes out, so a derived bullet can change that rule alone.
 */
#include "platform/fps/hx_bullet.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/fps/hx_finite.h"
#include "platform/fps/hx_game_rules.h"

void hx_Bullet::Hit(Collider& collider, const Vector3& point, const Vector3& normal,
                    const Vector3& direction) {
    ++hits;
    // The hit object may be destroyed by its own damage handler; hold it by handle.
    Ref<GameObject> target(&collider.GetGameObject());
    hx_DealDamage(
        collider, DamageMethodName,
        hx_DamageInfo{.Damage = Damage, .Source = &GetTransform(), .OriginalSource = Source, .Type = Type},
        SendsDamageMessage());
    // Empty once the damage step has destroyed the object. The sound and effect still follow, as
    // they need only the bullet and the hit point.
    if (target) {
        target->SendMessageUpwards(SendMessageOptions::DONT_REQUIRE_RECEIVER, hx_HitMessages::HIT_VECTOR,
                                   direction);
    }
    if (soundOn && ImpactSound) {
        if (AudioSource* audio = GetComponent<AudioSource>()) audio->PlayOneShot(ImpactSound);
    }
    if (ImpactEffect) {
        // A zero normal gives no direction to look along, so the effect is then placed unrotated.
        const bool facing = glm::length(normal) > 0.0f;
        ImpactEffect.Instantiate(point, facing ? LookRotation(normal) : IdentityRotation());
    }
}

bool hx_Bullet::CheckCast(const char* kind, const Vector3& origin, const Vector3& direction, float reach,
                          Vector3& unit) const {
    // NaN compares false with everything, so the range tests alone would let it through; hence the
    // finite checks.
    if (!hx_IsFinite(origin) || !hx_IsFinite(direction) || glm::length(direction) <= 0.0f ||
        !std::isfinite(reach) || reach <= 0.0f) {
        Debug::LogError(std::string(kind) + " on '" + GetGameObject().GetName() +
                        "': a finite origin, a non-zero finite direction and a reach above zero (" +
                        std::to_string(reach) + ") were expected; it fired nothing.");
        return false;
    }
    unit = glm::normalize(direction);
    return true;
}

bool hx_Bullet::SendsDamageMessage() const {
    return !isAgentsBullet && !hx_GameRules::IsMultiPlayerLevel();
}
