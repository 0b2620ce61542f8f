#pragma once
// The state that belongs to one running copy of the game. Everything the game treats as static (singleton
// instances, static events, match state) lives here, reached through DeviceLocal, so several devices can
// run side by side in one process without seeing each other. The driver makes a device current while it
// steps it.

#include <any>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/core/object.h"

class DeviceContext {
public:
    explicit DeviceContext(std::string deviceName);
    virtual ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // The device being stepped; a process-wide fallback when none is (it logs to stderr).
    static DeviceContext& Current();
    static bool HasCurrent();
    static void SetCurrent(DeviceContext* context);

    const std::string& Name() const { return name; }
    LogBook& Log() { return log; }

    // Device-local statics, keyed by the address of their DeviceLocal declaration.
    template <typename T>
    T& Local(const void* key) {
        auto it = locals.find(key);
        if (it == locals.end()) it = locals.emplace(key, std::make_shared<T>()).first;
        return *std::static_pointer_cast<T>(it->second);
    }

    // Platform services the device owns (world, stores, clients), found by type.
    template <typename T>
    void Provide(T* service) {
        services[std::type_index(typeid(T))] = service;
    }
    template <typename T>
    T* Find() const {
        auto it = services.find(std::type_index(typeid(T)));
        return it == services.end() ? nullptr : static_cast<T*>(it->second);
    }

private:
    std::string name;
    LogBook log;
    std::unordered_map<const void*, std::shared_ptr<void>> locals;
    std::unordered_map<std::type_index, void*> services;
};

// Makes a device current for a scope and restores the previous one.
class DeviceScope {
public:
    explicit DeviceScope(DeviceContext& context);
    ~DeviceScope();
    DeviceScope(const DeviceScope&) = delete;
    DeviceScope& operator=(const DeviceScope&) = delete;

private:
    DeviceContext* previous;
};

// A static that has one value per device: `static DeviceLocal<Ref<GameManager>> Instance;`.
template <typename T>
class DeviceLocal {
public:
    DeviceLocal() = default;
    DeviceLocal(const DeviceLocal&) = delete;
    DeviceLocal& operator=(const DeviceLocal&) = delete;

    T& Get() const { return DeviceContext::Current().Local<T>(this); }
    operator T&() const { return Get(); }
    T* operator->() const { return &Get(); }
    DeviceLocal& operator=(const T& value) {
        Get() = value;
        return *this;
    }
};

// A per-device handle to a singleton object: `static DeviceInstance<GameManager> Instance;` reads as empty
// before it is set and once its object is destroyed.
template <typename T>
class DeviceInstance {
public:
    DeviceInstance() = default;
    DeviceInstance(const DeviceInstance&) = delete;
    DeviceInstance& operator=(const DeviceInstance&) = delete;

    T* Get() const { return Slot().Get(); }
    T* operator->() const { return Slot().operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* other) const { return Get() == other; }
    DeviceInstance& operator=(T* object) {
        Slot() = Ref<T>(object);
        return *this;
    }

private:
    Ref<T>& Slot() const { return DeviceContext::Current().Local<Ref<T>>(this); }
};
