#pragma once
// Runs one engine callback so that an exception thrown by game code is logged with its place and the
// frame goes on, as the engine does for a script that throws.

#include <exception>
#include <string>

#include "platform/core/log.h"
#include "platform/core/object.h"

template <typename Fn>
void GuardedCall(const Object& target, const char* callback, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& error) {
        Debug::LogError("Exception in " + target.GetName() + "." + callback + ": " + error.what());
    } catch (...) {
        Debug::LogError("Exception in " + target.GetName() + "." + callback + ": unknown exception");
    }
}
