#include "platform/engine/physics_world.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "platform/core/log.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/guarded_call.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/segment_crossing.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace {

btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion FromBt(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

Collider* ColliderOf(const btCollisionObject* object) {
    return object != nullptr ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

// What the rays and sweeps tell about their narrow phase: how many shapes went to Bullet's, and (for tests
// that hold two walks side by side) each shape offered to it, in the order the broad phase met them.
struct QueryTally {
    uint64_t bulletTests = 0;
    std::vector<const Collider*>* offered = nullptr;
    void Offer(const btBroadphaseProxy* proxy) {
        if (offered != nullptr)
            offered->push_back(ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
    }
};

// Whether a query with this mask and trigger rule sees the object.
bool QuerySees(const btCollisionObject* object, int layerMask, QueryTriggers triggers) {
    const Collider* c = ColliderOf(object);
    if (c == nullptr) return false;
    if ((layerMask & (1 << (c->GetGameObject().Layer() & 31))) == 0) return false;
    return !(c->IsTrigger() && triggers == QueryTriggers::Ignore);
}

// A closest-hit callback of Bullet's that only considers what the query's layer mask and trigger rule let
// through; one filter serves the rays and the sweeps.
template <typename Base>
struct FilteredCallback : Base {
    FilteredCallback(const btVector3& from, const btVector3& to, int mask, QueryTriggers t)
        : Base(from, to), layerMask(mask), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QuerySees(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask, triggers);
    }
    int layerMask;
    QueryTriggers triggers;
};
using SweepCallback = FilteredCallback<btCollisionWorld::ClosestConvexResultCallback>;

// How deep this far inside a convex shape a point surely is, past what rounding could blur.
constexpr btScalar DEEP_INSIDE = 0.01f;

// Whether `point` lies inside the object's sphere, capsule or box by at least DEEP_INSIDE (false for other
// shapes). Bullet's ray test of a convex shape finds no hit from such a point (the ray leaves the shape and
// never enters it), so a ray may skip the shape there: a camera inside its own player's body, say.
bool HoldsDeep(const btCollisionObject& object, const btVector3& point) {
    const btCollisionShape* shape = object.getCollisionShape();
    const btVector3 local = object.getWorldTransform().invXform(point);
    switch (shape->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
            return local.length() <= r - DEEP_INSIDE;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            if (capsule->getUpAxis() != 1) return false;
            const btScalar half = capsule->getHalfHeight();
            const btVector3 axis(0.0f, std::clamp(local.y(), -half, half), 0.0f);
            return (local - axis).length() <= capsule->getRadius() - DEEP_INSIDE;
        }
        case BOX_SHAPE_PROXYTYPE: {
            // The box's core, rounded out by its margin.
            const auto* box = static_cast<const btBoxShape*>(shape);
            const btVector3 core = box->getHalfExtentsWithoutMargin();
            btVector3 outside(0.0f, 0.0f, 0.0f);
            for (int i = 0; i < 3; ++i) outside[i] = std::max(btScalar(0.0f), std::fabs(local[i]) - core[i]);
            return outside.length() <= box->getMargin() - DEEP_INSIDE;
        }
        default:
            return false;
    }
}

// A ray's filter: what the query sees, less the convex shapes the ray starts deep inside, which Bullet's
// narrow phase would only search to find nothing.
struct RayCallback : FilteredCallback<btCollisionWorld::ClosestRayResultCallback> {
    RayCallback(const btVector3& from, const btVector3& to, int mask, QueryTriggers t, QueryTally& kept)
        : FilteredCallback(from, to, mask, t), tally(kept) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        tally.Offer(proxy);
        const bool tests =
            FilteredCallback::needsCollision(proxy) &&
            !HoldsDeep(*static_cast<const btCollisionObject*>(proxy->m_clientObject), m_rayFromWorld);
        tally.bulletTests += tests ? 1 : 0;
        return tests;
    }
    QueryTally& tally;
};

// A swept sphere (`half` 0) or Y-axis capsule: its core segment's half length about its centre, and its
// radius, which is Bullet's margin around that core.
struct Mover {
    btScalar half = 0.0f;
    btScalar radius = 0.0f;
};

// The gap between a mover and an object's sphere, capsule or box, measured as Bullet's GJK measures it:
// between the shapes' cores (a sphere's centre, a capsule's segment, a box shrunk by its margin), less both
// margins, so a box's edges are rounded by its margin. Exact here, where GJK iterates towards it.
struct Gap {
    btScalar distance = 0.0f;
    btVector3 normal;    // from the shape towards the mover
    btVector3 pointOnB;  // the shape's surface point nearest the mover
    // A capsule alongside the shape's core: its nearest points are a line, of which GJK picks one, so the
    // distance and normal hold but `pointOnB` is only one of them.
    bool alongside = false;
};
// False where this does not measure: other shapes; a capsule that does not stand upright in the shape's
// frame; and cores that (nearly) touch, where GJK hands over to its penetration solver.
bool MeasureGap(const btCollisionObject& object, const btVector3& centre, const Mover& mover, Gap& gap) {
    constexpr btScalar CORE_CLEARANCE = 0.01f;
    gap.alongside = false;
    const btCollisionShape* shape = object.getCollisionShape();
    const btTransform& pose = object.getWorldTransform();
    const btMatrix3x3& basis = pose.getBasis();
    if (mover.half > 0.0f && !(basis[1][1] == 1.0f && basis[0][1] == 0.0f && basis[2][1] == 0.0f))
        return false;
    const btVector3 local = pose.invXform(centre);
    btVector3 onMover = local;            // the mover's core point nearest the shape's core
    btVector3 onShape(0.0f, 0.0f, 0.0f);  // and the shape's, both in the shape's frame
    btScalar margin = 0.0f;
    btScalar bottom = 0.0f, top = 0.0f;  // the shape's core along its y axis
    switch (shape->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            margin = static_cast<const btSphereShape*>(shape)->getRadius();
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            if (capsule->getUpAxis() != 1) return false;
            top = capsule->getHalfHeight();
            bottom = -top;
            margin = capsule->getRadius();
            break;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const auto* box = static_cast<const btBoxShape*>(shape);
            const btVector3 core = box->getHalfExtentsWithoutMargin();
            onShape.setX(std::clamp(local.x(), -core.x(), core.x()));
            onShape.setZ(std::clamp(local.z(), -core.z(), core.z()));
            top = core.y();
            bottom = -top;
            margin = box->getMargin();
            break;
        }
        default:
            return false;
    }
    // Along y the mover's core spans [low, high]: the nearest of the two spans.
    const btScalar low = local.y() - mover.half;
    const btScalar high = local.y() + mover.half;
    if (high < bottom) {
        onMover.setY(high);
        onShape.setY(bottom);
    } else if (low > top) {
        onMover.setY(low);
        onShape.setY(top);
    } else if (mover.half > 0.0f && top > bottom) {
        gap.alongside = true;
        const btScalar y = std::max(low, bottom);  // one height the two cores share
        onMover.setY(y);
        onShape.setY(y);
    } else {
        const btScalar y = mover.half > 0.0f ? top : local.y();  // the span that is a point
        onMover.setY(y);
        onShape.setY(y);
    }
    const btVector3 away = basis * (onMover - onShape);
    const btScalar length = away.length();
    if (length < CORE_CLEARANCE) return false;
    gap.normal = away / length;
    gap.pointOnB = pose(onShape) + gap.normal * margin;
    gap.distance = length - mover.radius - margin;
    return true;
}

