#pragma once
// An editor-set reference to an object template, by its registered name; empty when none was assigned.
// Instantiating builds a fresh copy in the current device's world: its builder sets the editor values inside
// Begin/EndConstruction, so Awake and OnEnable run after that, and Start before the copy's first Update.

#include <functional>
#include <string>

#include "platform/core/math_types.h"
#include "platform/core/object.h"
#include "platform/engine/game_object.h"
#include "platform/engine/template_registry.h"

class World;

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

    // Builds a copy that never wakes (no callback runs), lets `look` read it, and destroys it at once: for
    // checks on what a template holds. False, logged, for a template that cannot be built.
    bool Inspect(const std::function<void(const GameObject& root)>& look) const;
    // Whether the template holds a component of type T anywhere (its root or any child).
    template <typename T>
    bool Contains() const {
        bool found = false;
        Inspect([&](const GameObject& root) { found = root.GetComponentInChildren<T>(true) != nullptr; });
        return found;
    }

private:
    struct Pose {
        Vector3 position;
        Quaternion rotation;
    };
    Ref<GameObject> Build(Transform* parent, bool worldSpace, const Pose* pose) const;
    // The builder in the current world's registry; null, logged, when there is none.
    const TemplateBuilder* Resolve(World*& world, const char* call) const;

    std::string name;
};
