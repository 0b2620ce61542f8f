#pragma once
// Position, rotation and scale of a game object, relative to its parent; children are kept in sibling order.
//
// A transform tells its device's physics world when its pose changed (its own local values set, or a new
// parent), once until the world has caught up; the world then marks the colliders at and below it for its
// next sync, so a query or fixed step touches only the colliders that moved. Each transform counts the
// colliders at and below it, so that marking passes over the branches without any (a rig's bones, say).

#include <cstring>
#include <vector>

#include "platform/core/math_types.h"
#include "platform/engine/component.h"

class Collider;
class Transform;

// One of a transform's local values. It reads as the plain value; assigning the whole value (or `+=` and the
// like) marks the transform's pose as changed. Writing one coordinate alone (`localPosition.x = 1`) is not
// seen: assign the whole value instead.
template <typename T>
class PoseField : public T {
public:
    PoseField(Transform& owner, const T& value) : T(value), transform(&owner) {}
    PoseField(const PoseField&) = delete;
    PoseField& operator=(const PoseField& other) { return *this = static_cast<const T&>(other); }
    PoseField& operator=(const T& value);
    template <typename U>
    PoseField& operator+=(const U& v) {
        return *this = static_cast<const T&>(*this) + v;
    }
    template <typename U>
    PoseField& operator-=(const U& v) {
        return *this = static_cast<const T&>(*this) - v;
    }
    template <typename U>
    PoseField& operator*=(const U& v) {
        return *this = static_cast<const T&>(*this) * v;
    }
    template <typename U>
    PoseField& operator/=(const U& v) {
        return *this = static_cast<const T&>(*this) / v;
    }
    const T& Value() const { return *this; }

private:
    Transform* transform;
};

class Transform : public Component {
public:
    ~Transform() override;

    Transform* Parent() const { return parent; }
    const std::vector<Transform*>& Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view childName) const;  // a direct child by name
    void SetParent(Transform* newParent, bool worldPositionStays = true);

    int GetSiblingIndex() const;
    void SetAsFirstSibling();
    void SetAsLastSibling();

    PoseField<Vector3> localPosition{*this, Vector3(0.0f)};
    PoseField<Quaternion> localRotation{*this, IdentityRotation()};
    PoseField<Vector3> localScale{*this, Vector3(1.0f)};

    Vector3 Position() const;
    void SetPosition(const Vector3& world);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }
    Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
    Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    void Translate(const Vector3& delta) { SetPosition(Position() + delta); }
    void Rotate(const Vector3& eulerDegrees);  // about local axes

    bool IsChildOf(const Transform& other) const;

    // Tells the physics world that this transform's world pose (and so its children's) changed; called by
    // every local value and by a new parent. Once queued it stays so until the world catches up.
    void PoseChanged();

private:
    friend class PhysicsWorld;
    std::vector<Transform*>& SiblingList();
    const std::vector<Transform*>& SiblingList() const;
    Transform* parent = nullptr;  // unlinked by the destructor of either side
    std::vector<Transform*> children;
    // Adds `count` to the colliders counted at and above this transform.
    void CountColliders(int count);
    bool poseQueued = false;           // waiting in the physics world's list of moved transforms
    std::vector<Collider*> colliders;  // this object's colliders in the physics world, kept by it
    int collidersBelow = 0;            // those of this transform and every one below it
};

template <typename T>
PoseField<T>& PoseField<T>::operator=(const T& value) {
    // The value it already holds, to the bit, changes no pose: nothing to tell (a game setting the same
    // pose every frame costs no placing).
    if (std::memcmp(static_cast<const T*>(this), &value, sizeof(T)) == 0) return *this;
    T::operator=(value);
    transform->PoseChanged();
    return *this;
}
