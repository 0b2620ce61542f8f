#pragma once
// The two rules by which a scene's singletons are reached: the first such component in the current device's
// scene, remembered while it lives; and, for a class with a claimed `Instance` field, the claimed instance,
// else the first one found, which then takes the slot. Both answer null, quietly, when there is none or no
// device is current.

#include "platform/core/device_context.h"
#include "platform/core/object.h"
#include "platform/engine/world.h"

// `cache` keeps the answer until its object is destroyed or being destroyed.
template <typename T>
T* RememberedOrFound(Ref<T>& cache) {
    if (cache && !cache->IsDestroying()) return cache.Get();
    World* world = DeviceContext::CurrentWorld();
    T* found = world != nullptr ? world->FindObjectOfType<T>() : nullptr;
    cache = Ref<T>(found);
    return found;
}

template <typename T>
T* ClaimedOrFound(DeviceInstance<T>& instance) {
    if (T* live = instance.Get()) return live;
    World* world = DeviceContext::CurrentWorld();
    if (world == nullptr) return nullptr;
    T* found = world->FindObjectOfType<T>();
    instance.Take(found);
    return found;
}