// A sweep's filter that also answers for the spheres, capsules and boxes it lets through (they hold still
// during a query): Bullet's conservative advancement (move the mover on by the gap over the closing speed
// until within a millimetre), with the gap measured by MeasureGap instead of by GJK. The nearest hit is
// kept as Bullet's own narrow phase keeps it, which still answers where MeasureGap does not measure.
struct MeasuredSweepCallback : SweepCallback {
    MeasuredSweepCallback(const btVector3& from, const btVector3& to, const Mover& shape, int mask,
                          QueryTriggers t, QueryTally& kept)
        : SweepCallback(from, to, mask, t), mover(shape), tally(kept) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        tally.Offer(proxy);
        if (!Sees(proxy)) return false;
        if (Answered(*static_cast<const btCollisionObject*>(proxy->m_clientObject))) return false;
        ++tally.bulletTests;
        return true;
    }
    virtual bool Sees(btBroadphaseProxy* proxy) const { return SweepCallback::needsCollision(proxy); }

    // False: left to Bullet. A mover that starts in contact is left to it too, as its answer there hangs on
    // its GJK's rounding (a wall beside the mover can be met at once or not at all).
    bool Answered(const btCollisionObject& object) const {
        constexpr btScalar NEAR_ENOUGH = 0.001f;
        constexpr btScalar SURE_MISS = 0.01f;  // far beyond the rounding of GJK's distance in a level
        constexpr int MAX_STEPS = 64;
        Gap gap;
        if (!MeasureGap(object, m_convexFromWorld, mover, gap) || gap.distance <= NEAR_ENOUGH) return false;
        const btVector3 closing =
            m_convexFromWorld - m_convexToWorld;  // the shape's motion seen from the mover
        // Alongside, a hit's point would be GJK's pick, so only a sure miss is answered. Bullet's first step
        // moves the mover on by its gap (which GJK measures no narrower than it is, but for rounding) over
        // the closing speed, at most the sweep's length: a gap wider than that by more than rounding takes
        // it past the sweep's end at once, which is a miss.
        if (gap.alongside) return gap.distance > closing.length() + SURE_MISS;
        btScalar lambda = 0.0f;
        for (int steps = 0; gap.distance > NEAR_ENOUGH; ++steps) {
            const btScalar speed = closing.dot(gap.normal);
            if (speed <= SIMD_EPSILON) return true;  // moving away from the surface: a miss
            const btScalar next = lambda + gap.distance / speed;
            if (next > 1.0f || next < 0.0f || next <= lambda || steps >= MAX_STEPS) return true;
            lambda = next;
            if (!MeasureGap(object, m_convexFromWorld + (m_convexToWorld - m_convexFromWorld) * lambda, mover,
                            gap) ||
                gap.alongside)
                return false;
        }
        if (lambda >= m_closestHitFraction) return true;
        auto& self = const_cast<MeasuredSweepCallback&>(*this);
        self.m_closestHitFraction = lambda;
        self.m_hitCollisionObject = &object;
        self.m_hitNormalWorld = gap.normal;
        self.m_hitPointWorld = gap.pointOnB;
        return true;
    }
    Mover mover;
    QueryTally& tally;
};

using PairKey = std::pair<uint64_t, uint64_t>;

PairKey KeyOf(const Collider& a, const Collider& b) {
    return a.Order() < b.Order() ? PairKey{a.Order(), b.Order()} : PairKey{b.Order(), a.Order()};
}

