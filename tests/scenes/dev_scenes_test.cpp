// The multiplayer kit's development scenes: the map menu loads the start menu, whose PLAY says there is no
// connection in the scene, whose lone test player stands at the scene's spawn point, whose demo chat shows
// debug lines, and whose "Pause" brings the map menu back.

#include <gtest/gtest.h>

#include <string>

#include "match/hx_crash_popup.h"
#include "match/hx_mp_debug.h"
#include "match/hx_mp_demo_chat.h"
#include "match/hx_mp_demo_main_menu.h"
#include "match/main_menu_bxn.h"
#include "platform/engine/gui_pass.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_fp_player_event_handler.h"
#include "platform/fps/hx_gameplay.h"
#include "platform/fps/hx_spawn_point.h"
#include "platform/room/room_client.h"
#include "platform/room/room_service.h"
#include "platform/touch/input_rig.h"
#include "shell/scene_names.h"
#include "tests/scenes/scene_fixture.h"

namespace {

class DevScenesTest : public ::testing::Test {
protected:
    DevScenesTest() : device(GameDeviceSettings("dev")), scope(device) {
        RoomClient::AttachTo(device, rooms);
    }
    GuiPass& Pass() { return *GuiPass::Current("test"); }
    std::string Scene() { return device.GetWorld().Scenes().ActiveScene().name; }

    std::shared_ptr<RoomService> rooms = std::make_shared<RoomService>();
    Device device;
    DeviceScope scope;
};

TEST_F(DevScenesTest, TheMapMenuTheStartMenuAndBack) {
    SceneManager::LoadScene(SceneNames::KIT_DEMO_MENUS[0]);
    device.RunFrames(2);
    ASSERT_NE(Pass().Find(MainMenuBXN::MAP_1, GuiControlKind::Button), nullptr);
    Pass().Press(MainMenuBXN::MAP_1);
    device.RunFrames(2);
    ASSERT_EQ(Scene(), MainMenuBXN::MAP_1_SCENE);

    // The test player stands at the spawn point, facing as it does, on a master of its own.
    const auto* player = device.GetWorld().FindObjectOfType<hx_FPPlayerEventHandler>();
    ASSERT_NE(player, nullptr);
    const auto* point = device.GetWorld().FindObjectOfType<hx_SpawnPoint>();
    EXPECT_EQ(player->GetTransform().Position(), point->GetTransform().Position());
    EXPECT_TRUE(hx_Gameplay::IsMultiplayer());
    EXPECT_TRUE(hx_Gameplay::IsMaster());

    // No connection in this scene: PLAY says so, then reads PLAY again a second later.
    const hx_MPDemoMainMenu* menu = device.GetWorld().FindObjectOfType<hx_MPDemoMainMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->RequireSetName);
    Pass().Press(hx_MPDemoMainMenu::START_TEXT);
    device.RunFrames(2);
    EXPECT_EQ(menu->m_StartButtonText, hx_MPDemoMainMenu::NO_MP_SCRIPTS_TEXT);
    device.RunFrames(70);
    EXPECT_EQ(menu->m_StartButtonText, hx_MPDemoMainMenu::START_TEXT);

    hx_MPDebug::Log("debug line");
    const hx_MPDemoChat* chat = hx_MPDemoChat::Chat();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->m_Messages, std::vector<std::string>{"debug line"}) << "no room: no sender";

    device.GetWorld().FindObjectOfType<InputRig>()->TapButton(MainMenuActivator::PAUSE_BUTTON);
    device.RunFrames(3);
    EXPECT_EQ(Scene(), MainMenuBXN::MAP_2_SCENE);
    EXPECT_EQ(device.Log().ErrorCount(), 0);
}

TEST(HxMPDemoMainMenu, TheNameFieldKeepsSixteenCharactersWithoutBreaksDotsCommasOrBars) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    for (const Case& c : {Case{"Ana", "Ana"}, Case{"a.b,c|d\ne", "abcde"},
                          Case{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOP"}}) {
        EXPECT_EQ(hx_MPDemoMainMenu::CleanName(c.typed), c.kept) << c.typed;
    }
}

}  // namespace
