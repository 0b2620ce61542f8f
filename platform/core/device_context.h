#pragma once
// The state that belongs to one running copy of the game. Everything the game treats as static (singleton
// instances, static events, match state) lives here, reached through DeviceLocal, so several devices can
// run side by side in one process without seeing each other. The driver makes a device current while it
// steps it, and its world makes it current for every callback it runs.
//
// The platform pieces of a device (room client, SDKs, stores, settings) are attached to it with Attach and
// reached with DevicePiece<T>(): a device that lacks one logs that once and the call is skipped.

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/object.h"

class World;

class DeviceContext {
public:
    explicit DeviceContext(std::string deviceName);
    virtual ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // The device being stepped; a process-wide fallback when none is (it logs to stderr and has no world).
    static DeviceContext& Current();
    static bool HasCurrent();
    static void SetCurrent(DeviceContext* context);
    // The current device's engine world; null outside any device. A plain pointer read: the engine's static
    // calls ask for it all the time.
    static World* CurrentWorld();

    const std::string& Name() const { return name; }
    LogBook& Log() { return log; }
    // A number no other context of the process has had: unlike its address, never reused.
    uint64_t Serial() const { return serial; }

    // The engine world of this device, null for a context without one.
    World* EngineWorld() const { return world; }
    void SetEngineWorld(World* engineWorld) { world = engineWorld; }

    // Instance ids count per device, so one device's run does not depend on what the others created.
    int NextInstanceId() { return nextInstanceId++; }

    // Device-local statics, keyed by the address of their DeviceLocal declaration.
    template <typename T>
    T& Local(const void* key) {
        auto it = locals.find(key);
        if (it == locals.end()) it = locals.emplace(key, std::make_shared<T>()).first;
        return *static_cast<T*>(it->second.get());  // no shared_ptr copy: a read per call of a device static
    }

    // Hands the device a platform piece to own until DetachAll (or its end). A piece of a type it already
    // has replaces the old one, which is destroyed.
    template <typename T>
    T& Attach(std::shared_ptr<T> piece) {
        T& attached = *piece;
        const std::type_index type(typeid(T));
        std::shared_ptr<void> replaced;
        if (AttachedPiece* existing = FindPiece(type)) {
            replaced = std::move(existing->owner);
            existing->owner = std::move(piece);
            existing->piece = &attached;
        } else {
            pieces.push_back({type, std::move(piece), &attached});
        }
        return attached;
    }
    // The attached piece of type T, or null, quietly (for optional pieces such as settings).
    template <typename T>
    T* Piece() {
        // Devices attach their pieces in the same order, so where a T was found last is looked at first
        // (devices are stepped one at a time, as the engine's other per-type tables assume).
        static size_t hint = 0;
        AttachedPiece* found = FindPiece(std::type_index(typeid(T)), hint);
        return found != nullptr ? static_cast<T*>(found->piece) : nullptr;
    }
    // The same, but a missing piece is logged (once per device and type) as a call that is skipped.
    template <typename T>
    T* RequiredPiece() {
        T* found = Piece<T>();
        if (found == nullptr) ReportMissing(typeid(T));
        return found;
    }
    // Destroys the pieces, newest first (before the world they hook into goes).
    void DetachAll();

private:
    struct AttachedPiece {
        std::type_index type;
        std::shared_ptr<void> owner;
        void* piece;
    };
    // A device has a handful of pieces: a short scan beats a hash here.
    AttachedPiece* FindPiece(std::type_index type);
    // The same, trying the piece at `hint` first; `hint` is set to where it was found.
    AttachedPiece* FindPiece(std::type_index type, size_t& hint);
    void ReportMissing(const std::type_info& type);

    static uint64_t NextSerial();

    std::string name;
    const uint64_t serial = NextSerial();
    LogBook log;
    World* world = nullptr;
    int nextInstanceId = 1;
    std::unordered_map<const void*, std::shared_ptr<void>> locals;
    std::vector<AttachedPiece> pieces;
    std::vector<std::type_index> reportedMissing;
};

// The current device's piece of type T; null, with a log line the first time, when the device has none.
// Every platform piece's `Current()` is this call. Callers skip what they meant to do when it is null.
template <typename T>
T* DevicePiece() {
    return DeviceContext::Current().RequiredPiece<T>();
}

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

// A static that has one value per device: `static DeviceLocal<Settings> settings;`.
template <typename T>
class DeviceLocal {
public:
    DeviceLocal() = default;
    DeviceLocal(const DeviceLocal&) = delete;
    DeviceLocal& operator=(const DeviceLocal&) = delete;

    T& Get() const {
        // The last device's value is kept: a device's frame asks for the same statics many times over. A
        // device keeps its values until it goes, and its serial is never reused.
        DeviceContext& context = DeviceContext::Current();
        if (cachedSerial != context.Serial()) Refresh(context);
        return *cached;
    }
    operator T&() const { return Get(); }
    T* operator->() const { return &Get(); }
    DeviceLocal& operator=(const T& value) {
        Get() = value;
        return *this;
    }

private:
    // Out of line: the read above is on hot paths, and the map lookup would crowd it.
    [[gnu::noinline]] void Refresh(DeviceContext& context) const {
        cached = &context.Local<T>(this);
        cachedSerial = context.Serial();
    }

    mutable uint64_t cachedSerial = 0;  // serials start at 1
    mutable T* cached = nullptr;
};

// Whether a scene search for an instance sees inactive objects too.
enum class SceneSearch { ActiveOnly, IncludingInactive };

// A per-device `Instance` field: `static DeviceInstance<GameManager> Instance;`. Only a live instance
// claims it and only the instance that holds it clears it; it reads as empty before it is claimed and once
// its object is destroyed.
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

    // The first live instance wins: true when the slot was free (empty, or its holder gone) or already
    // `self`; false when another live instance holds it.
    bool Claim(T* self) {
        if (self == nullptr) return false;
        Ref<T>& slot = Slot();
        if (slot && slot.Get() != self) return false;
        slot = Ref<T>(self);
        return true;
    }
    // The newest live instance wins: the slot names `self` whatever held it.
    void Take(T* self) {
        if (self != nullptr) Slot() = Ref<T>(self);
    }
    // Empties the slot when `self` holds it; an older instance going away leaves a newer one be.
    bool Release(const T* self) {
        Ref<T>& slot = Slot();
        if (self == nullptr || slot.Get() != self) return false;
        slot.Reset();
        return true;
    }
    // For a class whose instance is looked up in the scene: the holder while it lives and is not being
    // destroyed; else the first T of the current device's scene (inactive objects too if `search` says so),
    // which then holds the slot. Null, quietly, when there is none or no device is current. Defined by the
    // engine, in platform/engine/scene_instance.h, which a file that calls it includes.
    T* OrFound(SceneSearch search = SceneSearch::ActiveOnly);

private:
    Ref<T>& Slot() const { return DeviceContext::Current().Local<Ref<T>>(this); }
};
