#include "scenes/dev_scenes.h"

#include "match/hx_crash_popup.h"
#include "match/hx_mp_demo_chat.h"
#include "match/hx_mp_demo_main_menu.h"
#include "match/hx_mp_single_player_test.h"
#include "match/main_menu_bxn.h"
#include "platform/fps/hx_fp_player_event_handler.h"
#include "platform/fps/hx_spawn_point.h"
#include "platform/room/room_view.h"
#include "platform/touch/input_rig.h"
#include "scenes/ui_builder.h"

using namespace ui_builder;

namespace {
constexpr int DEMO_CHAT_VIEW_ID = 3;

// What both scenes hold: the crash pop-up and the touch rig whose "Pause" brings the map menu back.
void AddKitCommon() {
    MakeObject("CrashPopup")->AddComponent<hx_CrashPopup>();
    auto rig = MakeObject("TouchRig");
    rig->AddComponent<InputRig>();
    rig->AddComponent<MainMenuActivator>();
}
}  // namespace

void BuildKitMapMenu() {
    auto menu = MakeObject("MainMenuBXN");
    // Each visit builds the menu anew, so it is not kept across loads (it would stand twice).
    menu->AddComponent<MainMenuBXN>()->dontDestroyOnLoad = false;
    menu->AddComponent<hx_MPWindowRenamer>();
    AddKitCommon();
}

void BuildKitStartMenu() {
    MakeObject("DemoMainMenu")->AddComponent<hx_MPDemoMainMenu>()->dontDestroyOnLoad = false;
    auto chat = MakeObject("DemoChat");
    chat->AddComponent<RoomView>()->viewId = DEMO_CHAT_VIEW_ID;
    chat->AddComponent<hx_MPDemoChat>();
    // A lone test player, placed at the scene's spawn point.
    auto player = MakeObject("TestPlayer");
    player->AddComponent<hx_FPPlayerEventHandler>();
    player->SetActive(false);
    MakeObject("SpawnPoint")->AddComponent<hx_SpawnPoint>();
    auto* test = MakeObject("SinglePlayerTest")->AddComponent<hx_MPSinglePlayerTest>();
    test->m_SpawnMode = 0;
    test->m_LocalPlayer = player;
    AddKitCommon();
}
