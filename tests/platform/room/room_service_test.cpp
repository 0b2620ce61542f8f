/*
 * Runs a room service with clients 0 to 3 and checks what each side sees when rooms are listed,
 * joined, changed, left or sent bad data. A test brings clients into a lobby, lets one create a
 * room, issues requests through On, and then steps frames with Run or RunUntil, since answers
 * arrive only as frames pass. Results are read from client state, from a CallbackLog, or from the
 * service's own log. Actor numbers follow the order of joining and start at 1, so client 1,
 * joining second, is actor 2.
 */
#include "platform/room/room_service.h"

#include <gtest/gtest.h>

#include "tests/platform/room/room_fixture.h"

namespace {

// Three properties are set but only two are named for the lobby, so a listing can prove that
// "hidden" is filtered out. The size serves both as the player limit and as the MaxPlayers
// property.
RoomOptions LockedRoom(int size, const std::string& secret) {
    RoomOptions options;
    options.maxPlayers = size;
    options.customRoomProperties = {
        {"locked", Value("locked")}, {"MaxPlayers", Value(size)}, {"hidden", Value(1)}};
    options.customRoomPropertiesForLobby = {"locked", "MaxPlayers"};
    options.joinSecret = secret;
    return options;
}

class RoomServiceTest : public RoomTest {
protected:
    RoomServiceTest() : RoomTest(4) {}
    // Each call adds a new log that hears only what happens after it. Tests that compare the whole
    // list therefore create it after the setup joins, or clear it first.
    CallbackLog* Log(int i) {
        return On(i, [] { return GameObject::Create("log")->AddComponent<CallbackLog>(); });
    }
};

}  // namespace

TEST_F(RoomServiceTest, LobbyListsRoomsOfItsRegionWithLobbyPropertiesOnly) {
    ToLobby(0);
    ToLobby(1);
    ToLobby(2, "us");
    Create(0, "alpha", LockedRoom(4, "abc1"));
    Run(3);

    const auto& list = Client(1).CachedRoomList();
    // This has to stop the test on failure, because at() on the next line throws when the key is
    // absent.
    ASSERT_EQ(list.count("alpha"), 1u);
    const RoomInfo& entry = list.at("alpha");
    EXPECT_EQ(entry.playerCount, 1);
    EXPECT_EQ(entry.maxPlayers, 4);
    EXPECT_EQ(entry.customProperties.at("locked"), Value("locked"));
    EXPECT_EQ(entry.customProperties.count("hidden"), 0u) << "only the lobby keys are listed";
    EXPECT_TRUE(Client(2).CachedRoomList().empty()) << "another region's lobby does not see it";

    Join(1, "alpha", "abc1");
    Run(3);
    EXPECT_FALSE(Client(1).InLobby()) << "a player in a room is out of the lobby";
    On(1, [&] { Client(1).LeaveRoom(); });
    // Leaving takes some frames. The wait covers both conditions so that JoinLobby is asked for
    // only once the client is out of the room and ready again.
    RunUntil([&] { return Client(1).IsConnectedAndReady() && !Client(1).InRoom(); });
    On(1, [&] { Client(1).JoinLobby(); });
    RunUntil([&] { return Client(1).CachedRoomList().count("alpha") == 1; });
    // The count went to 2 with the join and is back to 1, so the fresh listing reflects the
    // departure.
    EXPECT_EQ(Client(1).CachedRoomList().at("alpha").playerCount, 1);
}

TEST_F(RoomServiceTest, RoomsOfAnotherGameVersionAreInvisibleAndUnjoinable) {
    // Set before ToLobby, and only on client 1, so the two clients enter their lobbies with
    // different versions.
    On(1, [&] { Client(1).SetGameVersion("2.0"); });
    ToLobby(0);
    ToLobby(1);
    Create(0, "alpha");
    Run(3);
    EXPECT_TRUE(Client(1).CachedRoomList().empty());
    CallbackLog* log = Log(1);
    On(1, [&] { Client(1).JoinRoom("alpha"); });
    RunUntil([&] { return !log->heard.empty(); });
    // The same answer as for a name that does not exist.
    EXPECT_TRUE(log->Heard("JoinRoomFailed:NotFound"));
}

