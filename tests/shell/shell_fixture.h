#pragma once
// Devices running the game's own scenes, and a bare game manager for rules that need no scene.

#include <gtest/gtest.h>

#include <string>

#include "meta/monetization_manager.h"
#include "platform/device/device.h"
#include "platform/store/secure_prefs.h"
#include "scenes/game_scenes.h"
#include "shell/game_manager.h"
#include "shell/game_store.h"

inline DeviceSettings GameDeviceSettings(const std::string& name, const std::filesystem::path& profile = {}) {
    DeviceSettings s;
    s.name = name;
    s.profileDir = profile;
    s.scenes = MakeGameScenes();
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

// A game manager on its own object, as the splash scene builds it, in a device without scenes.
class BareGameManagerTest : public ::testing::Test {
protected:
    BareGameManagerTest() : device(Settings()), scope(device) {}

    static DeviceSettings Settings() {
        DeviceSettings s;
        s.name = "bare";
        return s;
    }

    // Stores the given keys first, then creates the manager and lets it start.
    GameManager& Make(bool giveCash = false) {
        GameStore::Init();
        auto object = GameObject::Create("GameManager");
        music = object->AddComponent<AudioSource>();
        music->loop = true;
        ads = object->AddComponent<MonetizationManager>();
        World::Current().BeginConstruction();
        manager = object->AddComponent<GameManager>();
        manager->giveCashForTesting = giveCash;
        World::Current().EndConstruction();
        device.Step();
        return *manager;
    }

    Device device;
    DeviceScope scope;
    AudioSource* music = nullptr;
    MonetizationManager* ads = nullptr;
    GameManager* manager = nullptr;
};
