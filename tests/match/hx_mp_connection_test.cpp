/*
 * Drives hx_MPConnection on up to three devices that share one service, from connecting to
 * leaving. The room screens reach the connection through static events, so the tests send those
 * events instead of calling it. A test usually makes a connection, waits for the lobby, acts, and
 * then runs frames until the service has answered. Preferences, the game manager and the
 * framework's flags belong to a device, so they are read inside On for that device. Values that
 * the connection should find in the store must be written before it is made.
 */
#include "match/hx_mp_connection.h"

#include <gtest/gtest.h>

#include "match/create_game_room.h"
#include "match/hx_dm_master.h"
#include "match/room_listing.h"
#include "platform/fps/hx_events.h"
#include "platform/fps/hx_gameplay.h"
#include "platform/store/secure_prefs.h"
#include "platform/ui/mini_map.h"
#include "shell/constante_moje.h"
#include "shell/game_store.h"
#include "tests/match/match_fixture.h"
#include "tests/match/match_players.h"

namespace {

// Keeps the errors of the refused joins of its device, in order.
class JoinRefusals : public Behaviour, public RoomCallbacks {
public:
    // Added to and not overwritten, so comparing with a list of one error also proves that the
    // join was answered only once.
    std::vector<RoomError> errors;
    void OnJoinRoomFailed(RoomError error, const std::string& /*message*/) override {
        errors.push_back(error);
    }
};

class ConnectionTest : public MatchTest {
protected:
    // Call it before MakeConnection: the connection takes the name while it is being made, so a
    // later write would not be seen by it. GameStore::Init comes first on each call, as the test
    // may not have set up the store yet.
    void Store(int i, const char* key, const std::string& value) {
        On(i, [&] {
            GameStore::Init();
            SecurePrefs::SetString(key, value);
            SecurePrefs::Save();
        });
    }
    // Not a query: it runs the simulation until the client has joined the lobby. The connection
    // gets there by itself, so no test asks for the lobby.
    void InLobby(int i) {
        RunUntil([&] { return Client(i).InLobby(); });
    }
    // The size is given twice, as the service's own limit and as the room property under
    // MAX_PLAYERS. Default options carry neither, which is the "no size chosen" case below.
    RoomOptions Sized(int size) {
        RoomOptions options;
        options.maxPlayers = size;
        options.customRoomProperties = {{ConstanteMoje::MAX_PLAYERS, Value(size)}};
        return options;
    }
};

}  // namespace

TEST_F(ConnectionTest, ConnectsWithTheStoredNameAndRegionAndJoinsTheLobby) {
    Store(0, ConstanteMoje::PLAYER_NAME, "Ana");
    Store(0, ConstanteMoje::FIXED_REGION, "asia");
    Connection c = MakeConnection(0);
    EXPECT_TRUE(c.loadingView->ActiveSelf()) << "the black view stays until the lobby is reached";
    // The multiplayer flag and the player name are set as soon as the connection is made, before
    // the service has answered anything.
    EXPECT_TRUE(On(0, [] { return hx_Gameplay::IsMultiplayer(); }));
    EXPECT_EQ(On(0, [] { return hx_Gameplay::PlayerName(); }), "Ana");
    InLobby(0);
    EXPECT_FALSE(c.loadingView->ActiveSelf());
    EXPECT_EQ(Client(0).NickName(), "Ana");
    EXPECT_EQ(Client(0).Settings().fixedRegion, "asia");
    EXPECT_EQ(Client(0).GameVersion(), "1.4.3");
    EXPECT_TRUE(Client(0).automaticallySyncScene);
    for (const char* line : {"Connecting to server.", "Selected region is ::::>>      asia",
                             "Connected to server.", "Joined lobby"}) {
        EXPECT_TRUE(At(0).Log().Contains(line)) << line;
    }
}

TEST_F(ConnectionTest, AStoredNameGoesOnlineCleanedAndABlankOneIsMadeUp) {
    Store(0, ConstanteMoje::PLAYER_NAME, "  <b>Ana</b> the very long-named  ");
    Store(1, ConstanteMoje::PLAYER_NAME, "   ");
    Connection first = MakeConnection(0);
    Connection second = MakeConnection(1);
    InLobby(0);
    InLobby(1);
    // Without the angle brackets and the outer spaces the stored name is "bAna/b the very
    // long-named". What goes online is its first 15 characters, which end just before a space.
    EXPECT_EQ(Client(0).NickName(), "bAna/b the very");
    // A name made only of spaces counts as no name, so it is replaced like a missing one.
    EXPECT_TRUE(Client(1).NickName().starts_with("Player")) << Client(1).NickName();
}