TEST_F(RoomServiceTest, JoinsAreRefusedForEachReason) {
    ToLobby(0);
    ToLobby(1);
    ToLobby(2);
    ToLobby(3);
    // Size 2 with its creator inside leaves one free place. Client 1 takes it after the loop,
    // which makes the room full for client 2.
    Create(0, "locked", LockedRoom(2, "abc1"));
    Create(3, "closed");
    On(3, [&] { Client(3).SetRoomOpen(false); });
    Run(3);
    CallbackLog* log = Log(1);
    struct Case {
        const char* room;
        const char* secret;
        const char* heard;
    };
    // The secret is compared with case: "ABC1" does not open a room locked with "abc1", and
    // leaving it out is refused in the same way.
    const Case cases[] = {
        {"nowhere", "", "JoinRoomFailed:NotFound"},
        {"closed", "", "JoinRoomFailed:Closed"},
        {"locked", "", "JoinRoomFailed:WrongSecret"},
        {"locked", "ABC1", "JoinRoomFailed:WrongSecret"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " '" + c.secret + "'");
        // The log is shared by the cases. Without the clear, RunUntil would return at once on the
        // previous answer.
        log->heard.clear();
        On(1, [&] { Client(1).JoinRoom(c.room, c.secret); });
        RunUntil([&] { return !log->heard.empty(); });
        EXPECT_EQ(log->heard, std::vector<std::string>{c.heard});
        EXPECT_FALSE(Client(1).InRoom());
        EXPECT_TRUE(Client(1).IsConnectedAndReady()) << "a refused player can try again";
    }
    Join(1, "locked", "abc1");
    log->heard.clear();
    // The right secret is given, so the player limit is the one reason left to refuse.
    On(2, [&] { Client(2).JoinRoom("locked", "abc1"); });
    CallbackLog* third = Log(2);
    RunUntil([&] { return !third->heard.empty(); });
    EXPECT_TRUE(third->Heard("JoinRoomFailed:Full")) << "the service holds the size";
}

TEST_F(RoomServiceTest, CreatingATakenNameFailsAndJoinOrCreateJoinsIt) {
    ToLobby(0);
    ToLobby(1);
    Create(0, "alpha");
    CallbackLog* log = Log(1);
    On(1, [&] { Client(1).CreateRoom("alpha", {}); });
    RunUntil([&] { return !log->heard.empty(); });
    EXPECT_EQ(log->heard, std::vector<std::string>{"CreateRoomFailed:AlreadyExists"});
    log->heard.clear();
    On(1, [&] { Client(1).JoinOrCreateRoom("alpha", {}); });
    RunUntil([&] { return Client(1).InRoom(); });
    // The full list is compared, so joining an existing room this way must report the join alone.
    EXPECT_EQ(log->heard, std::vector<std::string>{"JoinedRoom"});
    EXPECT_EQ(Client(1).PlayerCount(), 2);
}

TEST_F(RoomServiceTest, TheLowestRemainingActorBecomesMasterWhenTheMasterLeaves) {
    // Clients 0, 1 and 2 become actors 1, 2 and 3 by joining in this order. When actor 1 leaves,
    // actor 2 is the lowest left.
    for (int i = 0; i < 3; ++i) ToLobby(i);
    Create(0, "alpha");
    Join(1, "alpha");
    Join(2, "alpha");
    Run(2);
    EXPECT_TRUE(Client(0).IsMasterClient());
    CallbackLog* log1 = Log(1);
    CallbackLog* log2 = Log(2);
    On(0, [&] { Client(0).LeaveRoom(); });
    RunUntil([&] { return Client(1).IsMasterClient(); });
    Run(2);
    EXPECT_TRUE(Client(1).IsMasterClient());
    EXPECT_FALSE(Client(2).IsMasterClient());
    // The order matters: the departure is heard before the new master is announced.
    EXPECT_EQ(log2->heard, (std::vector<std::string>{"PlayerLeft:P0", "MasterSwitched:P1"}));
    EXPECT_EQ(log1->heard, (std::vector<std::string>{"PlayerLeft:P0", "MasterSwitched:P1"}));
    EXPECT_EQ(Client(2).MasterClient()->NickName(), "P1");
    ASSERT_EQ(Client(2).PlayerList().size(), 2u);
    // Actor numbers are not handed out again. Client 1 is now first in the list but keeps number
    // 2.
    EXPECT_EQ(Client(2).PlayerList()[0]->ActorNumber(), 2);
}

TEST_F(RoomServiceTest, OnlyTheMasterChangesTheRoom) {
    ToLobby(0);
    ToLobby(1);
    Create(0, "alpha");
    Join(1, "alpha");
    CallbackLog* log = Log(1);
    On(0, [&] {
        Client(0).SetMaxPlayers(6);
        Client(0).SetRoomProperties({{"map", Value("MPMap2")}});
    });
    EXPECT_FALSE(On(1, [&] { return Client(1).SetRoomProperties({{"map", Value("mine")}}); }));
    // The size was changed before the property in the same step, so once the property is heard the
    // new size can be checked too.
    RunUntil([&] { return log->Heard("RoomProperty:map=\"MPMap2\""); });
    EXPECT_EQ(Client(1).CurrentRoom()->maxPlayers, 6);

    // A client that skips its own check is refused by the service.
    On(1, [&] {
        // The 4 is the number of fields that follow: one map and three integers. SendRaw goes past
        // the check that made SetRoomProperties return false above.
        Client(1).SendRaw(RoomProtocol::Begin(RoomOp::SET_ROOM, 4)
                              .Map({{"map", Value("x")}})
                              .Int(-1)
                              .Int(-1)
                              .Int(-1)
                              .Take());
    });
    Run(3);
    EXPECT_EQ(Client(0).CurrentRoom()->customProperties.at("map"), Value("MPMap2"));
    EXPECT_TRUE(service->Log().Contains("refused a room change from actor 2"));
}

