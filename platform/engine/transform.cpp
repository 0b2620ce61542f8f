/*
 * Transforms form a tree in which each one stores its pose relative to its parent, and world
 * values are worked out on demand by walking up the parents. A transform without a parent is
 * listed among the world's roots, so the sibling calls work on either list through SiblingList.
 * Pose changes are reported to the world and queued once with physics, and every transform keeps a
 * collider count that reparenting and destruction must carry up the ancestors.
 */
#include "platform/engine/transform.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/physics_world.h"
#include "platform/engine/world.h"

Transform::~Transform() {
    // Physics was handed this transform by PoseChanged and must drop it before it goes away.
    if (poseQueued) GetGameObject().OwnerWorld().GetPhysics().Forget(*this);
    if (!children.empty()) GetGameObject().OwnerWorld().PoseChanged();  // they lose their parent
    for (Transform* child : children) child->parent = nullptr;
    if (parent != nullptr) {
        parent->CountColliders(-collidersBelow);
        std::erase(parent->children, this);
    } else {
        std::erase(GetGameObject().OwnerWorld().Roots(), this);
    }
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view childName) const {
    // Looks at direct children only and returns the first whose name matches exactly.
    for (Transform* child : children) {
        if (child->GetGameObject().GetName() == childName) return child;
    }
    return nullptr;
}

std::vector<Transform*>& Transform::SiblingList() {
    return parent != nullptr ? parent->children : GetGameObject().OwnerWorld().Roots();
}

const std::vector<Transform*>& Transform::SiblingList() const {
    return parent != nullptr ? parent->children : GetGameObject().OwnerWorld().Roots();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    if (newParent != nullptr && newParent->IsChildOf(*this)) return;  // would make a cycle
    // World pose has to be read while the old parent is still in place.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    // SiblingList depends on parent: here it is the old list, and after the assignment below it is
    // the new one.
    std::erase(SiblingList(), this);
    // The whole subtree's count moves: with 2 colliders below, each old ancestor loses 2 and each
    // new one gains 2.
    if (parent != nullptr) parent->CountColliders(-collidersBelow);
    parent = newParent;
    if (parent != nullptr) parent->CountColliders(collidersBelow);
    SiblingList().push_back(this);
    GetGameObject().OwnerWorld().LookupsChanged();  // activity in the hierarchy may have changed
    PoseChanged();
    // Only position and rotation are restored; the local scale stays, so the world scale follows
    // the new parent. Without this flag the local pose is kept and the object may jump.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
    }
}

int Transform::GetSiblingIndex() const {
    const auto& list = SiblingList();
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetAsFirstSibling() {
    auto& list = SiblingList();
    std::erase(list, this);
    list.insert(list.begin(), this);
}

void Transform::SetAsLastSibling() {
    auto& list = SiblingList();
    std::erase(list, this);
    list.push_back(this);
}

Vector3 Transform::Position() const {
    return parent != nullptr ? parent->TransformPoint(localPosition) : localPosition.Value();
}

void Transform::SetPosition(const Vector3& world) {
    localPosition = parent != nullptr ? parent->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
    return parent != nullptr ? parent->Rotation() * localRotation : localRotation.Value();
}

void Transform::SetRotation(const Quaternion& world) {
    localRotation = parent != nullptr ? glm::inverse(parent->Rotation()) * world : world;
}

Vector3 Transform::LossyScale() const {
    // Multiplied axis by axis without regard to rotation: a parent scale of 2 and a local scale of
    // 3 give 6.
    return parent != nullptr ? parent->LossyScale() * localScale : localScale.Value();
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    // Scale, then rotate, then translate; InverseTransformPoint undoes these in reverse.
    // Unrotated, with scale 2 and position 1, local 3 becomes 7, and (7 - 1) / 2 gives 3 back.
    const Vector3 inParent = localRotation * (localScale * local) + localPosition;
    return parent != nullptr ? parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Vector3 inParent = parent != nullptr ? parent->InverseTransformPoint(world) : world;
    const Vector3 unrotated = glm::inverse(localRotation) * (inParent - localPosition);
    // An axis scaled to zero cannot be undone, so it yields 0 instead of a division by zero.
    return Vector3(localScale.x != 0 ? unrotated.x / localScale.x : 0.0f,
                   localScale.y != 0 ? unrotated.y / localScale.y : 0.0f,
                   localScale.z != 0 ? unrotated.z / localScale.z : 0.0f);
}

void Transform::Rotate(const Vector3& eulerDegrees) {
    // Multiplying on the right turns the object about its own axes, not its parent's.
    localRotation = localRotation * Euler(eulerDegrees);
}

void Transform::PoseChanged() {
    World& world = GetGameObject().OwnerWorld();
    world.PoseChanged();
    // The world hears of every change, but physics gets this transform only once while the flag is
    // set.
    if (poseQueued) return;
    poseQueued = true;
    world.GetPhysics().Moved(*this);
}

void Transform::CountColliders(int count) {
    // Starts at this transform itself, so each count includes its own colliders as well as those
    // of its descendants.
    for (Transform* t = this; t != nullptr; t = t->parent) t->collidersBelow += count;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t != nullptr; t = t->parent) {
        // A transform counts as a child of itself, which makes SetParent refuse itself as well as
        // its descendants.
        if (t == &other) return true;
    }
    return false;
}
