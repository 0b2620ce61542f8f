// The road from the online lobby into the match: a room made on the create screen and joined from the room
// list takes every player to the room's map, where each is spawned with a team.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "chat/chat_window.h"
#include "match/create_game_room.h"
#include "match/hx_mp_connection.h"
#include "match/hx_mp_local_player.h"
#include "match/room_listing.h"
#include "match/room_listings_menu.h"
#include "platform/chat/chat_client.h"
#include "platform/chat/chat_service.h"
#include "platform/device/simulation.h"
#include "platform/engine/world.h"
#include "platform/room/room_client.h"
#include "platform/room/room_service.h"
#include "platform/store/secure_prefs.h"
#include "platform/ui/widgets.h"
#include "shell/constante_moje.h"
#include "shell/game_store.h"
#include "shell/scene_names.h"
#include "tests/scenes/scene_fixture.h"
#include "tests/scenes/simulation_steps.h"

namespace {

// The index is the device number, and the length of the list decides how many devices the fixture
// makes.
constexpr const char* NICKS[] = {"Ana", "Ben", "Cai"};
constexpr const char* ROOM = "arena";

class LobbyToMatchTest : public ::testing::Test, protected SimulationSteps {
protected:
    LobbyToMatchTest() {
        rooms->AttachTo(simulation.onAfterFrame);
        ChatServiceSettings chatSettings;
        chatSettings.applicationIds = {Parlay::ChatWindow::APP_ID};
        chat = std::make_shared<ChatService>(chatSettings);
        chat->AttachTo(simulation.onAfterFrame);
        for (int i = 0; i < static_cast<int>(std::size(NICKS)); ++i) {
            Device& device = AddOnlineDevice(NICKS[i], static_cast<uint32_t>(i + 1), rooms, chat);
            DeviceScope scope(device);
            World::Current().Scenes().LoadScene(SceneNames::MULTIPLAYER_MODE_MENU);
        }
    }

    // False as well while the device has no room client, so it can be polled from the first frame.
    static bool InLobby() {
        const RoomClient* client = RoomClient::Current();
        return client != nullptr && client->InLobby();
    }
    // The create screen as its player fills it: the name, a size of 4 and the map at `mapIndex`.
    static bool CreateRoom(int mapIndex) {
        // False when the create screen is not in the current scene or when the click does not
        // reach the button.
        CreateGameRoom* screen = World::Current().FindObjectOfType<CreateGameRoom>();
        if (screen == nullptr) return false;
        screen->roomInput->Type(ROOM);
        // An index into the list of sizes, not the size itself.
        screen->maxNumberOfPlayers->Choose(1);
        screen->chooseMap->Choose(mapIndex);
        return screen->createRoomButton->Click();
    }
    // Null while the menu is missing or has no row for the room yet. The row is looked up again at
    // each use, since the list may change as frames run.
    static RoomListing* Row() {
        RoomListingsMenu* menu = World::Current().FindObjectOfType<RoomListingsMenu>();
        if (menu == nullptr) return nullptr;
        for (const Ref<RoomListing>& row : menu->Listings()) {
            if (row && row->roomName == ROOM) return row.Get();
        }
        return nullptr;
    }

    std::shared_ptr<RoomService> rooms = std::make_shared<RoomService>();
    std::shared_ptr<ChatService> chat;
};

// Device 0 creates the room with map index 1, the second map, and waits for its level; devices 1
// and 2 then find the row in their own lists and join one after the other. None of the joiners is
// told the map by the test.
TEST_F(LobbyToMatchTest, ARoomCreatedOnTheSecondMapTakesEveryPlayerThereOnTwoTeams) {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(RunUntil(i, InLobby)) << NICKS[i] << " reaches the lobby";
    ASSERT_TRUE(On(0, [] { return CreateRoom(1); }));
    ASSERT_TRUE(RunUntil(0, [] { return ActiveScene() == "MPMap2"; })) << "the creator loads its map";
    for (int i : {1, 2}) {
        ASSERT_TRUE(RunUntil(i, [] { return Row() != nullptr; })) << NICKS[i] << " lists the room";
        // Row() is not checked for null again: no frame has run since the wait above found it.
        ASSERT_TRUE(On(i, [] { return Row()->joinButton->Click(); }));
        EXPECT_TRUE(RunUntil(i, [] { return ActiveScene() == "MPMap2"; })) << NICKS[i] << " loads the map";
    }
    // Leaves 2 s to spare for the last to join, whose wait started latest.
    RunSeconds(7.0);  // each player is made 5 s after its spawn info

    std::set<int> teams;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(NICKS[i]);
        On(i, [&] {
            EXPECT_EQ(ActiveScene(), "MPMap2");
            // The joined room's loading view left with the lobby scene: nothing of it stays over the level.
            EXPECT_FALSE(GameObject::Find("BlackLoadingView"));
            // The level replaced the lobby scene, so the connection's object must have been kept
            // across the load.
            ASSERT_NE(hx_MPConnection::Instance.Get(), nullptr) << "the connection survives the level load";
            EXPECT_FALSE(hx_MPConnection::Instance->blackLoadingCamera);
            hx_MPLocalPlayer* own = hx_MPLocalPlayer::Instance();
            ASSERT_NE(own, nullptr) << "spawned";
            EXPECT_TRUE(own->TeamNumber == 1 || own->TeamNumber == 2) << own->TeamNumber;
            teams.insert(own->TeamNumber);
            EXPECT_EQ(hx_MPNetworkPlayer::Players().size(), 3u) << "every player is here";
        });
    }
    // Three players on two teams split two to one, so both numbers must turn up whichever team
    // gets the second player. One number alone would mean that everybody was put together.
    EXPECT_EQ(teams, (std::set<int>{1, 2})) << "the master fills the smaller team";
}

}  // namespace
