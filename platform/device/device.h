#pragma once
// One whole running copy of the game: its engine world, time, random numbers, profile directory and
// device-local statics. Several devices can live in one process without seeing each other's state.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/device_context.h"
#include "platform/engine/world.h"
#include "platform/store/plain_preference_file.h"
#include "platform/store/preference_store.h"

struct DeviceSettings {
    std::string name = "device";
    std::filesystem::path profileDir;  // empty: a fresh folder under the system's temporary directory
    uint32_t seed = 1;
    std::shared_ptr<const SceneRegistry> scenes;
};

class Device : public DeviceContext {
public:
    explicit Device(DeviceSettings settings);
    ~Device() override;

    World& GetWorld() { return world; }
    PreferenceStore& Store() { return *store; }
    PlainPreferenceFile& PlainStore() { return *plainStore; }
    const DeviceSettings& Settings() const { return settings; }
    const std::filesystem::path& ProfileDir() const { return settings.profileDir; }

    // Loads the first scene of the build (it appears at the end of the next frame).
    void Boot();
    // Runs one frame with this device current.
    void Step();
    void RunFrames(int frames);
    // Runs frames until `seconds` of unscaled time have passed.
    void RunFor(double seconds);

    // Whether the game asked to quit or to kill its process.
    bool Ended() const;

    // Hands the device a platform piece to own for its lifetime (a service client, an SDK) and makes it
    // findable by type through DeviceContext::Find.
    template <typename T>
    T& Attach(std::shared_ptr<T> piece) {
        T& ref = *piece;
        Provide<T>(piece.get());
        attachments.push_back(std::move(piece));
        return ref;
    }

private:
    DeviceSettings settings;
    World world;
    bool ownsProfileDir = false;
    std::unique_ptr<PreferenceStore> store;           // the encrypted profile
    std::unique_ptr<PlainPreferenceFile> plainStore;  // the engine's plain preferences
    std::vector<std::shared_ptr<void>> attachments;   // destroyed before the world
    Subscription sdkTicks;                            // the SDKs' frame-begin tick
};
