#pragma once
// One value of the player (rotation, velocity, health...) that the component owning it provides through a
// getter and a setter it binds; the newest living binding wins (hx_BindingStack). While nothing is bound the
// value is plain storage: it reads what was last set, or its default, so a player without, say, a damage
// handler still answers and nothing crashes. Numbers that are not finite are refused.
//   Subscription rotation = player->Rotation.Bind(this, [this] { return look; }, [this](Vector2 v) { look =
//   v; });

#include <functional>
#include <string>
#include <utility>

#include "platform/core/log.h"
#include "platform/fps/hx_binding_stack.h"
#include "platform/fps/hx_finite.h"

template <typename T>
class hx_Value {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    explicit hx_Value(const char* valueName, T initial = T{}) : name(valueName), stored(std::move(initial)) {}
    hx_Value(const hx_Value&) = delete;
    hx_Value& operator=(const hx_Value&) = delete;

    const char* Name() const { return name; }

    // A binding without a setter makes the value read-only while it answers; a set is then logged and
    // dropped.
    Subscription Bind(const Object* owner, Getter get, Setter set = {}) {
        return providers.Bind(owner, Provider{std::move(get), std::move(set)});
    }
    bool IsBound() const { return providers.Current() != nullptr; }

    T Get() const {
        const Provider* p = providers.Current();
        if (p == nullptr || !p->get) return stored;
        return p->get();
    }
    // A non-finite number is refused with a log line: it would end up in physics or a transform.
    void Set(const T& value) {
        if (!hx_IsFinite(value)) {
            Debug::LogError(std::string("hx_PlayerEventHandler: the value \"") + name +
                            "\" was given a non-finite value; it keeps its value.");
            return;
        }
        const Provider* p = providers.Current();
        if (p == nullptr) {
            stored = value;
            return;
        }
        if (!p->set) {
            Debug::LogWarning(std::string("hx_PlayerEventHandler: the value \"") + name +
                              "\" is read-only here; the set was dropped.");
            return;
        }
        p->set(value);
    }

private:
    struct Provider {
        Getter get;
        Setter set;
    };

    const char* name;
    T stored;
    hx_BindingStack<Provider> providers;
};
