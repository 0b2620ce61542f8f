#pragma once
// A bare game manager for rules that need no scene, with a recording stand-in for the advertising manager.

#include <gtest/gtest.h>

#include "platform/device/device.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/world.h"
#include "platform/store/secure_prefs.h"
#include "shell/game_manager.h"
#include "shell/game_store.h"
#include "tests/shell/fake_advertising_service.h"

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
        ads = object->AddComponent<FakeAdvertisingService>();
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
    FakeAdvertisingService* ads = nullptr;
    GameManager* manager = nullptr;
};
