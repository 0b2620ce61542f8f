#pragma once
// An event every part of one device can reach, such as a button's press or the first-person framework's
// global events: a name, as its parts speak it, and the types of its arguments. Each device has its own
// listeners (a DeviceLocal event), so a raise on one device reaches none of another's. Listeners register
// with the Event/Subscription mechanism and keep the Subscription:
//   inline const DeviceEvent<> DISCONNECTED{"Disconnected"};
//   WhileEnabled(DISCONNECTED.Register(this, &StartMenu::OnDisconnected));
//   DISCONNECTED.Send();

#include <string>
#include <utility>

#include "platform/core/device_context.h"
#include "platform/core/event.h"
#include "platform/core/log.h"

template <typename... Args>
class DeviceEvent {
public:
    explicit DeviceEvent(const char* eventName) : name(eventName) {}
    DeviceEvent(const DeviceEvent&) = delete;
    DeviceEvent& operator=(const DeviceEvent&) = delete;

    const char* Name() const { return name; }

    // The same forms as Event::Add: a method of the owner, or a handler with or without an owner object.
    template <typename... Listener>
    Subscription Register(Listener&&... listener) const {
        return Listeners().Add(std::forward<Listener>(listener)...);
    }
    // Listeners on the current device.
    std::size_t ListenerCount() const { return Listeners().Count(); }

    // Raises the event on the current device; nobody listening is fine.
    void Send(Args... args) const { Listeners().Invoke(args...); }
    // The same for an event some part must hear: nobody listening is logged.
    void SendRequiringListener(Args... args) const {
        if (ListenerCount() == 0) {
            Debug::LogError(std::string("Global event \"") + name +
                            "\" was sent, but nothing listens to it.");
            return;
        }
        Send(args...);
    }

private:
    Event<Args...>& Listeners() const { return listeners.Get(); }

    const char* name;
    DeviceLocal<Event<Args...>> listeners;
};