// A sweep for a moving capsule: skips its own object's colliders and those it ignores collision with.
// (Bullet's sweep already passes over a surface the capsule starts against and moves away from.)
struct CapsuleSweepCallback : MeasuredSweepCallback {
    CapsuleSweepCallback(const btVector3& from, const btVector3& to, const btCapsuleShape& probe,
                         const Collider& self, const std::set<PairKey>& ignoredPairs, QueryTally& tested)
        : MeasuredSweepCallback(from, to, {probe.getHalfHeight(), probe.getRadius()}, ALL_LAYERS,
                                QueryTriggers::Ignore, tested),
          own(self),
          ignored(ignoredPairs) {}
    bool Sees(btBroadphaseProxy* proxy) const override {
        const Collider* c = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return c != nullptr && &c->GetGameObject() != &own.GetGameObject() &&
               !ignored.contains(KeyOf(own, *c)) && MeasuredSweepCallback::Sees(proxy);
    }
    const Collider& own;
    const std::set<PairKey>& ignored;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* probe, int mask, QueryTriggers t)
        : query(probe), layerMask(mask), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object == query || QuerySees(object, layerMask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // The contact test also reports shapes that are only near, within the collision margin; an overlap
        // is a shape that reaches into the sphere.
        if (point.getDistance() > 0.0f) return 0;
        const btCollisionObject* other =
            a->getCollisionObject() == query ? b->getCollisionObject() : a->getCollisionObject();
        if (Collider* c = ColliderOf(other)) found.push_back(c);
        return 0;
    }
    const btCollisionObject* query;
    int layerMask;
    QueryTriggers triggers;
    std::vector<Collider*> found;
};

// Shapes this close count as touching: a body resting on another hovers about zero, a little in and a
// little out from step to step, and should not enter and leave the contact each time.
constexpr float CONTACT_OFFSET = 0.01f;

// The step's contact between two colliders, `a` the one with the lower creation order.
struct Contact {
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger = false;
    Vector3 point{0.0f};
    Vector3 normalOnB{0.0f};         // from b towards a
    Vector3 relativeVelocity{0.0f};  // a's velocity less b's, before the step
};

enum class TriggerPhase { Enter, Stay, Exit };

}  // namespace

// One collider as the physics world holds it; the collider points at its entry.
struct ColliderEntry {
    Collider* collider = nullptr;
    Ref<Rigidbody> body;                        // set when the collider is its object's rigidbody's shape
    std::unique_ptr<btTriangleMesh> triangles;  // a triangle mesh shape's storage, made before it
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    btRigidBody* rigid = nullptr;  // `object` as a rigid body, when it is one
    bool inWorld = false;
    bool dirty = true;    // rebuild its Bullet object at the next sync
    bool queued = false;  // in `pending`
    Vector3 shapeKey{-1.0f};
    Vector3 placedAt{NAN};  // the pose last given to Bullet or written back from it
    Quaternion placedRotation = IdentityRotation();
    // The basis a placing last worked out, and the rotation it is of: a rotation the same to the bit has the
    // same basis, so it is not worked out again (a puppet walking straight turns no further).
    Quaternion basisRotation = IdentityRotation();
    btMatrix3x3 basis = btMatrix3x3::getIdentity();
    Vector3 velocityBeforeStep{0.0f};
    uint64_t placedPass = 0;  // the count of the world's contact passes when Bullet last took its pose
    bool Dynamic() const { return rigid != nullptr && body && !body->IsKinematic(); }
};

