#pragma once
// A named object in a scene: tag, layer, active flag, a transform and components.
// Created through World (or GameObject::Create); destroyed at the end of the frame by World::Destroy.

#include <array>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/device_context.h"
#include "platform/core/value.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/component.h"
#include "platform/engine/lookup_cache.h"
#include "platform/engine/message.h"
#include "platform/engine/transform.h"

class World;

enum class SendMessageOptions { REQUIRE_RECEIVER, DONT_REQUIRE_RECEIVER };

class GameObject : public Object {
public:
    explicit GameObject(std::string name);
    ~GameObject() override;

    // Creates an object in the current device's world (active, at the root).
    static Ref<GameObject> Create(std::string name);
    // First active object with the name / tag in the loaded scenes; empty when none.
    static Ref<GameObject> Find(std::string_view name);
    static Ref<GameObject> FindWithTag(std::string_view tag);
    static std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag);

    Transform& GetTransform() const { return *transform; }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string newTag);
    int Layer() const { return layer; }
    void SetLayer(int newLayer) { layer = newLayer; }
    int SceneId() const { return sceneId; }
    World& OwnerWorld() const { return *world; }
    // The device this object belongs to; its components are made and woken inside that device's scope.
    DeviceContext& OwnerDevice() const;

    bool ActiveSelf() const { return activeSelf; }
    // Active itself and every parent active; inline, as lookups and renderers ask it for every candidate.
    bool ActiveInHierarchy() const {
        for (const Transform* t = transform; t != nullptr; t = t->Parent()) {
            if (!t->GetGameObject().activeSelf) return false;
        }
        return true;
    }
    void SetActive(bool on);
    bool IsDestroying() const { return destroying; }

    // T's message table must be its own (see OWN_MESSAGE_TABLE).
    template <typename T, typename... Args>
    requires OWN_MESSAGE_TABLE<T> T* AddComponent(Args&&... args) {
        DeviceScope scope(OwnerDevice());
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        component->typeId = ComponentTypeId<T>();
        Attach(std::move(component));
        return raw;
    }

    // By class name (editor data), among the classes registered with the world; an unknown name logs an error
    // and adds nothing (null).
    Component* AddComponent(std::string_view className);

    // Remembered until this object's components change (one added, marked for destruction or removed).
    template <typename T>
    T* GetComponent() const {
        const void* key = LookupCache::KeyOf<T>();
        if (void* known = nullptr; lookups.Find(key, componentsVersion, known)) return static_cast<T*>(known);
        T* found = nullptr;
        for (const auto& c : components) {
            if (T* typed = ComponentAs<T>(*c); typed != nullptr && !c->IsDestroying()) {
                found = typed;
                break;
            }
        }
        lookups.Remember(key, found);
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        AppendComponents<T>(found);
        return found;
    }
    // This object first, then its children depth-first; inactive ones only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return FirstInChildren<T>(*this, includeInactive);
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(*this, includeInactive, found);
        return found;
    }
    // This object first, then its parents.
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform; t != nullptr; t = t->Parent()) {
            if (T* c = t->GetGameObject().GetComponent<T>()) return c;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Calls the message's handler on every component of this object that has it (enabled or not); nothing
    // when the object is inactive. A missing receiver is an error unless DONT_REQUIRE_RECEIVER comes first:
    //   object->SendMessage(DAMAGE, 30.0f, attacker);
    //   object->SendMessage(SendMessageOptions::DONT_REQUIRE_RECEIVER, STATUS);
    template <typename... Args, typename... Given>
    void SendMessage(const Message<Args...>& message, Given&&... args) {
        SendTyped(MessageWalk::SELF, SendMessageOptions::REQUIRE_RECEIVER, message,
                  std::forward<Given>(args)...);
    }
    template <typename... Args, typename... Given>
    void SendMessage(SendMessageOptions options, const Message<Args...>& message, Given&&... args) {
        SendTyped(MessageWalk::SELF, options, message, std::forward<Given>(args)...);
    }
    // The same on this object and all its active children.
    template <typename... Args, typename... Given>
    void BroadcastMessage(const Message<Args...>& message, Given&&... args) {
        SendTyped(MessageWalk::DOWN, SendMessageOptions::REQUIRE_RECEIVER, message,
                  std::forward<Given>(args)...);
    }
    template <typename... Args, typename... Given>
    void BroadcastMessage(SendMessageOptions options, const Message<Args...>& message, Given&&... args) {
        SendTyped(MessageWalk::DOWN, options, message, std::forward<Given>(args)...);
    }
    // The same on this object and each of its parents.
    template <typename... Args, typename... Given>
    void SendMessageUpwards(const Message<Args...>& message, Given&&... args) {
        SendTyped(MessageWalk::UP, SendMessageOptions::REQUIRE_RECEIVER, message,
                  std::forward<Given>(args)...);
    }
    template <typename... Args, typename... Given>
    void SendMessageUpwards(SendMessageOptions options, const Message<Args...>& message, Given&&... args) {
        SendTyped(MessageWalk::UP, options, message, std::forward<Given>(args)...);
    }

    // By a name known only at run time (editor data): the argument is checked where it is received, and a
    // mismatch is logged. No argument calls the handlers that take none.
    void SendMessage(const MessageName& message, const Value& arg = {},
                     SendMessageOptions options = SendMessageOptions::REQUIRE_RECEIVER);
    void BroadcastMessage(const MessageName& message, const Value& arg = {},
                          SendMessageOptions options = SendMessageOptions::REQUIRE_RECEIVER);
    void SendMessageUpwards(const MessageName& message, const Value& arg = {},
                            SendMessageOptions options = SendMessageOptions::REQUIRE_RECEIVER);

    // Calls the local message's handler with the arguments on every component that has one; returns how
    // many have it. Remote-call entries are never reached this way.
    int DeliverMessage(const MessageName& message, std::span<const Value> args, const MessageInfo& info = {});
    // The room's delivery of a remote call: only the entries made from remote calls, each checking its
    // acceptance rule against `info` first. A refused call is dropped, with a log line unless the entry
    // refuses silently; local messages of the same name are never reached.
    int DeliverRemoteCall(const MessageName& call, std::span<const Value> args, const MessageInfo& info);

private:
    friend class World;
    void Attach(std::unique_ptr<Component> component);
    int Deliver(const MessageName& message, std::span<const Value> args, const MessageInfo& info,
                bool remote);
    enum class MessageWalk { SELF, DOWN, UP, COUNT };
    static constexpr const char* MESSAGE_WALK_NAMES[] = {"SendMessage", "BroadcastMessage",
                                                         "SendMessageUpwards"};
    static_assert(std::size(MESSAGE_WALK_NAMES) == static_cast<size_t>(MessageWalk::COUNT));

    template <typename... Args, typename... Given>
    void SendTyped(MessageWalk walk, SendMessageOptions options, const Message<Args...>& message,
                   Given&&... args) {
        static_assert(MESSAGE_ARGUMENTS_FIT<std::tuple<Args...>, Given...>,
                      "the arguments do not fit the message's declared types");
        if constexpr (MESSAGE_ARGUMENTS_FIT<std::tuple<Args...>, Given...>) {
            const std::array<Value, sizeof...(Args)> values{
                Value(message_detail::As<Args>(std::forward<Given>(args)))...};
            Send(walk, message.Name(), values, options);
        }
    }
    void Send(MessageWalk walk, const MessageName& message, std::span<const Value> args,
              SendMessageOptions options);
    template <typename T>
    void AppendComponents(std::vector<T*>& found) const {
        for (const auto& c : components) {
            if (T* typed = ComponentAs<T>(*c); typed != nullptr && !c->IsDestroying()) found.push_back(typed);
        }
    }
    template <typename T>
    static T* FirstInChildren(const GameObject& object, bool includeInactive) {
        if (!includeInactive && !object.ActiveInHierarchy()) return nullptr;
        // An object's first T is what its remembered lookup answers, so the search lists nothing.
        if (T* c = object.GetComponent<T>()) return c;
        for (const Transform* child : object.transform->Children()) {
            if (T* c = FirstInChildren<T>(child->GetGameObject(), includeInactive)) return c;
        }
        return nullptr;
    }
    template <typename T>
    static void CollectInChildren(const GameObject& object, bool includeInactive, std::vector<T*>& found) {
        if (!includeInactive && !object.ActiveInHierarchy()) return;
        object.AppendComponents<T>(found);
        for (const Transform* child : object.transform->Children()) {
            CollectInChildren<T>(child->GetGameObject(), includeInactive, found);
        }
    }

    // What GetComponent remembered, good while `componentsVersion` stays (the world bumps it).
    void ComponentsChanged() { ++componentsVersion; }

    World* world = nullptr;      // the world outlives its objects
    uint64_t creationOrder = 0;  // set by the world: objects are found in the order they were made
    uint64_t componentsVersion = 1;
    LookupCache lookups;
    std::vector<std::unique_ptr<Component>> components;  // the transform first
    Transform* transform = nullptr;
    std::string tag = "Untagged";
    int layer = 0;
    int sceneId = 0;
    bool activeSelf = true;
    bool destroying = false;
};

template <typename T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return owner->GetComponentInParent<T>();
}

// Handles to an object's behaviours as they are now (those not being destroyed, in attach order), taken
// before calling each of them a message: a call may add, destroy or disable any of them, and a handle then
// reads empty. A handful is kept in place, so the usual object is listed without allocating.
class BehaviourHandles {
public:
    explicit BehaviourHandles(const GameObject& object) {
        for (const auto& c : object.Components()) {
            Behaviour* b = ComponentAs<Behaviour>(*c);
            if (b == nullptr || c->IsDestroying()) continue;
            if (count < kept.size()) {
                kept[count] = Ref<Behaviour>(b);
            } else {
                if (more.empty()) more.assign(kept.begin(), kept.end());
                more.emplace_back(b);
            }
            ++count;
        }
    }
    const Ref<Behaviour>* begin() const { return more.empty() ? kept.data() : more.data(); }
    const Ref<Behaviour>* end() const { return begin() + count; }

private:
    std::array<Ref<Behaviour>, 8> kept;
    std::vector<Ref<Behaviour>> more;  // all of them, once there are more than `kept` holds
    size_t count = 0;
};
