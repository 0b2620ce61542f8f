/*
 * Turns a collider's local settings into world-space dimensions, bounds and nearest points, and
 * tells the owner world's PhysicsWorld when a setting changes. Setters first drop a non-finite or
 * faulty value, or an unchanged flag, then store the new one, then notify through ValueChanged or
 * ShapeChanged. Sizes are stored unscaled and multiplied by the transform's absolute scale at each
 * reading, so a moved or rescaled object needs no update here. Placed is the exception: it reads
 * the transform once and answers many queries from that.
 */
#include "platform/engine/collider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics_world.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace {
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// Made absolute so that a mirrored (negative) scale still gives positive extents, radii and
// heights.
Vector3 AbsScale(const Transform& t) {
    return glm::abs(t.LossyScale());
}
float MaxOf(const Vector3& v) {
    return std::max({v.x, v.y, v.z});
}

// The point of triangle abc nearest p, by the region of the triangle p projects into.
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    // The vertex regions are tried first, then the edges, then the face. With a (0,0,0), b
    // (2,0,0), c (0,2,0) and p (1,-1,0): d1 is 2, d3 is -2 and vc is -8, so edge ab answers at
    // fraction 2 / 4, the point (1,0,0).
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const Vector3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    // vc, vb and va are the unnormalised barycentric weights of c, b and a. One at or below zero
    // puts p's projection on or beyond the edge opposite that vertex.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    // d4 - d3 is bp along bc and d5 - d6 is cp along cb, so their ratio is the fraction of the way
    // from b to c.
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denominator = va + vb + vc;
    if (denominator == 0.0f) return a;  // a degenerate triangle
    return a + ab * (vb / denominator) + ac * (vc / denominator);
}

// Why a mesh cannot be a collider's, or null when it can.
const char* MeshFault(const Mesh* mesh) {
    // The null test must come first, since each later test reads through the pointer.
    if (mesh == nullptr || mesh->vertices.empty()) return "it has no vertices";
    if (mesh->triangles.empty()) return "it has no triangles";
    if (mesh->triangles.size() % 3 != 0) return "its triangle list is not a whole number of triangles";
    for (const Vector3& v : mesh->vertices)
        if (!Finite(v)) return "a vertex is not finite";
    // ClosestPointOnMesh indexes the vertices with no check of its own and relies on this one.
    for (int index : mesh->triangles)
        if (index < 0 || static_cast<size_t>(index) >= mesh->vertices.size())
            return "a triangle names a vertex it lacks";
    return nullptr;
}

}  // namespace

