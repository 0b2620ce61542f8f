#include "platform/engine/collider.h"

#include <algorithm>
#include <cmath>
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
Vector3 AbsScale(const Transform& t) {
    return glm::abs(t.LossyScale());
}
float MaxOf(const Vector3& v) {
    return std::max({v.x, v.y, v.z});
}

}  // namespace

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 lo = Min(), hi = Max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const {
    return glm::clamp(point, Min(), Max());
}

Collider::Collider(ColliderShape kind) : shape(kind) {}

bool Collider::Refused(bool finite, const char* field) const {
    if (finite) return false;
    Debug::LogError(std::string(field) + " on " + GetGameObject().GetName() +
                    " was not finite; it stays as it was.");
    return true;
}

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
Vector3 Collider::ScaledBoxHalfExtents() const {
    return glm::abs(size) * AbsScale(GetTransform()) * 0.5f;
}
float Collider::ScaledRadius() const {
    const Vector3 s = AbsScale(GetTransform());
    // A sphere keeps its shape under uneven scale: the largest axis wins. A capsule's radius spans x and z.
    return std::abs(radius) * (shape == ColliderShape::Capsule ? std::max(s.x, s.z) : MaxOf(s));
}
float Collider::ScaledHeight() const {
    return std::abs(height) * AbsScale(GetTransform()).y;
}

Bounds Collider::GetBounds() const {
    const Vector3 c = WorldCenter();
    Vector3 half;
    switch (shape) {
        case ColliderShape::Box: {
            // The rotated box's corners span |R| times its half extents on each world axis.
            const glm::mat3 r = glm::mat3_cast(WorldRotation());
            const Vector3 e = ScaledBoxHalfExtents();
            for (int axis = 0; axis < 3; ++axis)
                half[axis] =
                    std::abs(r[0][axis]) * e.x + std::abs(r[1][axis]) * e.y + std::abs(r[2][axis]) * e.z;
            break;
        }
        case ColliderShape::Sphere:
            half = Vector3(ScaledRadius());
            break;
        default: {
            const float r = ScaledRadius();
            const float segment = std::max(0.0f, ScaledHeight() * 0.5f - r);
            const Vector3 axis = glm::abs(WorldRotation() * Vector3(0, 1, 0)) * segment;
            half = axis + Vector3(r);
            break;
        }
    }
    return {c, half};
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
    const Vector3 c = WorldCenter();
    const Quaternion rotation = WorldRotation();
    const Vector3 local = glm::inverse(rotation) * (point - c);
    Vector3 nearest;
    switch (shape) {
        case ColliderShape::Box: {
            const Vector3 e = ScaledBoxHalfExtents();
            nearest = glm::clamp(local, -e, e);
            break;
        }
        case ColliderShape::Sphere: {
            const float r = ScaledRadius();
            nearest = glm::length(local) <= r ? local : glm::normalize(local) * r;
            break;
        }
        default: {
            const float r = ScaledRadius();
            const float segment = std::max(0.0f, ScaledHeight() * 0.5f - r);
            const Vector3 onAxis(0.0f, std::clamp(local.y, -segment, segment), 0.0f);
            const Vector3 out = local - onAxis;
            nearest = glm::length(out) <= r ? local : onAxis + glm::normalize(out) * r;
            break;
        }
    }
    return c + rotation * nearest;
}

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
