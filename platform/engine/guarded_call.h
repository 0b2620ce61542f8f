#pragma once
// Runs one engine callback inside its object's device, so that an exception thrown by game code is logged
// with its place and the frame goes on, as the engine does for a script that throws.

#include <exception>
#include <string>
#include <utility>

#include "platform/core/device_context.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"

// The same for a caller that already has the object's device current (the world's frame loop, which makes
// its device current once for the whole frame).
template <typename Fn>
void GuardedCallInDevice(const GameObject& target, const char* callback, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& error) {
        Debug::LogException("Exception in " + target.GetName() + "." + callback + ": " + error.what());
    } catch (...) {
        Debug::LogException("Exception in " + target.GetName() + "." + callback + ": unknown exception");
    }
}

template <typename Fn>
void GuardedCall(const GameObject& target, const char* callback, Fn&& fn) {
    // The callback's own device is current, whichever device's code caused it.
    DeviceScope scope(target.OwnerDevice());
    GuardedCallInDevice(target, callback, std::forward<Fn>(fn));
}
