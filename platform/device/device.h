#pragma once
// One whole running copy of the game: its engine world, time, random numbers, profile directory and
// device-local statics and platform pieces (attached through DeviceContext::Attach). Several devices can live
// in one process without seeing each other's state.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/device_context.h"
#include "platform/core/subscription.h"
#include "platform/engine/component_type_registry.h"
#include "platform/engine/template_registry.h"
#include "platform/engine/world.h"
#include "platform/store/plain_preference_file.h"
#include "platform/store/preference_store.h"

struct DeviceSettings {
    std::string name = "device";
    std::filesystem::path profileDir;  // empty: a fresh folder under the system's temporary directory
    uint32_t seed = 1;
    std::shared_ptr<const SceneRegistry> scenes;
    std::shared_ptr<const TemplateRegistry> templates;
    std::shared_ptr<const ComponentTypeRegistry> componentTypes;
};

class Device : public DeviceContext {
public:
    explicit Device(DeviceSettings settings);
    ~Device() override;

    World& GetWorld() { return world; }
    // The stores are attached pieces from the constructor on.
    PreferenceStore& Store() { return *Piece<PreferenceStore>(); }
    PlainPreferenceFile& PlainStore() { return *Piece<PlainPreferenceFile>(); }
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

private:
    DeviceSettings settings;
    World world;
    bool ownsProfileDir = false;
    Subscription sdkTicks;  // the SDKs' frame-begin tick
};
