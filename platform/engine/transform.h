#pragma once
// Position, rotation and scale of a game object, relative to its parent; children are kept in sibling order.

#include <vector>

#include "platform/core/math_types.h"
#include "platform/engine/component.h"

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

    Vector3 localPosition{0.0f};
    Quaternion localRotation = IdentityRotation();
    Vector3 localScale{1.0f};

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

private:
    std::vector<Transform*>& SiblingList();
    const std::vector<Transform*>& SiblingList() const;
    Transform* parent = nullptr;  // unlinked by the destructor of either side
    std::vector<Transform*> children;
};
