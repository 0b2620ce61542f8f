#pragma once
// The Instance rule the room chat's singletons share: the claimed instance while its object lives;
// otherwise the first such component in the current device's scene, which then takes the slot (null,
// quietly, when there is none or no device is current).

#include "platform/core/device_context.h"
#include "platform/engine/world.h"

namespace Parlay {

template <typename T>
T* ClaimedOrFound(DeviceInstance<T>& instance) {
    if (T* live = instance.Get()) return live;
    World* world = DeviceContext::CurrentWorld();
    if (world == nullptr) return nullptr;
    T* found = world->FindObjectOfType<T>();
    instance.Take(found);
    return found;
}

}  // namespace Parlay