TEST_F(ConnectionTest, WithNothingStoredTheNameIsMadeUpEachTimeAndTheRegionIsEu) {
    Connection first = MakeConnection(0);
    Connection second = MakeConnection(1);
    InLobby(0);
    InLobby(1);
    for (int i = 0; i < 2; ++i) {
        const std::string name = Client(i).NickName();
        // Must stop the test on failure: substr(6) below cuts off "Player" and would throw on a
        // name shorter than that, and stoi needs the digits behind it.
        ASSERT_TRUE(name.starts_with("Player")) << name;
        const int number = std::stoi(name.substr(6));
        // Both ends are possible numbers, so the range is 1 to 9998 inclusive.
        EXPECT_GE(number, 1);
        EXPECT_LE(number, 9998);
        EXPECT_EQ(Client(i).Settings().fixedRegion, "eu");
        EXPECT_FALSE(On(i, [] { return SecurePrefs::HasKey(ConstanteMoje::PLAYER_NAME); })) << "never stored";
    }
    EXPECT_NE(Client(0).NickName(), Client(1).NickName()) << "devices with other seeds pick other numbers";
}

TEST_F(ConnectionTest, PingIsPublishedWhenItChangesAtMostOncePerInterval) {
    Connection c = MakeConnection(0);
    InLobby(0);
    On(0, [&] { Client(0).CreateRoom("alpha", {}); });
    RunUntil([&] { return Client(0).InRoom(); });
    service->SetConnectionLatency(Client(0).ConnectionId(), 3);
    // Answers -1 both when the property was never published and when it holds no int. No ping can
    // be -1, so the two states cannot be confused with a reading.
    auto published = [&] {
        const ValueMap& props = Client(0).LocalPlayer()->CustomProperties();
        auto it = props.find("Ping");
        return it == props.end() ? -1 : it->second.GetOr(-1);
    };
    // The first check ran on the first frame, while the ping still read 0 as the last published value did.
    EXPECT_EQ(published(), -1);
    simulation.RunFor(9.0);
    EXPECT_EQ(published(), -1) << "the measured ping waits for the next check";
    // Together with the 9 seconds above this makes 11, enough to pass the next check, which finds
    // 117 where 0 was published last.
    simulation.RunFor(2.0);
    EXPECT_EQ(published(), 117);
    // The ping drops soon after a check, so the new value has to wait: still 117 after 5 seconds,
    // and 17 once 11 have passed.
    service->SetConnectionLatency(Client(0).ConnectionId(), 0);
    simulation.RunFor(5.0);
    EXPECT_EQ(published(), 117) << "at most once per interval";
    simulation.RunFor(6.0);
    EXPECT_EQ(published(), 17);
}

