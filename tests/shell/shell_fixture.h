#pragma once
// A bare game manager for rules that need no scene, with a recording stand-in for the advertising manager.

#include <gtest/gtest.h>

#include <string>

#include "platform/device/device.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/world.h"
#include "platform/store/secure_prefs.h"
#include "scenes/ui_builder.h"
#include "shell/game_manager.h"
#include "shell/game_store.h"
#include "shell/generic_dialog.h"
#include "tests/shell/fake_advertising_service.h"
#include "tests/shell/fake_game_services.h"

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

// The game manager with recording game services and a generic dialog in the scene, as the menus have it.
class MenuShellTest : public BareGameManagerTest {
protected:
    MenuShellTest() {
        GameManager& gm = Make();
        services = gm.GetGameObject().AddComponent<FakeGameServices>();
        gm.quilletServices = services;
        World::Current().BeginConstruction();
        dialog = ui_builder::MakeGenericDialog(&GameObject::Create("Canvas")->GetTransform());
        World::Current().EndConstruction();
        device.Step();
    }
    // What the exit dialog shows: its title while it is visible, else "none".
    std::string DialogShown() const { return dialog->IsVisible() ? dialog->title->text : "none"; }

    FakeGameServices* services = nullptr;
    GenericDialog* dialog = nullptr;
};
