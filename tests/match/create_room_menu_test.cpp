/*
 * Sets up three devices in a lobby, gives each a create-room menu wired to a recorder, and drives
 * the menus as a player would. A device types a name and clicks. It then runs until it is in some
 * room, and the room's name tells whether the join worked or the fallback made a new one. The
 * recorders keep the canvas calls in order, and the device logs show which path was taken. Two
 * further tests click the online menu buttons and the play button on device 0 alone.
 */
#include "match/create_room_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "match/online_menu_buttons.h"
#include "match/play_button.h"
#include "match/room_canvas_switch.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/widgets.h"
#include "tests/match/match_fixture.h"

namespace {

// Records what the menus ask of the canvases' holder.
class CanvasRecorder : public RoomCanvasSwitch {
public:
    // Calls in the order they came, so a test compares the whole sequence and an extra, missing or
    // swapped call fails it.
    std::vector<std::string> asked;
    void ShowCurrentRoom() override { asked.push_back("ShowCurrentRoom"); }
    void ShowLobby() override { asked.push_back("ShowLobby"); }
    void HideLobby() override { asked.push_back("HideLobby"); }
};

class CreateRoomMenuTest : public MatchTest {
protected:
    // Each device enters the lobby before its menu is built. Index i then names the same device in
    // menus, recorders and Client(i).
    CreateRoomMenuTest() : MatchTest(3) {
        for (int i = 0; i < 3; ++i) {
            ToLobby(i);
            On(i, [&] {
                auto object = GameObject::Create("CreateRoomMenu");
                auto* canvases = object->AddComponent<CanvasRecorder>();
                auto* menu = object->AddComponent<CreateRoomMenu>();
                menu->_roomName = object->AddComponent<InputField>();
                menu->FirstInitialize(canvases);
                menus.emplace_back(menu);
                recorders.emplace_back(canvases);
            });
        }
    }
    // Returns once device i is in a room, whether the named one or one made after a failed join,
    // so callers must check RoomOf(i). The device must start outside a room, or the wait is
    // already met and proves nothing.
    void JoinOrCreate(int i, const std::string& name) {
        On(i, [&] {
            menus[static_cast<size_t>(i)]->_roomName->SetText(name);
            menus[static_cast<size_t>(i)]->OnClick_CreateRoom();
        });
        RunUntil([&] { return Client(i).InRoom(); });
    }
    std::string RoomOf(int i) { return Client(i).CurrentRoom()->name; }

