#pragma once
// A small rig for the pack's weapons: a touch rig, a main camera, the rig root "playerController" (tagged
// "Player") with a rig controller and the weapon selector, a recoil camera and a weapon camera under it, and
// weapons placed from table rows. Templates for the casing, the grenade and the impacts record their copies.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

#include "combat/weaponpack/camerarotate.h"
#include "combat/weaponpack/generic_shooter.h"
#include "combat/weaponpack/pack_projectiles.h"
#include "combat/weaponpack/pack_weapon_table.h"
#include "combat/weaponpack/place_pack_weapon.h"
#include "combat/weaponpack/playercontroller.h"
#include "combat/weaponpack/weaponselector.h"
#include "platform/device/device.h"
#include "platform/engine/camera.h"
#include "platform/engine/character_controller.h"
#include "platform/engine/collider.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/world.h"
#include "platform/touch/input_rig.h"
#include "shell/game_store.h"

class PackWeaponsFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    PackWeaponsFixture() { NewDevice(); }
    ~PackWeaponsFixture() override { scope.reset(); }

    // A fresh device with nothing in it; each case of a table starts on one.
    void NewDevice() {
        scope.reset();
        device.reset();
        auto templates = std::make_shared<TemplateRegistry>();
        for (const char* name :
             {PackTemplates::SHELL, "grenade", "impact_normal", "impact_metal", "impact_blood",
              "impact_melee", "impact_wood", "slug", "pulse", "bolt", "explosion", "debris"}) {
            templates->Add(name, [](GameObject& root) {
                root.AddComponent<SphereCollider>(0.05f);
                root.AddComponent<Rigidbody>()->SetUseGravity(false);
            });
        }
        AddProjectiles(*templates);
        DeviceSettings settings;
        settings.name = "pack";
        settings.templates = templates;
        device = std::make_unique<Device>(settings);
        scope = std::make_unique<DeviceScope>(*device);
        GameStore::Init();
    }

    World& world() { return device->GetWorld(); }

    // What the launchers, the bomb and the bottle create; each leaves an "explosion", the bottle also its
    // "debris".
    static void AddProjectiles(TemplateRegistry& templates) {
        const auto body = [](GameObject& root) {
            root.AddComponent<SphereCollider>(0.1f);
            root.AddComponent<Rigidbody>()->SetUseGravity(false);
        };
        templates.Add("rocket", [body](GameObject& root) {
            body(root);
            root.AddComponent<rocket>()->explosion = ObjectTemplate("explosion");
        });
        templates.Add("arrow", [body](GameObject& root) {
            body(root);
            root.AddComponent<arrow>();
        });
        templates.Add("remotebomb", [body](GameObject& root) {
            body(root);
            root.AddComponent<remotebomb>()->explosion = ObjectTemplate("explosion");
        });
        templates.Add("molotovcocktail", [body](GameObject& root) {
            body(root);
            auto* bottle = root.AddComponent<molotovcocktail>();
            bottle->explosion = ObjectTemplate("explosion");
            bottle->brokenmodel = ObjectTemplate("debris");
        });
    }

    // The rig without weapons; the selector wakes when the construction ends (MakeRig's caller places the
    // weapons first, then calls Finish).
    void MakeRig() {
        world().BeginConstruction();
        rig = GameObject::Create("TouchRig")->AddComponent<InputRig>();
        Ref<GameObject> main = GameObject::Create("MainCamera");
        main->SetTag(Camera::MAIN_CAMERA_TAG);
        mainCamera = main->AddComponent<Camera>();
        mainCamera->fieldOfView = 65.0f;
        Ref<GameObject> root = GameObject::Create(weaponselector::RIG_NAME);
        root->SetTag("Player");
        // The rig's fields as a weapon reads them, set by each test: the controller and its capsule stay
        // still and out of the physics, so only the tests touch the pickups.
        root->AddComponent<CharacterController>()->SetEnabled(false);
        controller = root->AddComponent<playercontroller>();
        controller->SetEnabled(false);
        selector = root->AddComponent<weaponselector>();
        selector->myaudioSource = root->AddComponent<AudioSource>();
        selector->myaudioSource->playOnAwake = false;
        selector->switchsound = world().Assets().Create<AudioClip>("switch");
        selector->switchsound->length = 0.2f;
        Ref<GameObject> crosshair = GameObject::Create("AIM");
        selector->AIM = crosshair;
        selector->ammotext = GameObject::Create("AmmoText")->AddComponent<Text>();
        selector->grenadetext = GameObject::Create("GrenadeText")->AddComponent<Text>();
        Ref<GameObject> pitch = world().CreateObject("RecoilCamera", &root->GetTransform());
        recoil = pitch->AddComponent<camerarotate>();
        Ref<GameObject> weaponView = world().CreateObject("WeaponCamera", &pitch->GetTransform());
        weaponCamera = weaponView->AddComponent<Camera>();
        weaponCamera->fieldOfView = 32.0f;
        links.holder = &weaponView->GetTransform();
        links.player = &root->GetTransform();
        links.recoilCamera = &pitch->GetTransform();
        links.weaponcamera = weaponCamera;
        links.grenade = ObjectTemplate("grenade");
    }

    template <typename Member = genericShooter>
    Member& Place(PackWeaponTuning row) {
        return PlacePackWeapon<Member>(row, links);
    }

    void Finish() { world().EndConstruction(); }

    // The rig with two weapons of the row (the second a genericShooter when the first is another member), run
    // until the first is drawn and its ready clip is over.
    template <typename Member = genericShooter>
    Member& Drawn(PackWeaponTuning row = PackWeaponTable::GENERIC_SHOOTER) {
        MakeRig();
        Member& first = Place<Member>(row);
        row.name += "B";
        second = &Place(row);
        Finish();
        RunFor(weaponselector::CHANGE_SECONDS + row.readyAnim.length + 0.1f);
        return first;
    }

    void Step() { device->Step(); }
    void RunFor(float seconds) {
        const int frames = static_cast<int>(seconds / FRAME + 0.5f);
        for (int i = 0; i < frames; ++i) Step();
    }
    // Frames until the condition holds (at most `limit` seconds); the seconds it took, or -1.
    template <typename Condition>
    float RunUntil(Condition condition, float limit = 10.0f) {
        for (int i = 0; i < static_cast<int>(limit / FRAME); ++i) {
            if (condition()) return static_cast<float>(i) * FRAME;
            Step();
        }
        return condition() ? limit : -1.0f;
    }

    // Holding a named control: its button from the next frame on.
    void Hold(const char* name) { rig->PressButton(name); }
    void Let(const char* name) { rig->ReleaseButton(name); }

    // How far a drawn weapon, slowed to a speed of 0.5, moves in two frames retracted for a throw.
    template <typename W>
    float RetractedMove(W& w) {
        w.speed = 0.5f;
        w.retract = true;
        const Vector3 start = w.GetTransform().localPosition.Value();
        Step();
        Step();
        w.retract = false;
        return glm::length(w.GetTransform().localPosition.Value() - start);
    }

    static int Count(const std::vector<std::string>& played, const std::string& name) {
        int n = 0;
        for (const std::string& p : played) n += p == name ? 1 : 0;
        return n;
    }
    int Copies(const char* templateName) const {
        int n = 0;
        for (const auto& o : device->GetWorld().Objects()) n += o && o->GetName() == templateName ? 1 : 0;
        return n;
    }

    std::unique_ptr<Device> device;
    std::unique_ptr<DeviceScope> scope;
    InputRig* rig = nullptr;
    Camera* mainCamera = nullptr;
    Camera* weaponCamera = nullptr;
    playercontroller* controller = nullptr;
    weaponselector* selector = nullptr;
    camerarotate* recoil = nullptr;
    genericShooter* second = nullptr;
    PackWeaponLinks links;
};
