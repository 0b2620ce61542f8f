#pragma once
// Base of configuration assets that must exist exactly once; found by a search of the loaded assets and
// claimed as the device's instance for the run. A subclass names itself for the error lines:
// `static constexpr const char* TYPE_NAME`.

#include <string>

#include "platform/core/device_context.h"
#include "platform/core/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/world.h"

template <typename T>
class SingletonScriptableObject : public ScriptableObject {
public:
    static T* Instance() {
        if (instance) return instance.Get();
        const std::vector<T*> found = Resources::FindObjectsOfTypeAll<T>();
        if (found.empty()) {
            Debug::LogError(
                std::string("SingletonScriptableObject -> Instance -> result length is 0 for type") +
                T::TYPE_NAME + ".");
            return nullptr;
        }
        if (found.size() > 1) {
            Debug::LogError(
                std::string(
                    "SingletonScriptableObject -> Instance -> result length is greater than 1 for type") +
                T::TYPE_NAME + ".");
            return nullptr;
        }
        instance.Claim(found.front());
        return found.front();
    }

private:
    static inline DeviceInstance<T> instance;  // filled by the first search that finds exactly one
};

// Keeps a singleton asset loaded while its scene is.
class SingeltoneReferences : public Behaviour {
public:
    ObjectRef _masterManager;
};
