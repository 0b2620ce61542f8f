// The waiting-room road into the match: five players join one room by its name, pick teams, wait out the
// countdown while the master fills the teams with bots, and then load the match level together, once,
// where each is spawned once.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chat/chat_window.h"
#include "match/create_room_menu.h"
#include "match/hx_mp_local_player.h"
#include "match/hx_mp_network_player.h"
#include "match/player_listing.h"
#include "match/player_listings_menu.h"
#include "platform/chat/chat_client.h"
#include "platform/chat/chat_service.h"
#include "platform/device/simulation.h"
#include "platform/engine/world.h"
#include "platform/room/room_client.h"
#include "platform/room/room_service.h"
#include "platform/store/secure_prefs.h"
#include "platform/ui/widgets.h"
#include "scenes/lobby_scenes.h"
#include "shell/constante_moje.h"
#include "shell/game_store.h"
#include "shell/scene_names.h"
#include "tests/scenes/scene_fixture.h"
#include "tests/scenes/simulation_steps.h"

namespace {

// Runs five simulated devices through the waiting room and into one match, with all of them
// sharing a room service and a chat service. The fixture attaches both services to the
// simulation's after-frame event, then creates the devices and loads the waiting room on each. The
// static helpers read or press the user interface of whichever device is current, so they are
// called through On or RunUntil, which set it. The players join in index order, and device 0 is
// the one watched for the bots. The nickname order is also the order of the expected team lists.
constexpr const char* NICKS[] = {"Ana", "Ben", "Cai", "Dan", "Eva"};
// The team sizes in the test rest on this being five: four fill team A, one is left for B, and
// three bots complete B.
constexpr int PLAYERS = static_cast<int>(std::size(NICKS));

class WaitingRoomRoadTest : public ::testing::TestWithParam<int>, protected SimulationSteps {
protected:
    WaitingRoomRoadTest() {
        RoomServiceSettings roomSettings;
        roomSettings.latencyFrames = GetParam();
        rooms = std::make_shared<RoomService>(roomSettings);
        // Attached before any device is added, so the services are already running when the first
        // client connects.
        rooms->AttachTo(simulation.onAfterFrame);
        ChatServiceSettings chatSettings;
        chatSettings.applicationIds = {Parlay::ChatWindow::APP_ID};
        chat = std::make_shared<ChatService>(chatSettings);
        chat->AttachTo(simulation.onAfterFrame);
        for (int i = 0; i < PLAYERS; ++i) {
            Device& device = AddOnlineDevice(NICKS[i], static_cast<uint32_t>(i + 1), rooms, chat);
            DeviceScope scope(device);
            // The counter is added before the subscription below that indexes it; `i` is captured
            // by value because the callback outlives the loop.
            loads.push_back(0);
            watches.push_back(
                device.GetWorld().Scenes().sceneLoaded.Add([this, i](const Scene& scene, LoadSceneMode) {
                    if (scene.name == SceneNames::DEFAULT_ONLINE_MAP) ++loads[static_cast<size_t>(i)];
                }));
            World::Current().Scenes().LoadScene(WAITING_ROOM_SCENE);
        }
    }

    // Waits poll this from the first frame on, so a device without a client yet counts as not in
    // the lobby instead of being dereferenced.
    static bool InLobby() {
        const RoomClient* client = RoomClient::Current();
        return client != nullptr && client->InLobby();
    }
    static bool InRoom() {
        const RoomClient* client = RoomClient::Current();
        return client != nullptr && client->InRoom();
    }
    // The first caller creates the room and later callers with the same name join it. False means
    // that the menu or button was missing or the click was refused.
    static bool JoinOrCreate(const std::string& room) {
        CreateRoomMenu* menu = World::Current().FindObjectOfType<CreateRoomMenu>();
        if (menu == nullptr) return false;
        menu->_roomName->Type(room);
        Ref<GameObject> button = GameObject::Find("JoinOrCreateButton");
        return button && button->GetComponent<Button>()->Click();
    }
    static bool PressTeam(const char* button) {
        Ref<GameObject> object = GameObject::Find(button);
        return object && object->GetComponent<Button>()->Click();
    }
    // Labels in the order shown on the current device. The list is empty when the menu is gone,
    // for example once the match level has replaced the waiting room.
    static std::vector<std::string> Rows(int team) {
        std::vector<std::string> rows;
        const PlayerListingsMenu* menu = World::Current().FindObjectOfType<PlayerListingsMenu>();
        if (menu == nullptr) return rows;
        for (const Ref<PlayerListing>& row :
             team == PlayerListingsMenu::TEAM_A ? menu->ListingsA() : menu->ListingsB())
            rows.push_back(row->Label());
        return rows;
    }

