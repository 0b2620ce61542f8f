#pragma once
// A part of a game object. Owned by its object; lives and dies with it.

#include <string>
#include <vector>

#include "platform/core/object.h"

class GameObject;
class MessageTable;
class Transform;

class Component : public Object {
public:
    Component() = default;

    GameObject& GetGameObject() const { return *owner; }
    Transform& GetTransform() const;
    const std::string& Tag() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    bool IsDestroying() const { return destroying; }

    // The handlers reachable by message (SendMessage, Invoke, remote calls); empty unless the class derives
    // through WithMessages. Every component has one, so delivery needs no cast to find the receivers.
    virtual const MessageTable& Messages() const;

private:
    friend class GameObject;
    friend class World;
    GameObject* owner = nullptr;  // the owning object outlives its components
    bool destroying = false;
};
