#pragma once
// One device's physics: a Bullet world holding its colliders and rigidbodies, stepped in the fixed step
// after the behaviours' FixedUpdate. Bullet stays inside this file's source; the game sees Collider,
// Rigidbody and Physics.
//
// A collider is marked when it changes: its transform or a parent's moved (the move marks the colliders at
// and below that transform at once), its shape, body or enabled flag changed, or what is active did. Before
// each step and each query the world brings in line the marked colliders, so a query right after a move
// sees it, and leaves the others as Bullet already holds them. Each step: it syncs so, pushes the
// rigidbodies' set velocities and gathered forces, steps, writes the dynamic bodies' poses back to their
// transforms, and then delivers the step's contacts to the behaviours of both objects.

#include <memory>
#include <vector>

#include "platform/core/math_types.h"
#include "platform/engine/physics.h"

class Collider;
class Rigidbody;
class Transform;

// The nearest surface a swept shape met, as a share of the sweep.
struct ShapeSweep {
    Collider* collider = nullptr;  // null: nothing in the way
    float fraction = 1.0f;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(double seconds);

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                 int layerMask, QueryTriggers triggers);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                    float maxDistance, int layerMask, QueryTriggers triggers);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask,
                                         QueryTriggers triggers);
    // A Y-axis capsule swept from one centre to another, meeting neither triggers nor `self`'s object's
    // colliders.
    ShapeSweep SweepCapsule(const Collider& self, float radius, float height, const Vector3& from,
                            const Vector3& to);
    void IgnoreCollision(Collider& a, Collider& b, bool ignore);
    bool IsCollisionIgnored(const Collider& a, const Collider& b) const;
    Vector3 Gravity() const;
    void SetGravity(const Vector3& g);

    // Engine-internal: the components tell their world as they come and go or change shape.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void ColliderChanged(Collider& collider);  // its shape or trigger flag: Bullet's object is built anew
    void ColliderMoved(Collider& collider);    // its centre or enabled flag: placed again
    void RigidbodyChanged(Rigidbody& body);    // added, removed or its mass/kinematic flag changed
    // A transform whose pose changed, and one going away before the world caught up with it.
    void Moved(Transform& transform);
    void Forget(Transform& transform);
    size_t ColliderCount() const;
    // How many times a collider was brought in line with its component so far.
    uint64_t SyncedColliders() const;
    // How many shapes the rays and sphere sweeps handed to Bullet's own narrow phase so far: a ray passes
    // over a convex shape it starts deep inside (Bullet finds nothing there), and a sphere's sweep measures
    // its way to spheres, capsules and boxes itself.
    uint64_t BulletShapeTests() const;
    // Rays and sweeps walk Bullet's broad phase here in Bullet's own order; with this on they go through
    // Bullet's own query calls instead, so that tests and benchmarks can hold the two side by side.
    void UseBulletWalk(bool on);
    // For the tests that hold the two walks side by side: each collider a later ray or sweep offers its
    // narrow phase, in the order its broad phase met them, is appended to `into` (null: none).
    void RecordOffered(std::vector<const Collider*>* into);
    // The point of the convex hull around `points` nearest `point` (the point itself when inside).
    static Vector3 ClosestPointOnHull(const std::vector<Vector3>& points, const Vector3& point);

private:
    struct Native;
    std::unique_ptr<Native> native;
};