    std::shared_ptr<RoomService> rooms;
    std::shared_ptr<ChatService> chat;
    std::vector<int> loads;
    // Subscriptions are destroyed before the counters they write to, and before the simulation,
    // which lives in the base class and so outlasts the members here.
    std::vector<Subscription> watches;
};

TEST_P(WaitingRoomRoadTest, FivePlayersPickTeamsWaitForTheBotsAndLoadTheMatchOnceEach) {
    for (int i = 0; i < PLAYERS; ++i) ASSERT_TRUE(RunUntil(i, InLobby)) << NICKS[i] << " reaches the lobby";
    for (int i = 0; i < PLAYERS; ++i) {
        ASSERT_TRUE(On(i, [] { return JoinOrCreate("friends"); }));
        // Each player is in the room before the next one presses the button, so two devices never
        // race to create it.
        ASSERT_TRUE(RunUntil(i, InRoom)) << NICKS[i] << " is in the room";
    }
    for (int i = 0; i < PLAYERS; ++i) {
        EXPECT_EQ(On(i, [] { return RoomClient::Current()->CurrentRoom()->name; }), "friends") << NICKS[i];
        Ref<GameObject> loading = On(i, [] { return GameObject::Find("BlackLoadingView"); });
        EXPECT_TRUE(!loading || !loading->ActiveSelf()) << "the waiting room shows, not the loading view";
    }
    // Three pick A, two pick B; Eva's pick of A after A is full does nothing.
    for (int i : {0, 1, 2}) ASSERT_TRUE(On(i, [] { return PressTeam("SelectATeamButton"); }));
    // 30 frames between picks, well above the tested latency of 2, so each pick has reached the
    // others before the next is made and the row order is fixed.
    RunSeconds(0.5);
    for (int i : {3, 4}) ASSERT_TRUE(On(i, [] { return PressTeam("SelectBTeamButton"); }));
    RunSeconds(0.5);
    On(3, [] { PressTeam("SelectATeamButton"); });  // Dan moves to A, the last place
    RunSeconds(0.5);
    // Team A already has Ana, Ben, Cai and Dan. The click's result is ignored, since what counts
    // is that Eva still stands in B on all devices.
    On(4, [] { PressTeam("SelectATeamButton"); });
    RunSeconds(0.5);
    for (int i = 0; i < PLAYERS; ++i) {
        SCOPED_TRACE(NICKS[i]);
        On(i, [&] {
            EXPECT_EQ(Rows(PlayerListingsMenu::TEAM_A),
                      (std::vector<std::string>{"Ana", "Ben", "Cai", "Dan"}));
            EXPECT_EQ(Rows(PlayerListingsMenu::TEAM_B), std::vector<std::string>{"Eva"});
        });
    }
    // The countdown runs out; the master adds three bots to B and starts the match.
    ASSERT_TRUE(RunUntil(
        0, [] { return Rows(PlayerListingsMenu::TEAM_B).size() == 4; }, 25.0));
    // No frame runs between the master's list reaching four rows and this check: Eva and three
    // bots there, but Eva alone on another player's screen.
    EXPECT_EQ(On(1, [] { return Rows(PlayerListingsMenu::TEAM_B); }), std::vector<std::string>{"Eva"});
    for (int i = 0; i < PLAYERS; ++i) {
        EXPECT_TRUE(RunUntil(
            i, [] { return ActiveScene() == SceneNames::DEFAULT_ONLINE_MAP; }, 5.0))
            << NICKS[i] << " loads the match level";
    }
    RunSeconds(8.0);  // each player is made 5 s after its spawn info
    for (int i = 0; i < PLAYERS; ++i) {
        SCOPED_TRACE(NICKS[i]);
        EXPECT_EQ(loads[static_cast<size_t>(i)], 1) << "the level loads once";
        On(i, [&] {
            EXPECT_EQ(ActiveScene(), SceneNames::DEFAULT_ONLINE_MAP);
            EXPECT_EQ(World::Current().FindObjectsOfType<hx_MPLocalPlayer>().size(), 1u) << "spawned once";
            // Bots are not part of this count: the match has eight participants, yet five network
            // players are expected on each device.
            EXPECT_EQ(hx_MPNetworkPlayer::Players().size(), static_cast<size_t>(PLAYERS))
                << "everyone is here";
            EXPECT_EQ(simulation.At(static_cast<size_t>(i)).Log().ErrorCount(), 0);
        });
    }
}

// The whole road is run once with immediate delivery and once with messages delayed by two frames,
// so the result may not depend on instant replies.
INSTANTIATE_TEST_SUITE_P(Latency, WaitingRoomRoadTest, ::testing::Values(0, 2));

}  // namespace
