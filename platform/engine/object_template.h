#pragma once
// An editor-set reference to an object template, by its registered name; empty when none was assigned.
// Instantiating builds a fresh copy in the current device's world: its builder sets the editor values inside
// Begin/EndConstruction, so Awake and OnEnable run after that, and Start before the copy's first Update.

#include <string>

#include "platform/core/math_types.h"
#include "platform/core/object.h"

class GameObject;
class Transform;

class ObjectTemplate {
public:
    ObjectTemplate() = default;
    explicit ObjectTemplate(std::string templateName) : name(std::move(templateName)) {}

    const std::string& Name() const { return name; }
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const ObjectTemplate&) const = default;

    // At a world pose, under `parent` when one is given. The copy's root keeps its template's scale.
    Ref<GameObject> Instantiate(const Vector3& position, const Quaternion& rotation,
                                Transform* parent = nullptr) const;
    // Under `parent` (at the root when null). The root's values from the template are local to the parent,
    // or, with `instantiateInWorldSpace`, world values that the copy keeps.
    Ref<GameObject> Instantiate(Transform* parent = nullptr, bool instantiateInWorldSpace = false) const;

private:
    struct Pose {
        Vector3 position;
        Quaternion rotation;
    };
    Ref<GameObject> Build(Transform* parent, bool worldSpace, const Pose* pose) const;

    std::string name;
};