TEST_F(ConnectionTest, TheMasterKeepsTheChosenSizeBelowTheLimit) {
    struct Case {
        const char* name;
        RoomOptions options;
        int expected;
    };
    const Case cases[] = {
        {"chosen 4", Sized(4), 4},
        {"no size chosen", RoomOptions{}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Connection made = MakeConnection(0);
        InLobby(0);
        On(0, [&] { Client(0).CreateRoom(c.name, c.options); });
        // Being in the room is not enough: the wait also covers the size, so the test does not
        // depend on whether the limit is settled before or after the room is entered.
        RunUntil([&] { return Client(0).InRoom() && Client(0).CurrentRoom()->maxPlayers == c.expected; });
        // The view was hidden in the lobby and is shown again while the room is set up.
        EXPECT_TRUE(made.loadingView->ActiveSelf());
        EXPECT_EQ(made.connection->blackLoadingText->text, "Setting game room ...");
        EXPECT_TRUE(On(0, [] { return hx_Gameplay::IsMaster(); }));
        // Both rows use device 0, so the first connection has to be gone and the service left
        // before the next one is made.
        On(0, [&] { made.connection->Disconnect(); });
        Run(2);
    }
}

TEST_F(ConnectionTest, APlayerWhoLeavesIsShownForThreeSecondsAndTheMasterFlagFollows) {
    Connection host = MakeConnection(0);
    Connection guest = MakeConnection(1);
    InLobby(0);
    InLobby(1);
    On(0, [&] { Client(0).CreateRoom("alpha", {}); });
    RunUntil([&] { return Client(0).InRoom(); });
    On(1, [&] { Client(1).JoinRoom("alpha"); });
    RunUntil([&] { return Client(1).InRoom(); });
    EXPECT_FALSE(On(1, [] { return hx_Gameplay::IsMaster(); }));
    // Taken before the host leaves, because the name was made up and can only be learned from its
    // client.
    const std::string hostName = Client(0).NickName();
    On(0, [&] { host.connection->Disconnect(); });
    RunUntil([&] { return guest.noticeWindow->ActiveSelf(); });
    EXPECT_EQ(guest.notice->text, hostName + " left the game");
    // The guest is the only player left, so the room's master role passes to it and the
    // framework's flag has to follow.
    EXPECT_TRUE(On(1, [] { return hx_Gameplay::IsMaster(); }));
    // The wait above stopped on the frame that showed the window, so 2.9 and then 3.1 seconds are
    // measured from there and enclose the three seconds.
    simulation.RunFor(2.9);
    EXPECT_TRUE(guest.noticeWindow->ActiveSelf());
    simulation.RunFor(0.2);
    EXPECT_FALSE(guest.noticeWindow->ActiveSelf());
    EXPECT_EQ(guest.notice->text, "");
}

TEST_F(ConnectionTest, ARegionChangeIsStoredAndReloadsTheOnlineMenu) {
    // The second argument is the scene for a disconnect. A region change does not load it: the
    // checks below expect MultiplayerModeMenu.
    Connection c = MakeConnection(0, "MenuScene");
    InLobby(0);
    On(0, [] { CreateGameRoom::OnChangedRegion.Send("jp"); });
    // No frame has run since the event, so storing the region, asking for the scene and leaving
    // the service all happen inside Send.
    EXPECT_EQ(On(0, [] { return SecurePrefs::GetString(ConstanteMoje::FIXED_REGION); }), "jp");
    EXPECT_TRUE(At(0).Log().Contains("Reloading scene MultiplayerModeMenu"));
    EXPECT_EQ(On(0, [] { return GameManager::Instance->nivo; }), "MultiplayerModeMenu");
    EXPECT_FALSE(Client(0).IsConnected());
    // The object itself goes only with a frame; after that its Ref tests false and the static
    // Instance is empty too.
    Run();
    EXPECT_FALSE(c.connection) << "the connection object is gone";
    EXPECT_FALSE(On(0, [] { return hx_Gameplay::IsMultiplayer(); }));
    EXPECT_FALSE(On(0, [] { return static_cast<bool>(hx_MPConnection::Instance); }));

    // Without a scene to load on disconnect nothing is loaded, and the object still goes.
    Connection bare = MakeConnection(1, "");
    InLobby(1);
    On(1, [] { CreateGameRoom::OnChangedRegion.Send("us"); });
    EXPECT_EQ(On(1, [] { return GameManager::Instance->nivo; }), "");
    Run();
    EXPECT_FALSE(bare.connection);
}

TEST_F(ConnectionTest, EachConnectionObjectListensToTheLobbyEventsOnlyWhileItLives) {
    // The events are static but counted per device, so the counts are read on the device that owns
    // the connection.
    const auto listeners = [this] {
        return On(0, [] {
            return std::vector<size_t>{RoomListing::OnJoinGameRoom.ListenerCount(),
                                       CreateGameRoom::OnCreateGameRoom.ListenerCount(),
                                       CreateGameRoom::OnChangedRegion.ListenerCount()};
        });
    };
    // The second visit is the one that finds leftovers: a listener kept from the first would make
    // a count 2 instead of 1, and one lobby event would then be handled twice.
    for (int lobbyVisit = 0; lobbyVisit < 2; ++lobbyVisit) {
        Connection c = MakeConnection(0, "MenuScene");
        EXPECT_EQ(listeners(), (std::vector<size_t>{1, 1, 1})) << "visit " << lobbyVisit;
        InLobby(0);
        On(0, [] { CreateGameRoom::OnChangedRegion.Send("jp"); });  // the object goes with the reload
        Run();
        // The counts below mean something only if the object is really gone, hence the ASSERT.
        ASSERT_FALSE(c.connection);
        EXPECT_EQ(listeners(), (std::vector<size_t>{0, 0, 0})) << "visit " << lobbyVisit;
    }
}

TEST_F(ConnectionTest, RoomScreenRequestsBecomeServiceCallsWithTheMusicOff) {
    Connection c = MakeConnection(0);
    InLobby(0);
    RoomOptions options = Sized(4);
    options.joinSecret = "abc1";
    On(0, [&] { CreateGameRoom::OnCreateGameRoom.Send("alpha", options, TypedLobby{}, "MPMap2"); });
    EXPECT_TRUE(At(0).Log().Contains("CreateRoom Called"));
    EXPECT_FALSE(On(0, [] { return GameManager::Instance->MusicSource()->IsEnabled(); }));
    // The room must exist before the others try to join it or to create one of the same name.
    RunUntil([&] { return Client(0).InRoom(); });

    Connection other = MakeConnection(1);
    InLobby(1);
    On(1, [] { RoomListing::OnJoinGameRoom.Send("alpha", "wrong1"); });
    // A join that must not succeed gives RunUntil nothing to wait for, so a fixed number of frames
    // leaves time for the answer.
    Run(4);
    EXPECT_FALSE(Client(1).InRoom());
    On(1, [] { RoomListing::OnJoinGameRoom.Send("alpha", "abc1"); });
    RunUntil([&] { return Client(1).InRoom(); });

    Connection third = MakeConnection(2);
    InLobby(2);
    // The name "alpha" is taken by the first device's room, so the service refuses the second
    // creation.
    On(2, [] { CreateGameRoom::OnCreateGameRoom.Send("alpha", RoomOptions{}, TypedLobby{}, "MPMap1"); });
    RunUntil([&] { return At(2).Log().Contains("Failed to create room "); });
}

TEST_F(ConnectionTest, DisconnectTellsTheFrameworkOnceTheServiceIsLeft) {
    Connection leaving = MakeConnection(0);
    Connection staying = MakeConnection(1);
    InLobby(0);
    InLobby(1);
    std::vector<std::string> heard[2];
    // Declared after heard and therefore destroyed before it, so the subscriptions end before the
    // lists their callbacks write to.
    Subscription listeners[2];
    for (int i = 0; i < 2; ++i) {
        listeners[i] = On(i, [&] {
            // The index is captured by value: the callback runs long after the loop variable is
            // gone.
            return hx_Events::DISCONNECTED.Register([&, i] {
                // Records the connection's state at the moment of the event, so an event raised
                // too early would leave "while connected" in the list.
                heard[i].push_back(Client(i).IsConnected() ? "while connected"
                                                           : "after the service was left");
            });
        });
    }
    On(0, [&] { leaving.connection->Disconnect(); });
    Run(2);
    // Exactly one entry: the event is raised once, and only after the service was left.
    EXPECT_EQ(heard[0], std::vector<std::string>{"after the service was left"});
    EXPECT_TRUE(heard[1].empty()) << "only the device that disconnected is told";
}

TEST_F(ConnectionTest, ARefusedPasswordLeavesTheMusicAsItWasAndEveryOtherJoinAnswerTurnsItOff) {
    const auto music = [this](int i) { return On(i, [] { return GameManager::Instance->MusicSource(); }); };
    const auto join = [this](int i, const char* room, const char* password) {
        On(i, [&] { RoomListing::OnJoinGameRoom.Send(room, password); });
    };
    std::vector<Ref<JoinRefusals>> refusals;
    for (int i = 0; i < 3; ++i) {
        refusals.emplace_back(
            On(i, [] { return GameObject::Create("Refusals")->AddComponent<JoinRefusals>(); }));
    }
    Connection host = MakeConnection(0);
    Connection guest = MakeConnection(1);
    Connection late = MakeConnection(2);
    for (int i = 0; i < 3; ++i) InLobby(i);
    // Room for two: the host and the guest fill it, so each later join of "alpha" by the third
    // device meets a full room.
    RoomOptions locked = Sized(2);
    locked.joinSecret = "abc1";
    On(0, [&] { CreateGameRoom::OnCreateGameRoom.Send("alpha", locked, TypedLobby{}, "MPMap1"); });
    RunUntil([&] { return Client(0).InRoom(); });

    ASSERT_TRUE(music(1)->IsPlaying());
    // IsPlaying alone would not notice a stop followed by a new start. The number of sounds
    // started would, as it would have grown by one.
    const size_t startsBefore = music(1)->Played().size();
    join(1, "alpha", "wrong1");
    EXPECT_TRUE(music(1)->IsPlaying()) << "the music waits for the service's answer";
    // Waits for the answer itself, so the checks below cannot pass merely because the refusal is
    // still on its way.
    RunUntil([&] { return !refusals[1]->errors.empty(); });
    Run(2);
    EXPECT_EQ(refusals[1]->errors, std::vector<RoomError>{RoomError::WRONG_SECRET});
    EXPECT_FALSE(Client(1).InRoom());
    EXPECT_TRUE(music(1)->IsPlaying()) << "a refused password leaves the player in the lobby with the music";
    EXPECT_EQ(music(1)->Played().size(), startsBefore) << "never stopped, so never started again";

    join(1, "alpha", "abc1");
    RunUntil([&] { return Client(1).InRoom(); });
    EXPECT_FALSE(music(1)->IsEnabled()) << "joined: the menu music is off";

    // Every other refusal leaves the music off, as a failed join did before the password was checked.
    struct Case {
        const char* name;
        const char* room;
        const char* password;
        RoomError error;
    };
    // The second row fixes the order of the service's checks: a full room answers FULL even to a
    // wrong password, so that refusal is not taken for WRONG_SECRET and the music goes off.
    for (const Case& c : {Case{"full room, right password", "alpha", "abc1", RoomError::FULL},
                          Case{"full room, wrong password", "alpha", "wrong1", RoomError::FULL},
                          Case{"no such room", "beta", "", RoomError::NOT_FOUND}}) {
        SCOPED_TRACE(c.name);
        // The row before turned the music off, so it is enabled again; otherwise the check at the
        // end would pass without the join doing anything.
        On(2, [&] { music(2)->SetEnabled(true); });
        // An error left from the row before would end the wait below at once.
        refusals[2]->errors.clear();
        join(2, c.room, c.password);
        RunUntil([&] { return !refusals[2]->errors.empty(); });
        Run(2);
        EXPECT_EQ(refusals[2]->errors, std::vector<RoomError>{c.error});
        EXPECT_FALSE(Client(2).InRoom());
        EXPECT_FALSE(music(2)->IsEnabled());
    }
}

TEST_F(ConnectionTest, AJoinThatCannotBeSentTurnsTheMusicOffAtOnce) {
    Connection c = MakeConnection(0);
    Run();  // the game manager starts its music; the client is still connecting and takes no join yet
    ASSERT_TRUE(On(0, [] { return GameManager::Instance->MusicSource()->IsPlaying(); }));
    // The log line and the music are checked without running a frame: no answer will come from the
    // service for a join it was never sent, so the music has to go off within the event.
    On(0, [] { RoomListing::OnJoinGameRoom.Send("alpha", "abc1"); });
    EXPECT_TRUE(At(0).Log().Contains("JoinRoom() failed"));
    EXPECT_FALSE(On(0, [] { return GameManager::Instance->MusicSource()->IsEnabled(); }));
    InLobby(0);
    // Reaching the lobby afterwards does not turn the music back on.
    EXPECT_FALSE(On(0, [] { return GameManager::Instance->MusicSource()->IsEnabled(); }));
}

TEST_F(ConnectionTest, DisconnectTakesTheMatchPlayersAndTheMinimapWithIt) {
    Connection leaving = MakeConnection(0);
    InLobby(0);
    // A Ref tests false once its object is destroyed, so these four show after the disconnect what
    // went and what stayed.
    struct Made {
        Ref<GameObject> player;
        Ref<GameObject> weapon;  // below the player: its root goes
        Ref<GameObject> miniMap;
        Ref<GameObject> bystander;
    };
    Made made = On(0, [] {
        Made m;
        m.player = GameObject::Create("Player1001");
        // The component makes this object a match player.
        m.player->AddComponent<FakePlayer>()->id = 1;
        m.weapon = GameObject::Create("Gun");
        m.weapon->GetTransform().SetParent(&m.player->GetTransform(), false);
        m.miniMap = GameObject::Create("MiniMap");
        m.miniMap->AddComponent<MiniMap>();
        // Carries no player or minimap component and must survive: the disconnect removes the
        // match's objects, not the whole scene.
        m.bystander = GameObject::Create("Scenery");
        return m;
    });
    On(0, [&] { leaving.connection->Disconnect(); });
    Run(2);
    EXPECT_FALSE(made.player);
    EXPECT_FALSE(made.weapon);
    EXPECT_FALSE(made.miniMap);
    EXPECT_TRUE(made.bystander);
}

TEST_F(ConnectionTest, TheCreateScreensMapBecomesTheMastersLevel) {
    Connection host = MakeConnection(0);
    InLobby(0);
    // The master is added to the connection's own object before the event is sent, since the map
    // name is handed to it during the event.
    Ref<hx_MPMaster> master =
        On(0, [&] { return Ref<hx_MPMaster>(host.connection->GetGameObject().AddComponent<hx_DMMaster>()); });
    On(0, [] { CreateGameRoom::OnCreateGameRoom.Send("alpha", RoomOptions{}, TypedLobby{}, "MPMap3"); });
    // Read with no frame in between: the level is already set when Send returns, before the
    // service has made the room.
    EXPECT_EQ(master->CurrentLevel, "MPMap3");
}
