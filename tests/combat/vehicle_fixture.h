#pragma once
// The vehicles' test level on one device: a floor, the touch rig, the player with its use ray and cameras,
// a helicopter and a wheeled vehicle from their templates; with helpers to stand the player before a
// vehicle, press the rig and step until something holds.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "combat/helicopter_controller_new.h"
#include "combat/helicopter_health_new.h"
#include "combat/vehicle_controls.h"
#include "combat/vehicle_messages.h"
#include "combat/vehicle_script_new.h"
#include "combat/vehicle_templates.h"
#include "platform/core/rotation_math.h"
#include "platform/device/device.h"
#include "platform/engine/audio_listener.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_system.h"
#include "platform/engine/template_registry.h"
#include "platform/engine/world.h"
#include "platform/touch/input_rig.h"

// On the player: the yaws it was told to face.
class LookRecorder : public WithMessages<LookRecorder, Behaviour> {
public:
    std::vector<float> yaws;
    void SetRotation(float yaw) { yaws.push_back(yaw); }
    static MessageHandlers Handlers() {
        return {Handler(VehicleMessages::SET_ROTATION, &LookRecorder::SetRotation)};
    }
};

class VehicleTest : public ::testing::Test {
protected:
    VehicleTest() {
        auto scenes = std::make_shared<SceneRegistry>();
        scenes->Add(VehicleTemplates::TEST_LEVEL, VehicleTemplates::BuildTestLevel);
        auto templates = std::make_shared<TemplateRegistry>();
        VehicleTemplates::AddTemplates(*templates);
        DeviceSettings settings;
        settings.name = "vehicles";
        settings.scenes = scenes;
        settings.templates = templates;
        device = std::make_unique<Device>(settings);
        scope = std::make_unique<DeviceScope>(*device);
        device->Boot();
        Step(2);
        World& world = World::Current();
        rig = world.FindObjectOfType<InputRig>();
        player = GameObject::FindWithTag(VehicleScriptNEW::PLAYER_TAG);
        view = GameObject::FindWithTag(Camera::MAIN_CAMERA_TAG);
        weaponView = GameObject::FindWithTag(VehicleScriptNEW::WEAPON_CAMERA_TAG);
        looks = player->AddComponent<LookRecorder>();
        heli = world.FindObjectOfType<HelicopterControllerNEW>();
        health = world.FindObjectOfType<HelicopterHealthNEW>();
        heliSeat = heli->GetComponent<VehicleScriptNEW>();
        jeep = GameObject::Find(VehicleTemplates::JEEP);
        jeepSeat = jeep->GetComponent<VehicleScriptNEW>();
    }
    ~VehicleTest() override { scope.reset(); }

    void Step(int frames = 1) { device->RunFrames(frames); }
    // Steps until `done` holds; the seconds of game time that took, or -1 (a failure) after `limit` frames.
    float SecondsUntil(const std::function<bool()>& done, int limit = 1200) {
        const float start = Time::time();
        for (int n = 0; n <= limit; ++n) {
            if (done()) return Time::time() - start;
            Step();
        }
        ADD_FAILURE() << "it did not happen within " << limit << " frames";
        return -1.0f;
    }

    // Stands the player `distance` m in front of the vehicle's near side (along -z), its view aimed at the
    // vehicle's centre.
    void StandBefore(const GameObject& vehicle, float halfDepth, float distance) {
        const Vector3 at = vehicle.GetTransform().Position();
        player->GetTransform().SetPosition(Vector3(at.x, 0.0f, at.z - halfDepth - distance));
        player->GetTransform().SetRotation(IdentityRotation());
        view->GetTransform().SetRotation(LookRotation(at - view->GetTransform().Position()));
    }
    void StandBeforeHelicopter(float distance = 1.0f) {
        StandBefore(heli->GetGameObject(), VehicleTemplates::HELICOPTER_SIZE.z / 2, distance);
    }
    // Looks at the vehicle and presses "Interact" for one frame.
    void GetIn(const GameObject& vehicle, float halfDepth) {
        StandBefore(vehicle, halfDepth, 1.0f);
        rig->TapButton(VehicleControls::INTERACT);
        Step();
    }
    void GetInHelicopter() { GetIn(heli->GetGameObject(), VehicleTemplates::HELICOPTER_SIZE.z / 2); }

    static bool Enabled(const Ref<GameObject>& object, bool camera) {
        if (camera) return object->GetComponent<Camera>()->IsEnabled();
        return object->GetComponent<AudioListener>()->IsEnabled();
    }
    // Whether the player's own view (cameras and listener) is on and the vehicle's is off, or the reverse.
    void ExpectPlayerView(const VehicleScriptNEW& seat, bool playerView) {
        EXPECT_EQ(Enabled(view, true), playerView);
        EXPECT_EQ(Enabled(view, false), playerView);
        EXPECT_EQ(Enabled(weaponView, true), playerView);
        EXPECT_EQ(Enabled(seat.vehicleCam, true), !playerView);
        EXPECT_EQ(Enabled(seat.vehicleCam, false), !playerView);
    }

    std::unique_ptr<Device> device;
    std::unique_ptr<DeviceScope> scope;
    InputRig* rig = nullptr;
    Ref<GameObject> player;
    Ref<GameObject> view;
    Ref<GameObject> weaponView;
    Ref<LookRecorder> looks;
    Ref<HelicopterControllerNEW> heli;
    Ref<HelicopterHealthNEW> health;
    Ref<VehicleScriptNEW> heliSeat;
    Ref<GameObject> jeep;
    Ref<VehicleScriptNEW> jeepSeat;
};
