/*
 * Casts one ray when the bullet starts, passes the struck collider to the inherited hit step and,
 * by default, destroys the bullet's object afterwards whether or not anything was struck.
 */
#include "platform/fps/hx_hitscan_bullet.h"

#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

void hx_HitscanBullet::Start() {
    Fire();
    if (DestroyAfterFiring) GetGameObject().OwnerWorld().Destroy(&GetGameObject());
}

bool hx_HitscanBullet::Fire() {
    return Fire(GetTransform().Position(), GetTransform().Forward());
}

bool hx_HitscanBullet::Fire(const Vector3& origin, const Vector3& direction) {
    Vector3 unit;
    // Runs first because the ray and the hit step both use the vector filled in here.
    if (!CheckCast("hx_HitscanBullet", origin, direction, Range, unit)) return false;
    RaycastHit hit;
    if (!Physics::Raycast(origin, unit, hit, Range, Mask, QueryTriggers::Ignore)) return false;
    if (!hit.collider) return false;
    Hit(*hit.collider, hit.point, hit.normal, unit);
    return true;
}
