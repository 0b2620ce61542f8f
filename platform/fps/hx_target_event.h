#pragma once
// The framework's targeted events: a named event addressed to one object (a transform, a rigidbody), whose
// listeners register on that object and answer with a result. Sent to the object itself, or upwards from
// a transform: the object and then each of its parents, the first one with a listener answering, as an
// inventory answers "GetInventory" for whatever sits below it. A send nobody hears gives the result type's
// default (false, an empty handle); the required form also logs it. Listeners are per device and keep the
// Subscription as a member; one whose owner or target is gone is skipped and dropped.
//
//   inline const hx_TargetEvent<bool(Vector3, Vector3)> PUSH{"Push"};
//   Subscription push = PUSH.Register(*body, this, &Pushable::Push);
//   bool pushed = PUSH.Send(*body, direction, point);
//   Ref<hx_Inventory> inventory = GET_INVENTORY.SendUpwards(recipient);

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/device_context.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/subscription.h"
#include "platform/engine/transform.h"

enum class hx_Receiver { OPTIONAL, REQUIRED };

template <typename Signature>
class hx_TargetEvent;

template <typename R, typename... Args>
class hx_TargetEvent<R(Args...)> {
public:
    using Handler = std::function<R(Args...)>;

    explicit hx_TargetEvent(const char* eventName) : name(eventName) {}
    hx_TargetEvent(const hx_TargetEvent&) = delete;
    hx_TargetEvent& operator=(const hx_TargetEvent&) = delete;

    const char* Name() const { return name; }

    // A listener on `target` that lasts as long as its handle, its owner and the target all do.
    Subscription Register(const Object& target, const Object* owner, Handler handler) const {
        if (owner == nullptr || !handler) {
            Debug::LogError(std::string("Target event \"") + name +
                            "\": a listener needs an owner and a handler.");
            return Subscription();
        }
        return Table()->Add(target, owner->Life(), std::move(handler));
    }
    // A method of the owner: `PUSH.Register(*body, this, &Pushable::Push)`.
    template <typename T, typename Method>
    requires std::is_member_function_pointer_v<Method> Subscription Register(const Object& target, T* owner,
                                                                             Method method)
    const {
        return Register(target, static_cast<const Object*>(owner),
                        Handler([owner, method](Args... args) -> R { return (owner->*method)(args...); }));
    }

    // The target's first live listener answers (every listener runs when there is no result).
    R Send(const Object& target, Args... args) const { return Send(hx_Receiver::OPTIONAL, target, args...); }
    R Send(hx_Receiver receiver, const Object& target, Args... args) const {
        if (Table()->Has(target)) return Table()->Call(target, args...);
        return Unheard(receiver, target);
    }
    // The transform itself, then each parent: the first that has a listener answers.
    R SendUpwards(const Transform& from, Args... args) const {
        return SendUpwards(hx_Receiver::OPTIONAL, from, args...);
    }
    R SendUpwards(hx_Receiver receiver, const Transform& from, Args... args) const {
        for (const Transform* t = &from; t != nullptr; t = t->Parent()) {
            if (Table()->Has(*t)) return Table()->Call(*t, args...);
        }
        return Unheard(receiver, from);
    }

    // Live listeners on `target`, on the current device.
    int ListenerCount(const Object& target) const { return Table()->CountOn(target); }

private:
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<ObjectLife> owner;
        Handler handler;
        bool Gone() const { return owner->object == nullptr; }
    };
    struct Slot {
        std::weak_ptr<ObjectLife> target;  // tells a target from a later object at the same address
        std::vector<Entry> entries;
    };

    class Listeners : public SubscriptionSource, public std::enable_shared_from_this<Listeners> {
    public:
        Subscription Add(const Object& target, std::shared_ptr<ObjectLife> owner, Handler handler) {
            Slot& slot = Live(target);
            const std::uint64_t id = nextId++;
            slot.entries.push_back(Entry{id, std::move(owner), std::move(handler)});
            owners[id] = &target;
            return Subscription(this->weak_from_this(), id);
        }
        void Drop(std::uint64_t id) override {
            const auto owner = owners.find(id);
            if (owner == owners.end()) return;
            const auto slot = slots.find(owner->second);
            owners.erase(owner);
            if (slot == slots.end()) return;
            std::erase_if(slot->second.entries, [id](const Entry& e) { return e.id == id; });
            if (slot->second.entries.empty()) slots.erase(slot);
        }
        bool Holds(std::uint64_t id) const override { return owners.contains(id); }

        bool Has(const Object& target) { return CountOn(target) > 0; }
        int CountOn(const Object& target) {
            const auto it = slots.find(&target);
            if (it == slots.end()) return 0;
            if (it->second.target.lock() != target.Life()) {
                Forget(it);
                return 0;
            }
            return static_cast<int>(std::count_if(it->second.entries.begin(), it->second.entries.end(),
                                                  [](const Entry& e) { return !e.Gone(); }));
        }

        // Copies the handlers first: a listener may register or withdraw while it runs.
        R Call(const Object& target, Args... args) {
            std::vector<std::pair<std::uint64_t, Handler>> live;
            for (const Entry& e : slots[&target].entries) {
                if (!e.Gone()) live.emplace_back(e.id, e.handler);
            }
            if constexpr (std::is_void_v<R>) {
                for (const auto& [id, handler] : live) {
                    if (Holds(id)) handler(args...);
                }
            } else {
                return live.front().second(args...);
            }
        }

    private:
        Slot& Live(const Object& target) {
            Slot& slot = slots[&target];
            if (slot.target.lock() != target.Life()) {
                for (const Entry& e : slot.entries) owners.erase(e.id);
                slot.entries.clear();
                slot.target = target.Life();
            }
            return slot;
        }
        void Forget(typename std::unordered_map<const Object*, Slot>::iterator it) {
            for (const Entry& e : it->second.entries) owners.erase(e.id);
            slots.erase(it);
        }

        std::unordered_map<const Object*, Slot> slots;
        std::unordered_map<std::uint64_t, const Object*> owners;  // subscription id -> its target
        std::uint64_t nextId = 1;
    };
    struct Holder {
        std::shared_ptr<Listeners> listeners = std::make_shared<Listeners>();
    };

    Listeners* Table() const { return listeners.Get().listeners.get(); }

    R Unheard(hx_Receiver receiver, const Object& target) const {
        if (receiver == hx_Receiver::REQUIRED) {
            Debug::LogError(std::string("Target event \"") + name + "\" sent to '" + target.GetName() +
                            "' found no listener.");
        }
        if constexpr (!std::is_void_v<R>) return R{};
    }

    const char* name;
    DeviceLocal<Holder> listeners;
};
