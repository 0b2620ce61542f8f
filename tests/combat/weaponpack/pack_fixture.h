/*
 * Gives each test its own device with a world, a floor and touch input, and builds a player rig
 * there on request. Construction goes from the template registry to the device and then the scope,
 * and only after that does the constructor body put objects into the world. Tests add colliders,
 * clips and rigs through the helpers, and move time forward in whole frames. The raw pointers
 * handed out refer to objects in that world, so they are of use only while the device lives.
 */
#pragma once
// A device made current for the test, with a floor, the touch rig and object templates the test fills, and
// a way to build the pack's rig on it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combat/weaponpack/camerarotate.h"
#include "combat/weaponpack/playercontroller.h"
#include "combat/weaponpack/playerrotate.h"
#include "combat/weaponpack/weaponselector.h"
#include "platform/device/device.h"
#include "platform/engine/animator.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/camera.h"
#include "platform/engine/character_controller.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/world.h"
#include "platform/touch/input_rig.h"

class PackTest : public ::testing::Test {
protected:
    static constexpr int RIG_LAYER = 8;

    PackTest() : device(Settings(templates)), scope(device) {
        // One unit high and centred at -0.5, the box has its top at y = 0, so feet placed at y = 0
        // stand on it.
        Box("Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(100.0f, 1.0f, 100.0f));
        input = world().CreateObject("TouchRig")->AddComponent<InputRig>();
    }

    World& world() { return device.GetWorld(); }
    void Step(int frames = 1) { device.RunFrames(frames); }
    static float Now() { return Time::time(); }

    BoxCollider* Box(const std::string& name, const Vector3& centre, const Vector3& size) {
        Ref<GameObject> object = world().CreateObject(name);
        object->GetTransform().SetPosition(centre);
        return object->AddComponent<BoxCollider>(size);
    }
    Ref<AudioClip> Clip(const std::string& name, float length = 0.0f) {
        AudioClip* clip = world().Assets().Create<AudioClip>(name);
        clip->length = length;
        return Ref<AudioClip>(clip);
    }

    // The rig root "playerController" standing at `feet`, with its capsule, controller, yaw and selector,
    // and a recoil camera under it; its sources play nothing on awake.
    struct Rig {
        GameObject* root = nullptr;
        playercontroller* controller = nullptr;
        CharacterController* capsule = nullptr;
        weaponselector* selector = nullptr;
        camerarotate* camera = nullptr;
        Animator* head = nullptr;  // takes the movement parameters
    };
    Rig MakeRig(const Vector3& feet) {
        Rig rig;
        world().BeginConstruction();
        Ref<GameObject> root = world().CreateObject("playerController");
        root->SetTag("Player");
        root->SetLayer(RIG_LAYER);
        root->GetTransform().SetPosition(feet);
        rig.root = root.Get();
        rig.capsule = root->AddComponent<CharacterController>();
        rig.capsule->SetRadius(0.4f);
        rig.capsule->SetHeight(2.0f);
        // A height of 2 around a centre 1 above the root spans 0 to 2, which makes the root's
        // position the feet.
        rig.capsule->SetCenter(Vector3(0.0f, 1.0f, 0.0f));
        rig.selector = root->AddComponent<weaponselector>();
        root->AddComponent<playerrotate>();
        rig.controller = root->AddComponent<playercontroller>();
        // Clears bit 8 alone, so the mask leaves out the layer the rig itself is on.
        rig.controller->mask = ~(1 << RIG_LAYER);
        rig.controller->nextjump = 0.0f;
        // Going through the addresses of the two references gives each one a separate source.
        for (Ref<AudioSource>* source : {&rig.controller->myAudioSource, &rig.controller->myAudioSource2}) {
            AudioSource* made = root->AddComponent<AudioSource>();
            made->playOnAwake = false;
            *source = Ref<AudioSource>(made);
        }
        Ref<GameObject> eye = world().CreateObject("MainCamera", &root->GetTransform());
        eye->SetTag(Camera::MAIN_CAMERA_TAG);
        eye->GetTransform().localPosition = Vector3(0.0f, 1.75f, 0.0f);
        eye->AddComponent<Camera>();
        rig.camera = eye->AddComponent<camerarotate>();
        Ref<GameObject> head = world().CreateObject("Head", &root->GetTransform());
        rig.head = head->AddComponent<Animator>();
        rig.controller->head = Ref<Transform>(&head->GetTransform());
        // Both camera references share the eye's transform, which also carries the camerarotate
        // returned in the rig.
        rig.controller->mycamera = Ref<Transform>(&eye->GetTransform());
        rig.controller->recoilCamera = Ref<Transform>(&eye->GetTransform());
        world().EndConstruction();
        return rig;
    }

    // Static, since the initializer list calls it before the device member exists.
    static DeviceSettings Settings(const std::shared_ptr<TemplateRegistry>& made) {
        DeviceSettings s;
        s.name = "pack-test";
        s.templates = made;
        return s;
    }

    // Must stay declared above device: members are built in declaration order, and the device's
    // settings take a copy of this pointer to the same registry.
    std::shared_ptr<TemplateRegistry> templates = std::make_shared<TemplateRegistry>();
    Device device;
    DeviceScope scope;
    InputRig* input = nullptr;
};
