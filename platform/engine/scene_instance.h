#pragma once
// The scene search behind `DeviceInstance::OrFound`: a class whose instance is looked up in the scene keeps
// the one it found for as long as that lives, whichever rule (Claim, Take) its instances also use.

#include "platform/core/device_context.h"
#include "platform/core/object.h"
#include "platform/engine/world.h"

template <typename T>
T* DeviceInstance<T>::OrFound(SceneSearch search) {
    if (T* live = Get(); live != nullptr && !live->IsDestroying()) return live;
    World* world = DeviceContext::CurrentWorld();
    if (world == nullptr) return nullptr;
    T* found = world->FindObjectOfType<T>(search == SceneSearch::IncludingInactive);
    if (found != nullptr) Take(found);
    return found;
}
