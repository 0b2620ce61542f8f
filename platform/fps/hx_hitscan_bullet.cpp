#include "platform/fps/hx_hitscan_bullet.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_finite.h"

void hx_HitscanBullet::Start() {
    Fire();
    if (DestroyAfterFiring) GetGameObject().OwnerWorld().Destroy(&GetGameObject());
}

bool hx_HitscanBullet::Fire() {
    return Fire(GetTransform().Position(), GetTransform().Forward());
}

bool hx_HitscanBullet::Fire(const Vector3& origin, const Vector3& direction) {
    const bool usable = hx_IsFinite(origin) && hx_IsFinite(direction) && glm::length(direction) > 0.0f &&
                        std::isfinite(Range) && Range > 0.0f;
    if (!usable) {
        Debug::LogError(
            "hx_HitscanBullet on '" + GetGameObject().GetName() +
            "': a finite origin, a non-zero finite direction and a range above zero were expected "
            "(range " +
            std::to_string(Range) + "); it fired nothing.");
        return false;
    }
    const Vector3 unit = glm::normalize(direction);
    RaycastHit hit;
    if (!Physics::Raycast(origin, unit, hit, Range, Mask, QueryTriggers::Ignore)) return false;
    if (!hit.collider) return false;
    Hit(*hit.collider, hit.point, hit.normal, unit);
    return true;
}
