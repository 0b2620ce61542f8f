#pragma once
// A play scene for the HUD's behaviours: a device whose build holds counting stand-ins for the loading
// scenes (so a test sees how many scene changes were asked for), the run's game manager with a recording
// advertising manager, and the touch rig, with helpers to put buttons under it and press them.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/device/device.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_system.h"
#include "platform/engine/template_registry.h"
#include "platform/engine/world.h"
#include "platform/touch/input_rig.h"
#include "platform/touch/touch_button.h"
#include "shell/game_manager.h"
#include "shell/game_store.h"
#include "shell/scene_names.h"
#include "tests/shell/fake_advertising_service.h"

class HudTest : public ::testing::Test {
protected:
    HudTest() { NewDevice(); }
    ~HudTest() override { scope.reset(); }

    // A fresh device and profile; each case of a table starts on one. `templates`: the build's object
    // templates, if the test needs any.
    void NewDevice(std::shared_ptr<const TemplateRegistry> templates = nullptr) {
        scope.reset();
        loads = std::make_shared<std::map<std::string, int>>();
        auto scenes = std::make_shared<SceneRegistry>();
        for (const char* name :
             {SceneNames::LOADING, SceneNames::STARTUP_LOADING, SceneNames::FIRST_LOADING}) {
            std::shared_ptr<std::map<std::string, int>> counts = loads;
            scenes->Add(name, [counts, name] { ++(*counts)[name]; });
        }
        DeviceSettings settings;
        settings.name = "hud";
        settings.scenes = scenes;
        settings.templates = std::move(templates);
        device = std::make_unique<Device>(settings);
        scope = std::make_unique<DeviceScope>(*device);
        GameStore::Init();
        ads = nullptr;
        rig = nullptr;
    }

    // The game manager as the splash scene leaves it, with its advertising manager.
    GameManager& MakeGameManager() {
        World::Current().BeginConstruction();
        auto object = GameObject::Create("GameManager");
        object->AddComponent<AudioSource>();
        ads = object->AddComponent<FakeAdvertisingService>();
        auto* manager = object->AddComponent<GameManager>();
        manager->firstLoadPassed = true;
        World::Current().EndConstruction();
        return *manager;
    }

    InputRig& MakeRig() {
        rig = GameObject::Create("TouchRig")->AddComponent<InputRig>();
        return *rig;
    }

    // An object under `parent` with a touch button and a T, set up by `configure` before either wakes.
    template <typename T>
    T& MakeButton(const std::string& name, Transform* parent, const std::function<void(T&)>& configure = {},
                  bool toggle = false) {
        World::Current().BeginConstruction();
        Ref<GameObject> object = World::Current().CreateObject(name, parent);
        object->AddComponent<TouchButton>()->toggle = toggle;
        T* behaviour = object->AddComponent<T>();
        if (configure) configure(*behaviour);
        World::Current().EndConstruction();
        return *behaviour;
    }

    // A camera tagged as the main one, on its own object.
    Camera& MakeMainCamera(Transform* parent = nullptr) {
        Ref<GameObject> object = World::Current().CreateObject("FPSCamera", parent);
        object->SetTag(Camera::MAIN_CAMERA_TAG);
        return *object->AddComponent<Camera>();
    }

    static TouchButton& Touch(const Component& on) { return *on.GetGameObject().GetComponent<TouchButton>(); }

    void Step(int frames = 1) { device->RunFrames(frames); }
    // Scene changes asked for so far: every one goes through a loading scene.
    int Loads() const {
        int total = 0;
        for (const auto& [name, count] : *loads) total += count;
        return total;
    }
    LogBook& Log() { return device->Log(); }

    std::unique_ptr<Device> device;
    std::unique_ptr<DeviceScope> scope;
    std::shared_ptr<std::map<std::string, int>> loads;
    FakeAdvertisingService* ads = nullptr;
    InputRig* rig = nullptr;
};