struct PhysicsWorld::Native {
    // Refuses broadphase pairs Bullet would otherwise build: colliders of one object and ignored pairs.
    struct PairFilter : btOverlapFilterCallback {
        explicit PairFilter(Native& owner) : native(owner) {}
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
                (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0)
                return false;
            const Collider* a = ColliderOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
            const Collider* b = ColliderOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
            if (a == nullptr || b == nullptr) return true;  // a query's probe
            if (&a->GetGameObject() == &b->GetGameObject()) return false;
            // Two shapes that only follow their transforms push nothing: they meet only for a trigger.
            const auto* oa = static_cast<const btCollisionObject*>(p0->m_clientObject);
            const auto* ob = static_cast<const btCollisionObject*>(p1->m_clientObject);
            if (oa->isStaticOrKinematicObject() && ob->isStaticOrKinematicObject() && !a->IsTrigger() &&
                !b->IsTrigger())
                return false;
            return !native.ignored.contains(KeyOf(*a, *b));
        }
        Native& native;
    };

    using Entry = ColliderEntry;

    // Bullet's contact pass, which passes over a pair of colliders without bodies (level geometry, triggers,
    // puppets' shapes) when neither was placed since the pass before found their contact: their manifold
    // from then still holds (a trigger resting on the floor, say).
    struct Dispatcher : btCollisionDispatcher {
        Dispatcher(btCollisionConfiguration* configuration, Native& owner)
            : btCollisionDispatcher(configuration), native(owner) {
            setNearCallback(&Dispatcher::Near);
        }
        static void Near(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
            Native& native = static_cast<Dispatcher&>(d).native;
            const auto* first = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
            const auto* second = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
            const Collider* a = ColliderOf(first);
            const Collider* b = ColliderOf(second);
            if (a != nullptr && b != nullptr && a->entry->rigid == nullptr && b->entry->rigid == nullptr) {
                if (!d.needsCollision(first, second)) return;  // Bullet leaves it alone too
                uint64_t& seen = native.passedPairs[KeyOf(*a, *b)];
                const bool still = pair.m_algorithm != nullptr && seen + 1 == native.contactPasses &&
                                   std::max(a->entry->placedPass, b->entry->placedPass) < seen;
                seen = native.contactPasses;
                if (still) return;
            }
            defaultNearCallback(pair, d, info);
        }
        Native& native;
    };

    Native()
        : dispatcher(&configuration, *this),
          world(&dispatcher, &broadphase, &solver, &configuration),
          filter(*this) {
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setForceUpdateAllAabbs(false);  // the sync updates a moved collider's box itself
    }
    ~Native() {
        for (auto& [collider, entry] : entries) Unplace(entry);
    }

    void Unplace(Entry& e) {
        if (!e.inWorld) return;
        bodies.erase(e.collider->Order());
        if (e.rigid != nullptr)
            world.removeRigidBody(e.rigid);
        else
            world.removeCollisionObject(e.object.get());
        e.inWorld = false;
    }

    static std::unique_ptr<btCollisionShape> MakeShape(ColliderShape kind, const Vector3& key) {
        switch (kind) {
            case ColliderShape::Box:
                return std::make_unique<btBoxShape>(ToBt(key));
            case ColliderShape::Sphere:
                return std::make_unique<btSphereShape>(key.x);
            default:
                return std::make_unique<btCapsuleShape>(key.x, std::max(0.0f, key.y - 2.0f * key.x));
        }
    }

    // A mesh collider's shape at its scale: the hull of its vertices, or its triangles (whose storage the
    // entry keeps beside the shape). Null while it has no mesh.
    static std::unique_ptr<btCollisionShape> MakeMeshShape(const MeshCollider& c, const Vector3& scale,
                                                           std::unique_ptr<btTriangleMesh>& triangles) {
        const Mesh* mesh = c.GetMesh();
        if (mesh == nullptr) return nullptr;
        if (c.IsConvex()) {
            auto hull = std::make_unique<btConvexHullShape>();
            for (const Vector3& v : mesh->vertices) hull->addPoint(ToBt(scale * v), false);
            hull->recalcLocalAabb();
            // No rounding margin: rays and sweeps meet the hull's faces themselves, as they do a box's.
            hull->setMargin(0.0f);
            return hull;
        }
        triangles = std::make_unique<btTriangleMesh>();
        const auto vertex = [&](size_t i) {
            return ToBt(scale * mesh->vertices[static_cast<size_t>(mesh->triangles[i])]);
        };
        for (size_t i = 0; i + 2 < mesh->triangles.size(); i += 3)
            triangles->addTriangle(vertex(i), vertex(i + 1), vertex(i + 2));
        return std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
    }

    // Builds the entry's Bullet object anew: its shape, and a rigid body when its object has a Rigidbody
    // and this is that object's first collider.
    void Rebuild(Entry& e) {
        Unplace(e);
        Collider& c = *e.collider;
        e.shapeKey = c.ScaledDimensions();
        e.body = nullptr;
        e.rigid = nullptr;
        e.object.reset();
        e.shape.reset();
        e.triangles.reset();
        e.dirty = false;
        if (c.Shape() == ColliderShape::Mesh)
            e.shape = MakeMeshShape(static_cast<const MeshCollider&>(c), e.shapeKey, e.triangles);
        else
            e.shape = MakeShape(c.Shape(), e.shapeKey);
        if (!e.shape) return;
        Rigidbody* body = c.GetGameObject().GetComponent<Rigidbody>();
        if (body != nullptr && body->IsDestroying()) body = nullptr;
        if (body != nullptr && !body->IsKinematic() && e.shape->isConcave()) {
            Debug::LogError("MeshCollider on " + c.GetGameObject().GetName() +
                            " is not convex, so a moving Rigidbody cannot use it; it stays where its "
                            "transform puts it. Make the collider convex or the body kinematic.");
            body = nullptr;
        }
        if (body != nullptr && c.GetGameObject().GetComponent<Collider>() == &c) {
            e.body = body;
            const float mass = body->IsKinematic() ? 0.0f : body->Mass();
            btVector3 inertia(0, 0, 0);
            if (mass > 0.0f) e.shape->calculateLocalInertia(mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, e.shape.get(), inertia);
            auto rigid = std::make_unique<btRigidBody>(info);
            e.rigid = rigid.get();
            e.object = std::move(rigid);
        } else {
            e.object = std::make_unique<btCollisionObject>();
            e.object->setCollisionShape(e.shape.get());
        }
        int flags = e.object->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
        if (!e.Dynamic()) {
            // Moved by its transform, not by Bullet: kinematic. A kinematic body or a trigger never sleeps; a
            // plain collider sleeps until the game first moves it, so that each step's box update (which
            // visits only what is awake) passes over the still level.
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            e.object->setActivationState(e.rigid != nullptr || c.IsTrigger() ? DISABLE_DEACTIVATION
                                                                             : ISLAND_SLEEPING);
        }
        if (c.IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        e.object->setCollisionFlags(flags);
        e.object->setUserPointer(&c);
        if (e.Dynamic()) ApplyBodySettings(e);
        e.placedAt = Vector3(NAN);
    }

    void ApplyBodySettings(Entry& e) {
        const Rigidbody& b = *e.body;
        const uint8_t frozen = b.Constraints();
        e.rigid->setAngularFactor(btVector3((frozen & FREEZE_ROTATION_X) ? 0.0f : 1.0f,
                                            (frozen & FREEZE_ROTATION_Y) ? 0.0f : 1.0f,
                                            (frozen & FREEZE_ROTATION_Z) ? 0.0f : 1.0f));
        if (b.UseGravity())
            e.rigid->setFlags(e.rigid->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        else
            e.rigid->setFlags(e.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        e.rigid->setGravity(b.UseGravity() ? world.getGravity() : btVector3(0, 0, 0));
        e.rigid->setLinearVelocity(ToBt(b.Velocity()));
        e.rigid->setAngularVelocity(ToBt(b.AngularVelocity()));
    }

    // Brings one entry in line with its collider: shape, membership, and (unless Bullet moves it) pose.
    void Sync(Entry& e) {
        ++synced;
        Collider& c = *e.collider;
        if (e.dirty || c.ScaledDimensions() != e.shapeKey) Rebuild(e);
        const bool wanted = c.Participates() && e.object;
        if (!wanted) {
            Unplace(e);
            return;
        }
        const Vector3 at = c.WorldCenter();
        const Quaternion rotation = c.WorldRotation();
        const bool moved = !(at == e.placedAt) || !(rotation == e.placedRotation);
        // Once the game moves a sleeping collider it stays awake, so that Bullet meets it with bodies
        // that sleep themselves.
        if (moved && !std::isnan(e.placedAt.x) && e.object->getActivationState() == ISLAND_SLEEPING)
            e.object->setActivationState(ACTIVE_TAG);
        if (moved || !e.inWorld) e.placedPass = contactPasses;
        if (moved) {
            // A dynamic body moves on its own; it is placed only at its start or when the game moved it.
            if (std::memcmp(&rotation, &e.basisRotation, sizeof rotation) != 0) {
                e.basis.setRotation(ToBt(rotation));
                e.basisRotation = rotation;
            }
            const btTransform pose(e.basis, ToBt(at));
            e.object->setWorldTransform(pose);
            e.object->setInterpolationWorldTransform(pose);
            e.placedAt = at;
            e.placedRotation = rotation;
        }
        if (!e.inWorld) {
            // Every object in one filter group: the pair filter above decides who meets whom.
            constexpr int GROUP = btBroadphaseProxy::DefaultFilter;
            constexpr int MASK = btBroadphaseProxy::AllFilter;
            if (e.rigid != nullptr)
                world.addRigidBody(e.rigid, GROUP, MASK);
            else
                world.addCollisionObject(e.object.get(), GROUP, MASK);
            if (e.Dynamic()) {
                ApplyBodySettings(e);
                bodies.insert(c.Order());
            }
            e.inWorld = true;
        } else if (moved) {
            world.updateSingleAabb(e.object.get());
        }
    }

    // Bullet's broad-phase walk for a ray or an unturned swept shape, run as btDbvtBroadphase::rayTest runs
    // it: its tree of moving leaves, then its tree of still ones, each depth first with the second child
    // first, a node met when the segment from `from` along the unit `direction` for `length` crosses its box
    // grown by the query shape's box [boxMin, boxMax] (Bullet's own box test). Each leaf met goes to `visit`
    // in that order, so ties between equally near hits fall as they fall in Bullet's walk; calling the
    // query's step directly spares Bullet's setting up of a turning sweep and its virtual calls.
    template <typename Visit>
    void Walk(const btVector3& from, const btVector3& direction, btScalar length, const btVector3& boxMin,
              const btVector3& boxMax, Visit&& visit) {
        const SegmentCrossing crossing(from, direction, length, boxMin, boxMax);
        if (crossing.InLanes())
            WalkTrees([&](const btDbvtAabbMm& volume) { return crossing.MeetsInLanes(volume); }, visit);
        else
            WalkTrees([&](const btDbvtAabbMm& volume) { return crossing.MeetsAsBullet(volume); }, visit);
    }

    template <typename Meets, typename Visit>
    void WalkTrees(const Meets& meets, Visit& visit) {
        for (const btDbvt& tree : broadphase.m_sets) {
            if (tree.m_root == nullptr) continue;
            // Bullet's own persistent stack: room for two more children at every step, grown as it fills.
            if (walkNodes.size() < 64) walkNodes.resize(64);
            const btDbvtNode** stack = walkNodes.data();
            size_t room = walkNodes.size();
            size_t depth = 1;
            stack[0] = tree.m_root;
            do {
                const btDbvtNode* node = stack[--depth];
                if (!meets(node->volume)) continue;
                if (node->isinternal()) {
                    if (depth + 2 > room) {
                        walkNodes.resize(room * 2);
                        stack = walkNodes.data();
                        room = walkNodes.size();
                    }
                    stack[depth++] = node->childs[0];
                    stack[depth++] = node->childs[1];
                } else {
                    visit(*static_cast<btCollisionObject*>(
                        static_cast<btBroadphaseProxy*>(node->data)->m_clientObject));
                }
            } while (depth > 0);
        }
    }

    // btCollisionWorld::rayTest, on Walk.
    void RayTest(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& found) {
        if (useBulletWalk) return world.rayTest(from, to, found);
        const btTransform start(btMatrix3x3::getIdentity(), from);
        const btTransform end(btMatrix3x3::getIdentity(), to);
        btVector3 direction = to - from;
        direction.normalize();
        const btVector3 none(0.0f, 0.0f, 0.0f);
        Walk(from, direction, direction.dot(to - from), none, none, [&](btCollisionObject& object) {
            // Bullet stops testing once a hit lies at the ray's very start.
            if (found.m_closestHitFraction == btScalar(0.0f) ||
                !found.needsCollision(object.getBroadphaseHandle()))
                return;
            btCollisionWorld::rayTestSingle(start, end, &object, object.getCollisionShape(),
                                            object.getWorldTransform(), found);
        });
    }

    // btCollisionWorld::convexSweepTest for a shape swept without turning (both poses unrotated), on Walk:
    // the shape's box about its centre is the box Bullet grows the nodes by for such a sweep.
    void SweepTest(const btConvexShape& shape, const btTransform& start, const btTransform& end,
                   btCollisionWorld::ConvexResultCallback& found) {
        btVector3 boxMin, boxMax;
        shape.getAabb(btTransform::getIdentity(), boxMin, boxMax);
        SweepTest(shape, boxMin, boxMax, start, end, found);
    }
    // A sphere's box about its centre, worked out as btSphereShape::getAabb works it out, without its call.
    void SweepTest(const btSphereShape& sphere, const btTransform& start, const btTransform& end,
                   btCollisionWorld::ConvexResultCallback& found) {
        const btVector3 centre(0.0f, 0.0f, 0.0f);
        const btVector3 extent(sphere.getRadius(), sphere.getRadius(), sphere.getRadius());
        SweepTest(sphere, centre - extent, centre + extent, start, end, found);
    }
    void SweepTest(const btConvexShape& shape, const btVector3& boxMin, const btVector3& boxMax,
                   const btTransform& start, const btTransform& end,
                   btCollisionWorld::ConvexResultCallback& found) {
        if (useBulletWalk) return world.convexSweepTest(&shape, start, end, found);
        const btVector3 travel = end.getOrigin() - start.getOrigin();
        const btVector3 direction = travel.fuzzyZero() ? btVector3(0.0f, 0.0f, 0.0f) : travel.normalized();
        Walk(start.getOrigin(), direction, direction.dot(travel), boxMin, boxMax,
             [&](btCollisionObject& object) {
                 if (found.m_closestHitFraction == btScalar(0.0f) ||
                     !found.needsCollision(object.getBroadphaseHandle()))
                     return;
                 btCollisionWorld::objectQuerySingle(&shape, start, end, &object, object.getCollisionShape(),
                                                     object.getWorldTransform(), found, 0.0f);
             });
    }

    void Queue(Entry& e) {
        if (e.queued) return;
        e.queued = true;
        pending.push_back(&e);
    }

    void QueueObject(const Transform& transform) {
        for (const Collider* c : transform.colliders) Queue(*c->entry);
    }

    // Marks the colliders at and below a transform whose pose changed (passing over branches without any);
    // the next sync places them.
    void MarkMoved(Transform& root) {
        movedTransforms.push_back(&root);
        walk.push_back(&root);
        while (!walk.empty()) {
            const Transform* t = walk.back();
            walk.pop_back();
            QueueObject(*t);
            // All it counts are its own: no child leads to any (a puppet's root over its bare rig, say).
            if (static_cast<size_t>(t->collidersBelow) == t->colliders.size()) continue;
            for (const Transform* child : t->children)
                if (child->collidersBelow > 0) walk.push_back(child);
        }
    }

    // Brings in line the colliders marked since the last sync (moved, or their shape, body or enabled flag
    // changed) and, once something changed what is active or being destroyed, those whose place in the
    // world no longer matches.
    void SyncChanged() {
        if (entries.empty()) return;
        const uint64_t version =
            entries.begin()->second.collider->GetGameObject().OwnerWorld().LookupVersion();
        if (version != seenLookupVersion) {
            seenLookupVersion = version;
            for (auto& [order, entry] : entries)
                if (entry.collider->Participates() != entry.inWorld) Queue(entry);
        }
        for (Transform* t : movedTransforms) t->poseQueued = false;
        movedTransforms.clear();
        if (pending.empty()) return;
        // In creation order, so Bullet meets them in the same order on every run.
        due.swap(pending);
        std::sort(due.begin(), due.end(),
                  [](const Entry* a, const Entry* b) { return a->collider->Order() < b->collider->Order(); });
        for (Entry* e : due) {
            e->queued = false;
            Sync(*e);
        }
        due.clear();
    }

    // Hands the body the velocity the game set and the forces it gathered since the last step.
    void PushBody(Entry& e) {
        Rigidbody& b = *e.body;
        if (b.velocitySet) {
            e.rigid->setLinearVelocity(ToBt(b.velocity));
            e.rigid->setAngularVelocity(ToBt(b.angularVelocity));
            b.velocitySet = false;
        }
        const bool pushed = b.force != Vector3(0.0f) || b.impulse != Vector3(0.0f) ||
                            b.torque != Vector3(0.0f) || b.torqueImpulse != Vector3(0.0f);
        e.rigid->applyCentralForce(ToBt(b.force));
        e.rigid->applyCentralImpulse(ToBt(b.impulse));
        e.rigid->applyTorque(ToBt(b.torque));
        e.rigid->applyTorqueImpulse(ToBt(b.torqueImpulse));
        b.force = b.impulse = b.torque = b.torqueImpulse = Vector3(0.0f);
        if (pushed || b.velocitySet) e.rigid->activate(true);
        e.velocityBeforeStep = FromBt(e.rigid->getLinearVelocity());
    }

    // Writes a dynamic body's pose and velocity back to its transform and Rigidbody.
    void PullBody(Entry& e) {
        Rigidbody& b = *e.body;
        const btTransform& pose = e.rigid->getWorldTransform();
        const Quaternion rotation = FromBt(pose.getRotation());
        Transform& t = e.collider->GetTransform();
        t.SetRotation(rotation);
        const Vector3 offset = rotation * (e.collider->Center() * t.LossyScale());
        t.SetPosition(FromBt(pose.getOrigin()) - offset);
        e.placedAt = e.collider->WorldCenter();
        e.placedRotation = e.collider->WorldRotation();
        b.velocity = FromBt(e.rigid->getLinearVelocity());
        b.angularVelocity = FromBt(e.rigid->getAngularVelocity());
    }

    Vector3 VelocityBeforeStep(const Collider& c) const {
        auto it = entries.find(c.Order());
        return it != entries.end() && it->second.Dynamic() ? it->second.velocityBeforeStep : Vector3(0.0f);
    }

    // The step's touching pairs, from Bullet's contact manifolds.
    std::map<PairKey, Contact> GatherContacts() {
        std::map<PairKey, Contact> found;
        const int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            Collider* a = ColliderOf(m->getBody0());
            Collider* b = ColliderOf(m->getBody1());
            if (a == nullptr || b == nullptr) continue;
            int deepest = -1;
            for (int p = 0; p < m->getNumContacts(); ++p) {
                if (m->getContactPoint(p).getDistance() > CONTACT_OFFSET) continue;
                if (deepest < 0 ||
                    m->getContactPoint(p).getDistance() < m->getContactPoint(deepest).getDistance())
                    deepest = p;
            }
            if (deepest < 0) continue;
            const btManifoldPoint& point = m->getContactPoint(deepest);
            Vector3 normalOnB = FromBt(point.m_normalWorldOnB);
            if (a->Order() > b->Order()) {
                std::swap(a, b);
                normalOnB = -normalOnB;
            }
            Contact contact{a,
                            b,
                            a->IsTrigger() || b->IsTrigger(),
                            FromBt(point.getPositionWorldOnB()),
                            normalOnB,
                            VelocityBeforeStep(*a) - VelocityBeforeStep(*b)};
            found.emplace(KeyOf(*a, *b), contact);
        }
        return found;
    }

    static void DeliverTrigger(TriggerPhase phase, Collider& self, const Ref<Collider>& other) {
        GameObject& object = self.GetGameObject();
        const BehaviourHandles receivers(object);
        static constexpr const char* NAMES[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
        for (const Ref<Behaviour>& b : receivers) {
            if (!b || !other || !b->IsActiveAndEnabled()) continue;
            GuardedCall(object, NAMES[static_cast<int>(phase)], [&] {
                switch (phase) {
                    case TriggerPhase::Enter:
                        b->OnTriggerEnter(*other);
                        break;
                    case TriggerPhase::Stay:
                        b->OnTriggerStay(*other);
                        break;
                    case TriggerPhase::Exit:
                        b->OnTriggerExit(*other);
                        break;
                }
            });
        }
    }

    static void DeliverCollision(bool enter, Collider& self, const Collision& collision) {
        GameObject& object = self.GetGameObject();
        const BehaviourHandles receivers(object);
        for (const Ref<Behaviour>& b : receivers) {
            if (!b || !b->IsActiveAndEnabled()) continue;
            GuardedCall(object, enter ? "OnCollisionEnter" : "OnCollisionExit", [&] {
                if (enter)
                    b->OnCollisionEnter(collision);
                else
                    b->OnCollisionExit(collision);
            });
        }
    }

    // Calls both sides of one pair; each side's callbacks may destroy either collider.
    static void Deliver(const Contact& c, std::optional<TriggerPhase> phase, bool enter) {
        for (int side = 0; side < 2; ++side) {
            const Ref<Collider>& self = side == 0 ? c.a : c.b;
            const Ref<Collider>& other = side == 0 ? c.b : c.a;
            if (!self || !other) return;
            if (phase) {
                DeliverTrigger(*phase, *self, other);
                continue;
            }
            Collision collision{other, Ref<GameObject>(&other->GetGameObject()), c.point,
                                side == 0 ? c.normalOnB : -c.normalOnB,
                                side == 0 ? c.relativeVelocity : -c.relativeVelocity};
            DeliverCollision(enter, *self, collision);
        }
    }

    // Enter or stay for each pair touching now, in pair order; then exit for those that stopped.
    void DeliverContacts(std::map<PairKey, Contact> now) {
        std::map<PairKey, Contact> before = std::move(touching);
        touching = now;
        for (const auto& [key, contact] : now) {
            const bool known = before.contains(key);
            if (contact.trigger)
                Deliver(contact, known ? TriggerPhase::Stay : TriggerPhase::Enter, false);
            else if (!known)
                Deliver(contact, std::nullopt, true);
        }
        for (const auto& [key, contact] : before) {
            if (now.contains(key)) continue;
            if (contact.trigger)
                Deliver(contact, TriggerPhase::Exit, false);
            else
                Deliver(contact, std::nullopt, false);
        }
    }

    btDefaultCollisionConfiguration configuration;
    Dispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    PairFilter filter;
    // By the collider's creation order, so Bullet sees them in the same order on every run.
    std::map<uint64_t, Entry> entries;
    std::set<uint64_t> bodies;    // the dynamic bodies in Bullet's world, which a step pushes and pulls
    std::vector<Entry*> pending;  // colliders to bring in line at the next sync
    std::vector<Entry*> due;      // the sync's share of `pending`, kept for its storage
    std::vector<Transform*> movedTransforms;   // transforms whose pose changed since the last sync
    std::vector<const Transform*> walk;        // MarkMoved's stack, kept for its storage
    std::vector<const btDbvtNode*> walkNodes;  // Walk's stack, kept for its storage
    bool useBulletWalk = false;                // queries through Bullet's own walk (the reference)
    uint64_t synced = 0;
    uint64_t contactPasses = 0;               // steps' contact passes begun
    std::map<PairKey, uint64_t> passedPairs;  // the pass that last met each pair of colliders without bodies
    QueryTally tally;
    uint64_t seenLookupVersion = 0;
    std::set<PairKey> ignored;
    std::map<PairKey, Contact> touching;  // the last step's pairs
    uint64_t nextOrder = 1;
};

PhysicsWorld::PhysicsWorld() : native(std::make_unique<Native>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(Collider& collider) {
    collider.order = native->nextOrder++;
    ColliderEntry& entry = native->entries[collider.order];
    entry.collider = &collider;
    collider.entry = &entry;
    collider.GetTransform().colliders.push_back(&collider);
    collider.GetTransform().CountColliders(1);
    native->Queue(entry);
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderEntry* entry = collider.entry;
    if (entry == nullptr) return;
    if (entry->queued) std::erase(native->pending, entry);
    native->Unplace(*entry);
    native->entries.erase(collider.Order());
    std::erase_if(native->passedPairs, [&](const auto& pass) {
        return pass.first.first == collider.Order() || pass.first.second == collider.Order();
    });
    collider.entry = nullptr;
    std::erase(collider.GetTransform().colliders, &collider);
    collider.GetTransform().CountColliders(-1);
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (collider.entry == nullptr) return;
    collider.entry->dirty = true;
    native->Queue(*collider.entry);
}

void PhysicsWorld::ColliderMoved(Collider& collider) {
    if (collider.entry != nullptr) native->Queue(*collider.entry);
}

void PhysicsWorld::RigidbodyChanged(Rigidbody& body) {
    for (const Collider* c : body.GetTransform().colliders) {
        c->entry->dirty = true;
        native->Queue(*c->entry);
    }
}

void PhysicsWorld::Moved(Transform& transform) {
    native->MarkMoved(transform);
}

void PhysicsWorld::Forget(Transform& transform) {
    std::erase(native->movedTransforms, &transform);
}

size_t PhysicsWorld::ColliderCount() const {
    return native->entries.size();
}

uint64_t PhysicsWorld::SyncedColliders() const {
    return native->synced;
}

uint64_t PhysicsWorld::BulletShapeTests() const {
    return native->tally.bulletTests;
}

void PhysicsWorld::RecordOffered(std::vector<const Collider*>* into) {
    native->tally.offered = into;
}

void PhysicsWorld::UseBulletWalk(bool on) {
    native->useBulletWalk = on;
}

void PhysicsWorld::Step(double seconds) {
    native->SyncChanged();
    for (uint64_t order : native->bodies) native->PushBody(native->entries.at(order));
    ++native->contactPasses;
    // A world without colliders (a menu) has nothing to move: Bullet's step would only run its empty passes.
    // Each step stands alone (no substeps are carried over), so one skipped leaves the later ones as they
    // were.
    if (native->world.getNumCollisionObjects() > 0)
        native->world.stepSimulation(static_cast<btScalar>(seconds), 0);
    for (uint64_t order : native->bodies) native->PullBody(native->entries.at(order));
    native->DeliverContacts(native->GatherContacts());
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, int layerMask, QueryTriggers triggers) {
    native->SyncChanged();
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction * maxDistance);
    RayCallback found(from, to, layerMask, triggers, native->tally);
    native->RayTest(from, to, found);
    if (!found.hasHit()) return false;
    hit.collider = ColliderOf(found.m_collisionObject);
    hit.point = FromBt(found.m_hitPointWorld);
    hit.normal = glm::normalize(FromBt(found.m_hitNormalWorld));
    hit.distance = found.m_closestHitFraction * maxDistance;
    return true;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, int layerMask, QueryTriggers triggers) {
    native->SyncChanged();
    btSphereShape probe(radius);
    // Unturned: the identity basis, the same bits a turn by the identity quaternion gives, without working it
    // out.
    const btTransform from(btMatrix3x3::getIdentity(), ToBt(origin));
    const btTransform to(btMatrix3x3::getIdentity(), ToBt(origin + direction * maxDistance));
    MeasuredSweepCallback found(from.getOrigin(), to.getOrigin(), {0.0f, probe.getRadius()}, layerMask,
                                triggers, native->tally);
    native->SweepTest(probe, from, to, found);
    if (!found.hasHit()) return false;
    hit.collider = ColliderOf(found.m_hitCollisionObject);
    hit.point = FromBt(found.m_hitPointWorld);
    hit.normal = glm::normalize(FromBt(found.m_hitNormalWorld));
    hit.distance = found.m_closestHitFraction * maxDistance;
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                   QueryTriggers triggers) {
    native->SyncChanged();
    btSphereShape shape(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCallback found(&probe, layerMask, triggers);
    native->world.contactTest(&probe, found);
    std::sort(found.found.begin(), found.found.end(),
              [](const Collider* a, const Collider* b) { return a->Order() < b->Order(); });
    found.found.erase(std::unique(found.found.begin(), found.found.end()), found.found.end());
    return found.found;
}

ShapeSweep PhysicsWorld::SweepCapsule(const Collider& self, float radius, float height, const Vector3& from,
                                      const Vector3& to) {
    native->SyncChanged();
    ShapeSweep result;
    if (from == to) return result;
    btCapsuleShape probe(radius, std::max(0.0f, height - 2.0f * radius));
    const btTransform start(btMatrix3x3::getIdentity(), ToBt(from));
    const btTransform end(btMatrix3x3::getIdentity(), ToBt(to));
    CapsuleSweepCallback found(start.getOrigin(), end.getOrigin(), probe, self, native->ignored,
                               native->tally);
    native->SweepTest(probe, start, end, found);
    if (!found.hasHit()) return result;
    result.collider = ColliderOf(found.m_hitCollisionObject);
    result.fraction = found.m_closestHitFraction;
    result.point = FromBt(found.m_hitPointWorld);
    result.normal = glm::normalize(FromBt(found.m_hitNormalWorld));
    return result;
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    native->SyncChanged();  // the pair's boxes where they stand now
    const PairKey key = KeyOf(a, b);
    if (ignore)
        native->ignored.insert(key);
    else
        native->ignored.erase(key);
    auto ia = native->entries.find(a.Order());
    auto ib = native->entries.find(b.Order());
    if (ia == native->entries.end() || ib == native->entries.end()) return;
    btBroadphaseProxy* pa = ia->second.object ? ia->second.object->getBroadphaseHandle() : nullptr;
    btBroadphaseProxy* pb = ib->second.object ? ib->second.object->getBroadphaseHandle() : nullptr;
    if (pa == nullptr || pb == nullptr) return;
    btOverlappingPairCache* pairs = native->world.getPairCache();
    // Bullet's broadphase keeps a pair from when the two boxes begin to overlap until they part, and builds
    // one only at that beginning. So an ignored pair is taken out now (the next step has no contact), and a
    // restored pair whose boxes already overlap is put back now (or it would wait for them to part first).
    if (ignore)
        pairs->removeOverlappingPair(pa, pb, native->world.getDispatcher());
    else if (TestAabbAgainstAabb2(pa->m_aabbMin, pa->m_aabbMax, pb->m_aabbMin, pb->m_aabbMax) &&
             pairs->findPair(pa, pb) == nullptr)
        pairs->addOverlappingPair(pa, pb);
}

bool PhysicsWorld::IsCollisionIgnored(const Collider& a, const Collider& b) const {
    return native->ignored.contains(KeyOf(a, b));
}

Vector3 PhysicsWorld::Gravity() const {
    return FromBt(native->world.getGravity());
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    native->world.setGravity(ToBt(g));
    for (auto& [order, entry] : native->entries)
        if (entry.Dynamic()) native->ApplyBodySettings(entry);
}

Vector3 PhysicsWorld::ClosestPointOnHull(const std::vector<Vector3>& points, const Vector3& point) {
    btConvexHullShape hull;
    for (const Vector3& p : points) hull.addPoint(ToBt(p), false);
    hull.recalcLocalAabb();
    hull.setMargin(0.0f);
    btGjkEpaSolver2::sResults result;
    const btScalar distance =
        btGjkEpaSolver2::SignedDistance(ToBt(point), 0.0f, &hull, btTransform::getIdentity(), result);
    if (distance <= 0.0f || result.status != btGjkEpaSolver2::sResults::Separated) return point;
    return FromBt(result.witnesses[0]);
}
