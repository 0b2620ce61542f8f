#pragma once
// Runs one engine callback inside its object's device, so that an exception thrown by game code is logged
// with its place and the frame goes on, as the engine does for a script that throws.

#include <utility>

#include "platform/core/device_context.h"
#include "platform/engine/game_object.h"

// Logs the exception being handled as thrown by `target`'s `callback`; called only from a catch block.
void LogCallbackException(const GameObject& target, const char* callback);

// Runs the callback for a caller that already has the object's device current (the world's frame loop,
// which makes its device current once for the whole frame). The logging is out of line, so the call itself
// stays small enough to be inlined into a loop.
template <typename Fn>
void GuardedCallInDevice(const GameObject& target, const char* callback, Fn&& fn) {
    try {
        fn();
    } catch (...) {
        LogCallbackException(target, callback);
    }
}

template <typename Fn>
void GuardedCall(const GameObject& target, const char* callback, Fn&& fn) {
    // The callback's own device is current, whichever device's code caused it.
    DeviceScope scope(target.OwnerDevice());
    GuardedCallInDevice(target, callback, std::forward<Fn>(fn));
}
