#include "match/hx_mp_push_check.h"

#include <glm/geometric.hpp>

#include "platform/fps/hx_finite.h"

hx_MPPushRequest hx_MPPushCheck::Clamped(const hx_MPPushRequest& request, const Bounds& body) {
    hx_MPPushRequest clamped = request;
    const float length = glm::length(request.direction);
    if (length > MAX_DIRECTION_LENGTH)
        clamped.direction = request.direction * (MAX_DIRECTION_LENGTH / length);
    clamped.point = body.ClosestPoint(request.point);
    return clamped;
}

hx_MPPushVerdict hx_MPPushCheck::Check(hx_MPPushRequest& request, const hx_MPPushScene& scene) {
    if (!hx_IsFinite(request.direction) || !hx_IsFinite(request.point)) return hx_MPPushVerdict::NotFinite;
    const hx_MPPushRequest clamped = Clamped(request, scene.body);
    if (glm::length(clamped.direction) <= 0.0f) return hx_MPPushVerdict::NoDirection;
    // A pusher inside the body's box reaches any of it; otherwise the push must land within its reach.
    if (!scene.body.Contains(scene.pusherCentre) &&
        glm::distance(scene.pusherCentre, clamped.point) > scene.reach) {
        return hx_MPPushVerdict::OutOfReach;
    }
    // Only away from the pusher: a body cannot be pulled toward the one who pushes it.
    if (glm::dot(glm::normalize(clamped.direction), scene.pusherPosition - clamped.point) > 0.0f)
        return hx_MPPushVerdict::TowardPusher;
    request = clamped;
    return hx_MPPushVerdict::Accepted;
}
