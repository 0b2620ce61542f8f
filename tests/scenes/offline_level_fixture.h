#pragma once
// A device that goes from the menu into a single-player level through the game's own scene flow: the main
// menu's single-player button, then the map's row of the map chooser (or the range chooser's button).

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/game_object.h"
#include "platform/fps/hx_fp_controller.h"
#include "platform/fps/hx_player_event_handler.h"
#include "platform/store/secure_prefs.h"
#include "platform/touch/input_rig.h"
#include "platform/ui/widgets.h"
#include "scenes/offline_level.h"
#include "shell/constante_moje.h"
#include "shell/game_store.h"
#include "shell/map_chooser.h"
#include "shell/scene_names.h"
#include "tests/scenes/scene_fixture.h"

class OfflineLevelTest : public ::testing::Test {
protected:
    OfflineLevelTest() : device(GameDeviceSettings("offline")), scope(device) {
        GameStore::Init();
        SecurePrefs::SetInt(ConstanteMoje::USER_ACCEPTED_TERMS, 1);
        SecurePrefs::Save();
        device.Boot();
    }

    // Clicks the active button of that object name; false when there is none.
    static bool Press(const std::string& name) {
        Ref<GameObject> object = GameObject::Find(name);
        Button* button = object ? object->GetComponent<Button>() : nullptr;
        return button != nullptr && button->Click();
    }

    // From the start to the single-player map chooser.
    void ToMapChooser() {
        ASSERT_TRUE(RunUntilScene(device, SceneNames::MENU));
        device.RunFor(0.5);
        ASSERT_TRUE(Press("SinglePlayerButton"));
        ASSERT_TRUE(RunUntilScene(device, SceneNames::SINGLE_MODE_MENU));
        device.RunFor(0.2);
    }

    // From the start into map `k` (0 to 4) by its row of the chooser, then one second of play.
    void EnterMap(int k) {
        ASSERT_NO_FATAL_FAILURE(ToMapChooser());
        auto* list = World::Current().FindObjectOfType<MapScrollList>();
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->Rows().size(), static_cast<size_t>(k));
        ASSERT_TRUE(list->Rows()[static_cast<size_t>(k)]->buttonComponent->Click());
        ASSERT_TRUE(RunUntilScene(device, SceneNames::OFFLINE_MAPS[k], 20.0));
        device.RunFor(1.0);
    }

    Ref<GameObject> Player() { return GameObject::Find(offline_level::PLAYER); }
    InputRig& Rig() { return *GameObject::Find(offline_level::TOUCH_RIG)->GetComponent<InputRig>(); }

    // Puts the player's feet at `at`, looking level along `yaw` degrees (0: along +z).
    void Place(const Vector3& at, float yaw) {
        Ref<GameObject> player = Player();
        ASSERT_TRUE(player);
        player->GetComponent<hx_FPController>()->SetPosition(at);
        player->GetComponent<hx_PlayerEventHandler>()->Rotation.Set(Vector2(0.0f, yaw));
        device.RunFrames(2);
    }
    // Holds the rig button for `seconds`, then lets it go.
    void Hold(const char* button, double seconds) {
        Rig().PressButton(button);
        device.RunFor(seconds);
        Rig().ReleaseButton(button);
        device.RunFrames(2);
    }

    Device device;
    DeviceScope scope;
};
