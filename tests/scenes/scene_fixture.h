#pragma once
// Devices running the game's own scenes, stepped until the scene a test waits for is active.

#include <filesystem>
#include <string>

#include "platform/device/device.h"
#include "scenes/game_scenes.h"

inline DeviceSettings GameDeviceSettings(const std::string& name, const std::filesystem::path& profile = {}) {
    DeviceSettings s;
    s.name = name;
    s.profileDir = profile;
    s.scenes = MakeGameScenes();
    s.templates = MakeGameTemplates();
    s.componentTypes = MakeGameComponentTypes();
    return s;
}

// Steps the device until the named scene is active; false when it is not reached in `seconds`.
inline bool RunUntilScene(Device& device, const std::string& scene, double seconds = 10.0) {
    const double end = device.GetWorld().Clock().unscaledTime + seconds;
    while (device.GetWorld().Clock().unscaledTime < end) {
        device.Step();
        if (device.GetWorld().Scenes().ActiveScene().name == scene) return true;
    }
    return false;
}
