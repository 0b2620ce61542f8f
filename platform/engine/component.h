#pragma once
// A part of a game object. Owned by its object; lives and dies with it.

#include <cstdint>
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

    // The number of the class this component was made as (see ComponentTypeId); 0 when not known.
    uint32_t TypeId() const { return typeId; }

private:
    friend class GameObject;
    friend class World;
    GameObject* owner = nullptr;  // the owning object outlives its components
    uint32_t typeId = 0;
    bool destroying = false;
};

// A small number per component class, given the first time the class is asked for (from 1).
uint32_t NextComponentTypeId();
template <typename T>
uint32_t ComponentTypeId() {
    static const uint32_t id = NextComponentTypeId();
    return id;
}

// The component as a `W` (its class or one of its bases), or null: what dynamic_cast answers, but asked of
// dynamic_cast only once per pair of the component's class and `W`, then read from a table by class number.
template <typename W>
W* ComponentAs(Component& component) {
    if constexpr (std::is_base_of_v<W, Component>) {
        return &component;  // every component is one
    } else {
        // Per class number: 0 not asked yet, 1 a W, 2 not a W.
        static std::vector<uint8_t> known;
        const uint32_t id = component.TypeId();
        if (id == 0) return dynamic_cast<W*>(&component);
        if (id >= known.size()) known.resize(id + 1, 0);
        uint8_t& answer = known[id];
        if (answer == 0) answer = dynamic_cast<W*>(&component) != nullptr ? 1 : 2;
        if (answer == 2) return nullptr;
        if constexpr (std::is_base_of_v<Component, W>) {
            return static_cast<W*>(&component);
        } else {
            return dynamic_cast<W*>(&component);  // an interface beside the component's engine base
        }
    }
}

// Whether a component class's message table is its own: none at all, or a WithMessages layer of its own. A
// class derived from a WithMessages class without its own layer would silently take its base's table and
// never reach the handlers it lists, so AddComponent refuses it at compile time: derive it as
// `WithMessages<Derived, Base>` (with `static MessageHandlers Handlers() { return {}; }` if it adds none).
template <typename T>
concept OWN_MESSAGE_TABLE =
    std::is_void_v<typename T::MessageTableOwner> || std::is_same_v<typename T::MessageTableOwner, T>;
