#pragma once
// A message the player's components send each other (stop moving, show a HUD text): every listener hears
// it, in the order they registered, through the Event/Subscription mechanism.
//   Subscription stop = player->Stop.Register(this, &hx_FPController::OnMessage_Stop);
//   player->Stop.Send();

#include <utility>

#include "platform/core/event.h"

template <typename... Args>
class hx_PlayerMessage {
public:
    explicit hx_PlayerMessage(const char* messageName) : name(messageName) {}
    hx_PlayerMessage(const hx_PlayerMessage&) = delete;
    hx_PlayerMessage& operator=(const hx_PlayerMessage&) = delete;

    const char* Name() const { return name; }
    template <typename... Listener>
    Subscription Register(Listener&&... listener) {
        return listeners.Add(std::forward<Listener>(listener)...);
    }
    void Send(Args... args) const { listeners.Invoke(args...); }

private:
    const char* name;
    Event<Args...> listeners;
};
