#pragma once
// A part of a game object. Owned by its object; lives and dies with it.

#include <string>
#include <type_traits>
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
    // Whose layer Messages() is (WithMessages names its class); void: the empty table.
    using MessageTableOwner = void;

private:
    friend class GameObject;
    friend class World;
    GameObject* owner = nullptr;  // the owning object outlives its components
    bool destroying = false;
};

// Whether a component class's message table is its own: none at all, or a WithMessages layer of its own. A
// class derived from a WithMessages class without its own layer would silently take its base's table and
// never reach the handlers it lists, so AddComponent refuses it at compile time: derive it as
// `WithMessages<Derived, Base>` (with `static MessageHandlers Handlers() { return {}; }` if it adds none).
template <typename T>
concept OWN_MESSAGE_TABLE =
    std::is_void_v<typename T::MessageTableOwner> || std::is_same_v<typename T::MessageTableOwner, T>;
