#pragma once
// The table of bindings a component attaches to a player event handler while it is enabled: listeners of
// activity starts and stops, start and stop conditions, value providers, attempts and message listeners.
// Each entry carries the name the framework speaks ("OnStart_Crouch", "CanStart_SetWeapon",
// "OnValue_Rotation", "OnAttempt_Fire", "OnMessage_Stop"); an activity binding may also be given by that
// name, checked against the activity table when the entry is made (an unknown name is logged and skipped).
//   player->Register(hx_PlayerBindings<hx_MPLocalPlayer>(this)
//                        .OnStart(hx_ActivityId::CROUCH, &hx_MPLocalPlayer::OnStart_Crouch)
//                        .Named("OnStop_Crouch", &hx_MPLocalPlayer::OnStop_Crouch)
//                        .CanStart(hx_ActivityId::SET_WEAPON, &hx_MPLocalPlayer::CanStart_SetWeapon)
//                        .Value(&hx_PlayerEventHandler::Rotation, [this] { return look; },
//                               [this](const Vector2& v) { look = v; }));

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/fps/hx_player_event_handler.h"

// Logs a binding name that names no activity binding; the entry is skipped.
void hx_ReportUnknownPlayerBinding(std::string_view name);

class hx_PlayerBindingList {
public:
    using Attach = std::function<Subscription(hx_PlayerEventHandler&, const Component&)>;
    using MemberName = std::function<const char*(const hx_PlayerEventHandler&)>;
    struct Entry {
        std::string name;   // the whole name, or its prefix when `member` gives the rest
        MemberName member;  // the value's, attempt's or message's own name; empty for activity bindings
        Attach attach;

        std::string FullName(const hx_PlayerEventHandler& player) const {
            return member ? name + member(player) : name;
        }
    };

    explicit hx_PlayerBindingList(const Component& bindingOwner) : owner(&bindingOwner) {}

    const Component& Owner() const { return *owner; }
    const std::vector<Entry>& Entries() const { return entries; }

protected:
    void Add(std::string name, Attach attach, MemberName member = {}) {
        entries.push_back(Entry{std::move(name), std::move(member), std::move(attach)});
    }
    // The activity of "OnStart_Crouch" under the prefix "OnStart_"; COUNT when the name is not of that form.
    static hx_ActivityId ParseActivityBinding(std::string_view name, std::string_view prefix);

private:
    const Component* owner;
    std::vector<Entry> entries;
};

template <typename T>
class hx_PlayerBindings : public hx_PlayerBindingList {
public:
    explicit hx_PlayerBindings(T* bindingOwner) : hx_PlayerBindingList(*bindingOwner), self(bindingOwner) {}

    hx_PlayerBindings& OnStart(hx_ActivityId id, void (T::*method)()) {
        Add(std::string("OnStart_") + hx_ActivityName(id),
            [id, s = self, method](hx_PlayerEventHandler& p, const Component& o) {
                return p.Activity(id).OnStart(&o, [s, method] { (s->*method)(); });
            });
        return *this;
    }
    hx_PlayerBindings& OnStop(hx_ActivityId id, void (T::*method)()) {
        Add(std::string("OnStop_") + hx_ActivityName(id),
            [id, s = self, method](hx_PlayerEventHandler& p, const Component& o) {
                return p.Activity(id).OnStop(&o, [s, method] { (s->*method)(); });
            });
        return *this;
    }
    hx_PlayerBindings& CanStart(hx_ActivityId id, bool (T::*method)()) {
        Add(std::string("CanStart_") + hx_ActivityName(id),
            [id, s = self, method](hx_PlayerEventHandler& p, const Component& o) {
                return p.Activity(id).AddStartCondition(&o, [s, method] { return (s->*method)(); });
            });
        return *this;
    }
    // A start condition that sees the argument being tried (the weapon index of SetWeapon).
    hx_PlayerBindings& CanStart(hx_ActivityId id, bool (T::*method)(int)) {
        Add(std::string("CanStart_") + hx_ActivityName(id),
            [id, s = self, method](hx_PlayerEventHandler& p, const Component& o) {
                return p.Activity(id).AddStartCondition(
                    &o, [s, method](int argument) { return (s->*method)(argument); });
            });
        return *this;
    }
    hx_PlayerBindings& CanStop(hx_ActivityId id, bool (T::*method)()) {
        Add(std::string("CanStop_") + hx_ActivityName(id),
            [id, s = self, method](hx_PlayerEventHandler& p, const Component& o) {
                return p.Activity(id).AddStopCondition(&o, [s, method] { return (s->*method)(); });
            });
        return *this;
    }

    // An activity listener given by its framework name: "OnStart_X" or "OnStop_X".
    hx_PlayerBindings& Named(std::string_view name, void (T::*method)()) {
        if (hx_ActivityId id = ParseActivityBinding(name, "OnStart_"); id != hx_ActivityId::COUNT)
            return OnStart(id, method);
        if (hx_ActivityId id = ParseActivityBinding(name, "OnStop_"); id != hx_ActivityId::COUNT)
            return OnStop(id, method);
        hx_ReportUnknownPlayerBinding(name);
        return *this;
    }
    // A start or stop condition given by its framework name: "CanStart_X" or "CanStop_X".
    hx_PlayerBindings& Named(std::string_view name, bool (T::*method)()) {
        if (hx_ActivityId id = ParseActivityBinding(name, "CanStart_"); id != hx_ActivityId::COUNT)
            return CanStart(id, method);
        if (hx_ActivityId id = ParseActivityBinding(name, "CanStop_"); id != hx_ActivityId::COUNT)
            return CanStop(id, method);
        hx_ReportUnknownPlayerBinding(name);
        return *this;
    }

    template <typename V>
    hx_PlayerBindings& Value(hx_Value<V> hx_PlayerEventHandler::*value, std::function<V()> get,
                             std::function<void(const V&)> set = {}) {
        Add(
            "OnValue_",
            [value, get = std::move(get), set = std::move(set)](
                hx_PlayerEventHandler& p, const Component& o) { return (p.*value).Bind(&o, get, set); },
            [value](const hx_PlayerEventHandler& p) { return (p.*value).Name(); });
        return *this;
    }
    hx_PlayerBindings& Attempt(hx_Attempt hx_PlayerEventHandler::*attempt, bool (T::*method)()) {
        Add(
            "OnAttempt_",
            [attempt, s = self, method](hx_PlayerEventHandler& p, const Component& o) {
                return (p.*attempt).Bind(&o, [s, method] { return (s->*method)(); });
            },
            [attempt](const hx_PlayerEventHandler& p) { return (p.*attempt).Name(); });
        return *this;
    }
    template <typename... Args>
    hx_PlayerBindings& Message(hx_PlayerMessage<Args...> hx_PlayerEventHandler::*message,
                               void (T::*method)(Args...)) {
        Add(
            "OnMessage_",
            [message, s = self, method](hx_PlayerEventHandler& p, const Component& o) {
                return (p.*message).Register(&o, [s, method](Args... args) { (s->*method)(args...); });
            },
            [message](const hx_PlayerEventHandler& p) { return (p.*message).Name(); });
        return *this;
    }

private:
    T* self;
};
