#include "platform/fps/hx_bullet.h"

#include "platform/core/rotation_math.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"

void hx_Bullet::Hit(Collider& collider, const Vector3& point, const Vector3& normal,
                    const Vector3& direction) {
    ++hits;
    // The hit object may be destroyed by its own damage handler; hold it by handle.
    Ref<GameObject> target(&collider.GetGameObject());
    if (SendsDamageMessage()) hx_SendDamageMessage(*target, DamageMethodName, Damage);
    if (target) {
        target->SendMessageUpwards(SendMessageOptions::DONT_REQUIRE_RECEIVER, hx_BulletMessages::HIT_VECTOR,
                                   direction);
    }
    if (soundOn && ImpactSound) {
        if (AudioSource* audio = GetComponent<AudioSource>()) audio->PlayOneShot(ImpactSound);
    }
    if (ImpactEffect) {
        const bool facing = glm::length(normal) > 0.0f;
        ImpactEffect.Instantiate(point, facing ? LookRotation(normal) : IdentityRotation());
    }
}
