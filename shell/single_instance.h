#pragma once
// The singletons' rule when they wake: the first instance claims the slot; a later one destroys its own
// object and the first stays.

#include "platform/core/device_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

// Returns false when `self` was a second instance and is being destroyed.
template <typename T>
bool ClaimSingleInstance(DeviceInstance<T>& instance, T* self) {
    if (instance.Claim(self)) return true;
    self->GetGameObject().OwnerWorld().Destroy(&self->GetGameObject());
    return false;
}
