#pragma once
// One thing a player can be doing (crouching, running, reloading, switching to a weapon): an active flag, an
// optional int argument (the weapon index of SetWeapon), conditions any component may add, and listeners
// of its start and stop. Start and Stop always act; TryStart and TryStop ask first: a TryStart fails on an
// activity that is already active or when any start condition says no, a TryStop fails on one that is not
// active or when any stop condition says no. Stop on an inactive activity does nothing.
//   Subscription can = player->SetWeapon.AddStartCondition(this, [this] { return phase < BETWEEN_GAMES; });
//   Subscription on = player->Crouch.OnStart(this, &Relay::OnStart_Crouch);
//   if (player->SetWeapon.TryStart(2)) { /* drawing weapon 2 */ }

#include <functional>
#include <utility>

#include "platform/core/event.h"

class hx_Activity {
public:
    using Condition = std::function<bool()>;

    explicit hx_Activity(const char* activityName) : name(activityName) {}
    hx_Activity(const hx_Activity&) = delete;
    hx_Activity& operator=(const hx_Activity&) = delete;

    const char* Name() const { return name; }
    bool Active() const { return active; }
    // The argument it was last started with; 0 when it was started without one.
    int Argument() const { return argument; }
    bool HasArgument() const { return hasArgument; }

    // Starts it without asking the conditions; an active activity starts again with the new argument.
    void Start() { Begin(false, 0); }
    void Start(int value) { Begin(true, value); }
    [[nodiscard]] bool TryStart() { return TryBegin(false, 0); }
    [[nodiscard]] bool TryStart(int value) { return TryBegin(true, value); }
    void Stop();
    [[nodiscard]] bool TryStop();

    // A condition lasts as long as its Subscription and its owner object; the second form is given the
    // argument being tried (0 when there is none).
    Subscription AddStartCondition(const Object* owner, Condition condition);
    Subscription AddStartCondition(const Object* owner, std::function<bool(int)> condition);
    Subscription AddStopCondition(const Object* owner, Condition condition);

    template <typename... Listener>
    Subscription OnStart(Listener&&... listener) {
        return started.Add(std::forward<Listener>(listener)...);
    }
    template <typename... Listener>
    Subscription OnStop(Listener&&... listener) {
        return stopped.Add(std::forward<Listener>(listener)...);
    }

private:
    void Begin(bool withArgument, int value);
    bool TryBegin(bool withArgument, int value);
    static bool Allowed(const Event<int, bool&>& conditions, int value);

    const char* name;
    bool active = false;
    bool hasArgument = false;
    int argument = 0;
    // Each condition clears the flag when it refuses; one that is asked after a refusal is not called.
    Event<int, bool&> startConditions;
    Event<int, bool&> stopConditions;
    Event<> started;
    Event<> stopped;
};
