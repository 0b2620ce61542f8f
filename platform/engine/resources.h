#pragma once
// Configuration assets: objects outside any scene that live for the run of the device once loaded.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"

class ScriptableObject : public Object {
public:
    using Object::Object;
};

class AssetStore {
public:
    template <typename T, typename... Args>
    T* Create(std::string name, Args&&... args) {
        auto asset = std::make_unique<T>(std::forward<Args>(args)...);
        asset->SetName(std::move(name));
        T* raw = asset.get();
        assets.push_back(std::move(asset));
        return raw;
    }
    template <typename T>
    std::vector<T*> FindAll() const {
        std::vector<T*> found;
        for (const auto& a : assets) {
            if (auto* typed = dynamic_cast<T*>(a.get())) found.push_back(typed);
        }
        return found;
    }
    // The name is compared first: a load by name asks the type of the assets that have it, not of all.
    template <typename T>
    T* Find(const std::string& name) const {
        for (const auto& a : assets) {
            if (a->GetName() != name) continue;
            if (auto* typed = dynamic_cast<T*>(a.get())) return typed;
        }
        return nullptr;
    }

private:
    std::vector<std::unique_ptr<Object>> assets;
};

// The engine's resources search, on the current device.
class Resources {
public:
    template <typename T>
    static std::vector<T*> FindObjectsOfTypeAll();
    template <typename T>
    static T* Load(const std::string& name);
};