    std::vector<Ref<CreateRoomMenu>> menus;
    std::vector<Ref<CanvasRecorder>> recorders;
};

TEST_F(CreateRoomMenuTest, ANameTakenJoinsItsRoomAndAFailedJoinCreatesARoomOfARandomName) {
    JoinOrCreate(0, "friends");
    EXPECT_TRUE(At(0).Log().Contains("Created room successfully"));
    EXPECT_EQ(recorders[0]->asked,
              (std::vector<std::string>{"ShowCurrentRoom", "HideLobby", "ShowCurrentRoom"}));
    EXPECT_EQ(Client(0).CurrentRoom()->maxPlayers, CreateRoomMenu::MAX_PLAYERS);
    JoinOrCreate(1, "friends");
    EXPECT_EQ(RoomOf(1), "friends");
    EXPECT_EQ(Client(0).PlayerCount(), 2);
    // A room that started its match is closed: the join fails and a room of a random name is made instead.
    On(0, [&] { Client(0).SetRoomOpen(false); });
    // The closing has to spread before device 2 tries the name, otherwise its join could still
    // succeed.
    Run(3);
    JoinOrCreate(2, "friends");
    EXPECT_TRUE(At(2).Log().Contains("Join random room failed:"));
    const std::string made = RoomOf(2);
    // Stops the test here on a wrong name, because substr and stoi below would throw on one that
    // is too short or has no digits.
    ASSERT_TRUE(made.starts_with("Room")) << made;
    // Skips the four letters of "Room": "Room57" gives 57, which must lie in 1 to 999.
    const int number = std::stoi(made.substr(4));
    EXPECT_GE(number, 1);
    EXPECT_LE(number, 999);
    EXPECT_TRUE(At(2).Log().Contains("Random room name je " + made));
}

TEST_F(CreateRoomMenuTest, ARoomWithAPasswordIsNotJoinedByItsName) {
    RoomOptions locked;
    locked.joinSecret = "abc1";
    Create(0, "private", locked);
    JoinOrCreate(1, "private");
    EXPECT_NE(RoomOf(1), "private") << "the name alone does not pass the password";
    EXPECT_TRUE(RoomOf(1).starts_with("Room"));
    // The failed attempt must not have added device 1 to the locked room, so its creator is still
    // alone.
    EXPECT_EQ(Client(0).PlayerCount(), 1);
}

TEST_F(CreateRoomMenuTest, TheOnlineMenuButtonsRaiseTheirEventsAndDoTheirOwnSteps) {
    On(0, [&] {
        int raised = 0;
        // The handlers capture raised by reference. The subscriptions are declared after it, so
        // they are destroyed before it.
        Subscription heard[3] = {PlayWithOnlinePlayers::PlayOnlineButtonPressed.Register([&] { ++raised; }),
                                 CreateRoomWithFriends::CreateRoomButtonPressed.Register([&] { ++raised; }),
                                 JoinRoomWithFriends::JoinRoomButtonPressed.Register([&] { ++raised; })};
        auto play = GameObject::Create("Play");
        Button* playButton = play->AddComponent<Button>();
        play->AddComponent<PlayWithOnlinePlayers>();
        auto create = GameObject::Create("Create");
        Button* createButton = create->AddComponent<Button>();
        auto* creating = create->AddComponent<CreateRoomWithFriends>();
        auto join = GameObject::Create("Join");
        Button* joinButton = join->AddComponent<Button>();
        auto* joining = join->AddComponent<JoinRoomWithFriends>();
        auto privacy = GameObject::Create("Private");
        Toggle* toggle = privacy->AddComponent<Toggle>();
        auto* privateButton = privacy->AddComponent<TogglePrivateButton>();
        auto password = GameObject::Create("Password");
        // Starts hidden, so the first toggle click has to show it and the second has to hide it
        // again.
        password->SetActive(false);
        privateButton->EnterRoomPasswordGO = password;
        At(0).Step();  // they start and take their controls
        ASSERT_TRUE(playButton->Click());
        EXPECT_FALSE(GameManager::Instance->MusicSource()->IsEnabled()) << "the menu music is off";
        createButton->Click();
        joinButton->Click();
        EXPECT_TRUE(creating->isPressed);
        EXPECT_TRUE(joining->isPressed);
        // One event for each of the three buttons clicked once; a button raising twice would give
        // 4.
        EXPECT_EQ(raised, 3);
        toggle->Click();
        EXPECT_TRUE(password->ActiveSelf());
        toggle->Click();
        EXPECT_FALSE(password->ActiveSelf());
    });
}

TEST_F(CreateRoomMenuTest, ThePlayButtonShowsTheConnectingCanvasOrBothWithoutTouchingOthers) {
    On(0, [&] {
        auto connecting = GameObject::Create("Connecting");
        auto* connectingGroup = connecting->AddComponent<CanvasGroup>();
        auto createJoin = GameObject::Create("CreateJoin");
        auto* createJoinGroup = createJoin->AddComponent<CanvasGroup>();
        // Both groups start hidden, so an alpha of 1 further down can only come from the press
        // being tested.
        for (auto* group : {connectingGroup, createJoinGroup}) PlayButton::Hide(*group);
        connecting->SetActive(false);
        createJoin->SetActive(false);
        auto* play = GameObject::Create("PlayButton")->AddComponent<PlayButton>();
        play->connectingCanvas = connecting;
        play->createJoinCanvas = createJoin;
        // Activates both objects but reveals only the connecting group: the create-join canvas is
        // active with alpha 0 until its own press.
        play->OnPlayPressed();
        EXPECT_TRUE(connecting->ActiveSelf());
        EXPECT_TRUE(createJoin->ActiveSelf());
        EXPECT_EQ(connectingGroup->alpha, 1.0f);
        EXPECT_EQ(createJoinGroup->alpha, 0.0f);
        play->OnCreateJoinPressed();
        EXPECT_EQ(createJoinGroup->alpha, 1.0f);
        EXPECT_TRUE(createJoinGroup->interactable);
    });
}

}  // namespace