TEST_F(RoomServiceTest, PlayerPropertiesReachEveryoneAndArriveWithAJoin) {
    ToLobby(0);
    ToLobby(1);
    On(1, [&] { Client(1).LocalPlayer()->SetCustomProperties({{"Ping", Value(40)}}); });
    Create(0, "alpha");
    Join(1, "alpha");
    Run(2);
    // GetPlayer takes an actor number, not a client index: 2 is client 1.
    EXPECT_EQ(Client(0).GetPlayer(2)->CustomProperties().at("Ping"), Value(40))
        << "set in the lobby, sent with the join";
    CallbackLog* log = Log(0);
    On(1, [&] { Client(1).LocalPlayer()->SetCustomProperties({{"Ping", Value(55)}}); });
    RunUntil([&] { return log->Heard("PlayerProperty:P1 Ping=55"); });
    EXPECT_FALSE(On(0, [&] {
        return Client(0).GetPlayer(2)->SetCustomProperties({{"Ping", Value(1)}});
    })) << "no one sets another player's properties";
}

TEST_F(RoomServiceTest, LatencyDelaysEachHopAndKeepsOrder) {
    ToLobby(0);
    ToLobby(1);
    Create(0, "alpha");
    Join(1, "alpha");
    NetObject sender = On(0, [] { return MakeNetObject(7); });
    NetObject receiver = On(1, [] { return MakeNetObject(7); });
    service->SetLatencyFrames(2);
    On(0, [&] { sender.view->RPC(PING, RpcTarget::OTHERS, 1); });
    int frames = 0;
    // The bound of 20 turns a lost call into a failed count instead of an endless loop.
    while (receiver.first->got.empty() && frames < 20) {
        Run();
        ++frames;
    }
    // Two hops of two frames each bring the call to the inbox in frame 5, and it shows in the
    // receiver after the sixth Run.
    EXPECT_EQ(frames, 6)
        << "sent as frame 1 began: handled at the tick of frame 3, in the inbox at the tick of frame 5";

    // Sent while the latency is high, then low: the receiver still gets them in order.
    receiver.first->got.clear();
    On(0, [&] { sender.view->RPC(PING, RpcTarget::OTHERS, 1); });
    // With the delay gone, the second call could overtake the first, which was sent under a delay
    // of two frames. The exact list below fails if it does.
    service->SetLatencyFrames(0);
    On(0, [&] { sender.view->RPC(PING, RpcTarget::OTHERS, 2); });
    Run(8);
    EXPECT_EQ(receiver.first->got, (std::vector<std::string>{"Ping 1 from 1", "Ping 2 from 1"}));
}

TEST_F(RoomServiceTest, AClosedConnectionLeavesItsRoom) {
    ToLobby(0);
    ToLobby(1);
    Create(0, "alpha");
    Join(1, "alpha");
    CallbackLog* log = Log(1);
    // No LeaveRoom is sent, yet the remaining player must hear the same two callbacks as for an
    // ordinary departure.
    On(0, [&] { Client(0).Disconnect(); });
    RunUntil([&] { return Client(1).IsMasterClient(); });
    EXPECT_EQ(log->heard, (std::vector<std::string>{"PlayerLeft:P0", "MasterSwitched:P1"}));
    EXPECT_EQ(service->RoomCount(), 1);
    On(1, [&] { Client(1).LeaveRoom(); });
    Run(3);
    EXPECT_EQ(service->RoomCount(), 0) << "an empty room is gone";
}

TEST_F(RoomServiceTest, MalformedRequestsAreDroppedWithALogLine) {
    ToLobby(0);
    const std::vector<Bytes> bad = {
        {0xc1},                                                        // never-used byte
        {0x92, 0x03},                                                  // array of 2 with one element
        {0x91, 0x7f},                                                  // unknown operation
        RoomProtocol::Begin(RoomOp::JOIN_ROOM, 1).Int(5).Take(),       // wrong field types
        RoomProtocol::Begin(RoomOp::CONNECTED, 1).String("x").Take(),  // not a request
    };
    for (const Bytes& bytes : bad) {
        SCOPED_TRACE(bytes.size());
        // Cleared for each input, so every one has to leave its own line.
        service->Log().Clear();
        On(0, [&] { Client(0).SendRaw(bytes); });
        Run(2);
        EXPECT_TRUE(service->Log().Contains("Room service: dropped a malformed"));
    }
    // The client that sent all the bad requests creates a room, which shows that its connection
    // outlived them.
    Create(0, "still-works");
    EXPECT_TRUE(Client(0).InRoom());
}
