/*
 * Checks what game code passes to the physics calls and hands it on to a device's physics world. A
 * ray or sweep first gets its world, then has its direction and reach reduced to a unit vector and
 * a bounded distance, and only then runs. When a check fails, the query reports nothing and leaves
 * the caller's `hit` as it was. Collision ignoring takes the world from the colliders themselves,
 * not from the current device.
 */
#include "platform/engine/physics.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/engine/collider.h"
#include "platform/engine/physics_world.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The world to query, or null with a log line when the call cannot be answered: outside any device, or
// given a non-finite value (which must never reach Bullet).
PhysicsWorld* QueryWorld(const char* call, bool finite) {
    World* world = World::Active(call);
    if (world == nullptr) return nullptr;
    if (!finite) {
        Debug::LogError(std::string(call) + " was given a non-finite value; it hit nothing.");
        return nullptr;
    }
    return &world->GetPhysics();
}

// The unit direction and the distance a ray or sweep covers; false when it covers nothing.
bool RayExtent(const Vector3& direction, float maxDistance, Vector3& unit, float& distance) {
    const float length = glm::length(direction);
    // Written as a negated comparison so that a NaN distance is refused too.
    if (length <= 0.0f || !(maxDistance > 0.0f)) return false;
    // The direction's length does not affect the reach: (0, 0, 4) with a distance of 10 becomes
    // (0, 0, 1) and still covers 10.
    unit = direction / length;
    // The default distance is infinite and must be cut before the world multiplies it by the
    // direction to find the end point: infinity times a zero component is NaN.
    distance = std::min(maxDistance, MAX_QUERY_DISTANCE);
    return true;
}

}  // namespace

Transform* RaycastHit::GetTransform() const {
    return collider ? &collider->GetTransform() : nullptr;
}

Transform* RaycastHit::Root() const {
    Transform* t = GetTransform();
    while (t != nullptr && t->Parent() != nullptr) t = t->Parent();
    return t;
}

float Collision::RelativeSpeed() const {
    return glm::length(relativeVelocity);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggers triggers) {
    // Only NaN is refused for the distance, since infinity is its default and means no limit.
    const bool finite = Finite(origin) && Finite(direction) && !std::isnan(maxDistance);
    PhysicsWorld* physics = QueryWorld("Physics.Raycast", finite);
    Vector3 unit;
    float distance = 0.0f;
    // The world is tested first, so a non-finite direction never reaches the division in
    // RayExtent.
    if (physics == nullptr || !RayExtent(direction, maxDistance, unit, distance)) return false;
    return physics->Raycast(origin, unit, hit, distance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggers triggers) {
    const bool finite =
        Finite(origin) && Finite(direction) && std::isfinite(radius) && !std::isnan(maxDistance);
    PhysicsWorld* physics = QueryWorld("Physics.SphereCast", finite);
    Vector3 unit;
    float distance = 0.0f;
    if (physics == nullptr || !RayExtent(direction, maxDistance, unit, distance)) return false;
    // A sphere without a positive radius is cast as a plain ray, so Bullet gets no empty shape to
    // sweep.
    if (radius <= 0.0f) return physics->Raycast(origin, unit, hit, distance, layerMask, triggers);
    return physics->SphereCast(origin, radius, unit, hit, distance, layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggers triggers) {
    if (!Finite(start) || !Finite(end)) {
        // Called only for its log line, which then names Linecast; Raycast's own check would name
        // Raycast.
        QueryWorld("Physics.Linecast", false);
        return false;
    }
    // The segment serves as direction and reach at once: from (0, 0, 0) to (3, 4, 0) it casts
    // along (0.6, 0.8, 0) for 5. Two equal points give length zero and hit nothing.
    return Raycast(start, end - start, hit, glm::length(end - start), layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask) {
    RaycastHit ignored;
    return Linecast(start, end, ignored, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggers triggers) {
    PhysicsWorld* physics = QueryWorld("Physics.OverlapSphere", Finite(center) && std::isfinite(radius));
    // A negative radius finds nothing and logs nothing; zero is still passed on.
    if (physics == nullptr || radius < 0.0f) return {};
    return physics->OverlapSphere(center, radius, layerMask, triggers);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    // Worlds are compared by address. Each one numbers its colliders from 1 and keys ignored pairs
    // by those numbers, so a pair from two worlds could match unrelated colliders.
    if (&a.GetGameObject().OwnerWorld() != &b.GetGameObject().OwnerWorld()) {
        Debug::LogError("Physics.IgnoreCollision was given colliders of two devices; it did nothing.");
        return;
    }
    a.GetGameObject().OwnerWorld().GetPhysics().IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    if (&a.GetGameObject().OwnerWorld() != &b.GetGameObject().OwnerWorld()) return false;
    return a.GetGameObject().OwnerWorld().GetPhysics().IsCollisionIgnored(a, b);
}

Vector3 Physics::Gravity() {
    World* world = World::Active("Physics.gravity");
    // Outside any device the answer is zero, which looks the same as a world without gravity.
    return world != nullptr ? world->GetPhysics().Gravity() : Vector3(0.0f);
}

void Physics::SetGravity(const Vector3& g) {
    World* world = World::Active("Physics.gravity");
    if (world == nullptr) return;
    if (!Finite(g)) {
        Debug::LogError("Physics.gravity was given a non-finite value; it stays as it was.");
        return;
    }
    world->GetPhysics().SetGravity(g);
}