// Points on a face count as inside; a NaN coordinate fails its comparisons and gives false.
bool Bounds::Contains(const Vector3& point) const {
    const Vector3 lo = Min(), hi = Max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const {
    return glm::clamp(point, Min(), Max());
}

Collider::Collider(ColliderShape kind) : shape(kind) {}

// Callers pass the result of their finite test and return at once on true, before the field is
// written.
bool Collider::Refused(bool finite, const char* field) const {
    if (finite) return false;
    Debug::LogError(std::string(field) + " on " + GetGameObject().GetName() +
                    " was not finite; it stays as it was.");
    return true;
}

// The owning object and its world must still exist here. A derived class's own members, such as a
// MeshCollider's mesh, are already destroyed, so Remove can use only the Collider part.
Collider::~Collider() {
    GetGameObject().OwnerWorld().GetPhysics().Remove(*this);
}

void Collider::ShapeChanged() {
    GetGameObject().OwnerWorld().GetPhysics().ColliderChanged(*this);
}

void Collider::ValueChanged() {
    GetGameObject().OwnerWorld().GetPhysics().ColliderMoved(*this);
}

void Collider::SetEnabled(bool on) {
    // Setting the flag it already has leaves the physics world undisturbed.
    if (enabled == on) return;
    enabled = on;
    ValueChanged();
}

void Collider::SetTrigger(bool on) {
    if (trigger == on) return;
    trigger = on;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& local) {
    if (Refused(Finite(local), "Collider.center")) return;
    center = local;
    ValueChanged();
}

// The destroying flags take a collider out as soon as it or its object is marked, ahead of the
// destructor's Remove.
bool Collider::Participates() const {
    return enabled && !IsDestroying() && !GetGameObject().IsDestroying() &&
           GetGameObject().ActiveInHierarchy();
}

Rigidbody* Collider::AttachedRigidbody() const {
    return GetGameObject().GetComponent<Rigidbody>();
}

Vector3 Collider::WorldCenter() const {
    return GetTransform().TransformPoint(center);
}
Quaternion Collider::WorldRotation() const {
    return GetTransform().Rotation();
}
// Takes a scale already made absolute. Size (2,1,4) at scale (1,2,0.5) gives half extents (1,1,1).
Vector3 Collider::BoxHalfExtentsAt(const Vector3& scale) const {
    return glm::abs(size) * scale * 0.5f;
}
// With radius 0.5 and scale (2,4,3), a capsule gets 1.5 from z and a sphere gets 2 from y.
float Collider::RadiusAt(const Vector3& scale) const {
    // A sphere keeps its shape under uneven scale: the largest axis wins. A capsule's radius spans x and z.
    return std::abs(radius) * (shape == ColliderShape::Capsule ? std::max(scale.x, scale.z) : MaxOf(scale));
}
// Scaled apart from the radius, so the result can fall below twice the radius; GetBounds and
// Placed then clamp the straight part to zero and treat the capsule as a sphere.
float Collider::HeightAt(const Vector3& scale) const {
    return std::abs(height) * scale.y;
}
Vector3 Collider::ScaledBoxHalfExtents() const {
    return BoxHalfExtentsAt(AbsScale(GetTransform()));
}
float Collider::ScaledRadius() const {
    return RadiusAt(AbsScale(GetTransform()));
}
Vector3 Collider::ScaledMeshScale() const {
    return AbsScale(GetTransform());
}
float Collider::ScaledHeight() const {
    return HeightAt(AbsScale(GetTransform()));
}
Vector3 Collider::ScaledDimensions() const {
    const Vector3 scale = AbsScale(GetTransform());
    switch (shape) {
        case ColliderShape::Box:
            return BoxHalfExtentsAt(scale);
        case ColliderShape::Sphere:
            return {RadiusAt(scale), 0.0f, 0.0f};
        case ColliderShape::Mesh:
            return scale;
        default:
            return {RadiusAt(scale), HeightAt(scale), 0.0f};
    }
}

Bounds Collider::GetBounds() const {
    const Vector3 c = WorldCenter();
    Vector3 half;
    switch (shape) {
        case ColliderShape::Box: {
            // The rotated box's corners span |R| times its half extents on each world axis.
            const glm::mat3 r = glm::mat3_cast(WorldRotation());
            // r[0], r[1] and r[2] are the box's own axes in world space, as glm stores columns.
            // Half extents of 0.5 turned 45 degrees about y reach 0.354 + 0.354, about 0.707, on x
            // and z.
            const Vector3 e = ScaledBoxHalfExtents();
            for (int axis = 0; axis < 3; ++axis)
                half[axis] =
                    std::abs(r[0][axis]) * e.x + std::abs(r[1][axis]) * e.y + std::abs(r[2][axis]) * e.z;
            break;
        }
        case ColliderShape::Sphere:
            half = Vector3(ScaledRadius());
            break;
        case ColliderShape::Mesh: {
            // Walks every vertex, so the cost grows with the mesh. The box is centred between the
            // extremes found, not on WorldCenter, which serves only when there is no mesh.
            const std::vector<Vector3> points = static_cast<const MeshCollider*>(this)->WorldVertices();
            if (points.empty()) return {c, Vector3(0.0f)};
            Vector3 lo = points.front(), hi = points.front();
            for (const Vector3& p : points) {
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
        }
        default: {
            const float r = ScaledRadius();
            // Half the length between the cap centres. Height 2 and radius 0.5 give 0.5, and
            // upright the half height is 0.5 + 0.5 = 1.
            const float segment = std::max(0.0f, ScaledHeight() * 0.5f - r);
            const Vector3 axis = glm::abs(WorldRotation() * Vector3(0, 1, 0)) * segment;
            half = axis + Vector3(r);
            break;
        }
    }
    return {c, half};
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
    return Placed(*this).ClosestPoint(point);
}

// Holds a reference, so the collider must outlive it. A mesh leaves the placement fields unset,
// because ClosestPoint hands meshes to ClosestPointOnMesh before reading them.
Collider::Placed::Placed(const Collider& c) : collider(c) {
    if (c.shape == ColliderShape::Mesh) return;
    centre = c.WorldCenter();
    rotation = c.WorldRotation();
    inverse = glm::inverse(rotation);
    if (c.shape == ColliderShape::Box) {
        halfExtents = c.ScaledBoxHalfExtents();
        return;
    }
    radius = c.ScaledRadius();
    if (c.shape == ColliderShape::Capsule) height = c.ScaledHeight();
}

Vector3 Collider::Placed::ClosestPoint(const Vector3& point) const {
    if (collider.shape == ColliderShape::Mesh)
        return static_cast<const MeshCollider&>(collider).ClosestPointOnMesh(point);
    // Undoes position and rotation only; scale is already in the stored dimensions.
    const Vector3 local = inverse * (point - centre);
    Vector3 nearest;
    switch (collider.shape) {
        case ColliderShape::Box:
            nearest = glm::clamp(local, -halfExtents, halfExtents);
            break;
        case ColliderShape::Sphere:
            // The length test also keeps a point at the exact centre away from normalize, which
            // would divide by zero.
            nearest = glm::length(local) <= radius ? local : glm::normalize(local) * radius;
            break;
        default: {
            const float segment = std::max(0.0f, height * 0.5f - radius);
            // Finds the nearest point on the core segment, then treats it as a sphere's centre.
            // With radius 0.5, height 2 and local (2,0.3,0), onAxis is (0,0.3,0) and the answer
            // (0.5,0.3,0).
            const Vector3 onAxis(0.0f, std::clamp(local.y, -segment, segment), 0.0f);
            const Vector3 out = local - onAxis;
            nearest = glm::length(out) <= radius ? local : onAxis + glm::normalize(out) * radius;
            break;
        }
    }
    return centre + rotation * nearest;
}

// A negative size is stored as given; BoxHalfExtentsAt takes its absolute value.
void BoxCollider::SetSize(const Vector3& local) {
    if (Refused(Finite(local), "BoxCollider.size")) return;
    size = local;
    ValueChanged();
}

void SphereCollider::SetRadius(float r) {
    if (Refused(std::isfinite(r), "SphereCollider.radius")) return;
    radius = r;
    ValueChanged();
}

void CapsuleCollider::SetRadius(float r) {
    if (Refused(std::isfinite(r), "CapsuleCollider.radius")) return;
    radius = r;
    ValueChanged();
}

void CapsuleCollider::SetHeight(float h) {
    if (Refused(std::isfinite(h), "CapsuleCollider.height")) return;
    height = h;
    ValueChanged();
}

bool MeshCollider::SetMesh(std::shared_ptr<const Mesh> shared) {
    // Checked before the move, so a refusal leaves the old mesh and the physics world untouched.
    if (const char* fault = MeshFault(shared.get())) {
        Debug::LogError("MeshCollider.mesh on " + GetGameObject().GetName() + " was refused: " + fault +
                        "; it keeps the mesh it had.");
        return false;
    }
    mesh = std::move(shared);
    ShapeChanged();
    return true;
}

void MeshCollider::SetConvex(bool on) {
    if (convex == on) return;
    convex = on;
    ShapeChanged();
}

// Keeps the mesh's vertex order, so its triangle indices also fit this list. The list is built
// anew on each call, scaling before rotating.
std::vector<Vector3> MeshCollider::WorldVertices() const {
    std::vector<Vector3> points;
    if (!mesh) return points;
    const Vector3 origin = WorldCenter();
    const Quaternion rotation = WorldRotation();
    const Vector3 scale = ScaledMeshScale();
    points.reserve(mesh->vertices.size());
    for (const Vector3& v : mesh->vertices) points.push_back(origin + rotation * (scale * v));
    return points;
}

Vector3 MeshCollider::ClosestPointOnMesh(const Vector3& point) const {
    const std::vector<Vector3> points = WorldVertices();
    // Without a mesh the point itself comes back, the same answer as for a point inside a solid
    // shape.
    if (points.empty()) return point;
    if (convex) return PhysicsWorld::ClosestPointOnHull(points, point);
    // The surface is all there is of a triangle mesh: the nearest point on any of its triangles.
    Vector3 best = points.front();
    float bestDistance = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
        const Vector3 q = ClosestOnTriangle(point, points[static_cast<size_t>(mesh->triangles[i])],
                                            points[static_cast<size_t>(mesh->triangles[i + 1])],
                                            points[static_cast<size_t>(mesh->triangles[i + 2])]);
        const float d = glm::length(q - point);
        // The strict comparison keeps the earliest triangle on a tie. If no distance compares as
        // smaller, as with a NaN point, the first vertex is returned.
        if (d < bestDistance) {
            bestDistance = d;
            best = q;
        }
    }
    return best;
}
