// The match level's HUD and in-match menu as the level builds them: the buttons under the touch rig drive
// the menu, the scoreboard event and the weapon wheel.

#include "scenes/match_level_hud.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "combat/in_game_menu.h"
#include "combat/info_text.h"
#include "combat/wheel_weapon_controller.h"
#include "match/show_statistics_event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_system.h"
#include "platform/engine/world.h"
#include "platform/touch/input_rig.h"
#include "platform/touch/touch_button.h"
#include "scenes/match_level_collide.h"
#include "scenes/match_scenes.h"
#include "shell/scene_names.h"
#include "tests/scenes/scene_fixture.h"

namespace {

// Loads the online level on a single device with no room and switches the touch rig on by hand, so
// the HUD can be tested without a spawned player. The device stays current for the whole test,
// which lets the tests call World::Current() directly.
class MatchLevelHudTest : public ::testing::Test {
protected:
    MatchLevelHudTest() : device(GameDeviceSettings("hud")), scope(device) {
        SceneManager::LoadScene(SceneNames::DEFAULT_ONLINE_MAP);
        // The loaded level needs frames to come up before its objects can be looked for.
        device.RunFrames(2);
        // No room here, so no player is made: switch the rig on as the spawn wait would.
        match_scenes::FindLevelObject(match_scenes::TOUCH_RIG)->SetActive(true);
        device.RunFrames(1);
        // Looked up after the rig is switched on, because this search is made without asking for
        // inactive objects.
        rig = World::Current().FindObjectOfType<InputRig>();
    }

    // Takes the name of the game object, which must carry a TouchButton.
    static TouchButton& Button(const char* name) {
        Ref<GameObject> object = GameObject::Find(name);
        EXPECT_TRUE(object) << name;
        return *object->GetComponent<TouchButton>();
    }

    // Order matters: the scope is built from the device and must be destroyed before it.
    Device device;
    DeviceScope scope;
    InputRig* rig = nullptr;
};

}  // namespace

TEST_F(MatchLevelHudTest, TheLevelHasOneRigAndItsMenuOpensAndClosesFromTheRigsButtons) {
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(World::Current().FindObjectsOfType<InputRig>().size(), 1u);
    EXPECT_EQ(rig->GetGameObject().GetName(), match_scenes::TOUCH_RIG);
    // The argument includes inactive objects; the menu starts switched off, as checked below, and
    // would be missed without it.
    InGameMenu* menu = World::Current().FindObjectOfType<InGameMenu>(true);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->GetGameObject().ActiveSelf());
    EXPECT_FALSE(rig->GetSwitchState("ShowMenu"));
    EXPECT_NE(InfoText::Instance.Get(), nullptr);

    // The tap must move the rig's switch and the menu's object together, and the resume button
    // must bring both back. The frames after each tap let the press go through the rig to the
    // menu.
    Button("PauseButton").Tap();
    device.RunFrames(2);
    EXPECT_TRUE(menu->GetGameObject().ActiveSelf());
    EXPECT_TRUE(rig->GetSwitchState("ShowMenu"));
    Button("ResumeButton").Tap();
    device.RunFrames(2);
    EXPECT_FALSE(menu->GetGameObject().ActiveSelf());
    EXPECT_FALSE(rig->GetSwitchState("ShowMenu"));
}

TEST_F(MatchLevelHudTest, TheScoreboardButtonAndTheWheelAreWired) {
    ASSERT_NE(rig, nullptr);
    std::vector<bool> raised;
    Subscription heard =
        ShowStatisticsEvent::OnShowStatistics.Register([&](bool shown) { raised.push_back(shown); });
    Button("StatisticsButton").Tap();
    device.RunFrames(2);
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));

    Button("ShowWheelButton").Tap();
    device.RunFrames(2);
    EXPECT_TRUE(rig->GetSwitchState("ShowWheel"));
    std::set<std::string> driven;
    for (const WheelWeaponController* half : World::Current().FindObjectsOfType<WheelWeaponController>()) {
        for (const Ref<GameObject>& button : half->weaponButtons)
            driven.insert(button->GetComponent<TouchButton>()->rigButton);
    }
    EXPECT_EQ(driven.size(), 16u);
    EXPECT_EQ(driven.count("Weapon1Button"), 1u);
    EXPECT_EQ(driven.count("Weapon16Button"), 1u);
}
