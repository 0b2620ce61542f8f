// What a match built on the room relies on: the room as it stands when a departure is heard, the latest
// stream for a view made late, and one level load per late joiner's spawn handshake.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "platform/room/room_client.h"
#include "tests/platform/room/room_fixture.h"

namespace {

// What a device sees of the room while it hears a departure.
class DepartureWitness : public Behaviour, public RoomCallbacks {
public:
    int viewOfLeaver = 0;  // a view id of the leaver's block that exists on this device
    std::vector<std::string> seen;

    void OnPlayerLeftRoom(const Ref<RoomPlayer>& player) override {
        RoomClient& client = *RoomClient::Current();
        std::string listed;
        for (const Ref<RoomPlayer>& p : client.PlayerList()) listed += p->NickName() + " ";
        const Ref<RoomView> view = client.FindView(viewOfLeaver);
        seen.push_back("left " + player->NickName() + "; players " + listed + "; count " +
                       std::to_string(client.PlayerCount()) + "; by actor " +
                       (client.GetPlayer(player->ActorNumber()) ? "found" : "gone") + "; view owner " +
                       (view && view->Owner() ? view->Owner()->NickName() : std::string("none")) +
                       "; master " +
                       (client.MasterClient() ? client.MasterClient()->NickName() : std::string("none")) +
                       (client.IsMasterClient() ? " (me)" : ""));
    }
};

class RoomMatchFlowTest : public RoomTest {
protected:
    RoomMatchFlowTest() : RoomTest(3) {}

    void ThreeInARoom(bool followLevels = false) {
        for (int i = 0; i < 3; ++i) On(i, [&] { Client(i).automaticallySyncScene = followLevels; });
        for (int i = 0; i < 3; ++i) ToLobby(i);
        Create(0, "alpha");
        Join(1, "alpha");
        Join(2, "alpha");
    }
    // A view of `viewId` on device i that streams (or reads) one counter.
    CounterStream* StreamedView(int i, int viewId) {
        return On(i, [&] {
            NetObject made = MakeNetObject(viewId);
            auto* counter = made.object->AddComponent<CounterStream>();
            made.view->observedComponents.emplace_back(counter);
            return counter;
        });
    }
};

}  // namespace

struct DepartureCase {
    const char* name;
    int leaver;  // device, whose actor is device + 1
    std::vector<std::string> seenBy1;
    std::vector<std::string> seenBy2;
};

void PrintTo(const DepartureCase& c, std::ostream* out) {
    *out << c.name;
}

class DepartureTest : public RoomMatchFlowTest, public ::testing::WithParamInterface<DepartureCase> {};

TEST_P(DepartureTest, TheLeaverIsOutOfTheRoomWhileItsDepartureIsHeard) {
    const DepartureCase& c = GetParam();
    ThreeInARoom();
    DepartureWitness* witness[3] = {};
    const int leaverView = (c.leaver + 1) * RoomView::ACTOR_VIEW_BLOCK + 1;
    for (int i = 0; i < 3; ++i) {
        if (i == c.leaver) continue;
        witness[i] = On(i, [&] {
            MakeNetObject(leaverView);
            auto* w = GameObject::Create("witness")->AddComponent<DepartureWitness>();
            w->viewOfLeaver = leaverView;
            return w;
        });
    }
    On(c.leaver, [&] { Client(c.leaver).LeaveRoom(); });
    RunUntil([&] { return Client(1).PlayerCount() == 2; });
    Run(2);
    EXPECT_EQ(witness[1]->seen, c.seenBy1);
    if (witness[2] != nullptr) {
        EXPECT_EQ(witness[2]->seen, c.seenBy2);
    }
    // The handle handed to the callback reads as gone once the callbacks are done.
    EXPECT_FALSE(static_cast<bool>(On(1, [&] { return Client(1).GetPlayer(c.leaver + 1); })));
}

INSTANTIATE_TEST_SUITE_P(
    Departures, DepartureTest,
    ::testing::Values(
        DepartureCase{"APlayer",
                      2,
                      {"left P2; players P0 P1 ; count 2; by actor gone; view owner none; master P0"},
                      {}},
        // The new master is master already while it hears the old one leave.
        DepartureCase{"TheMaster",
                      0,
                      {"left P0; players P1 P2 ; count 2; by actor gone; view owner none; master P1 (me)"},
                      {"left P0; players P1 P2 ; count 2; by actor gone; view owner none; master P1"}}),
    [](const ::testing::TestParamInfo<DepartureCase>& param) { return std::string(param.param.name); });

namespace {

inline constexpr RemoteCall<ValueMap> RECEIVE_GAME_STATE{"ReceiveGameState"};

class StateSink : public WithMessages<StateSink, Behaviour> {
public:
    std::vector<ValueMap> got;
    void ReceiveGameState(const ValueMap& state) { got.push_back(state); }
    static MessageHandlers Handlers() {
        return {Handler(RECEIVE_GAME_STATE, &StateSink::ReceiveGameState).From(RemoteSender::ANYONE)};
    }
};

}  // namespace

TEST_F(RoomMatchFlowTest, AGameStateKeyedByActorsViewsAndNamesCrossesTheRoomIntact) {
    ThreeInARoom();
    StateSink* sinks[3] = {};
    Ref<RoomView> views[3];
    for (int i = 0; i < 3; ++i) {
        On(i, [&] {
            NetObject made = MakeNetObject(2);
            sinks[i] = made.object->AddComponent<StateSink>();
            views[i] = made.view;
        });
    }
    const ValueMap state{
        {"Phase", Value(1)},
        {"TimeLeft", Value(120.5f)},
        {2, Value(ValueMap{{"Team", Value(1)}, {"Items", Value(ValueMap{{"Ammo", Value(30)}})}})},
        {-1002, Value(40.0f)},
        {7, Value(false)}};
    On(0, [&] { views[0]->RPC(RECEIVE_GAME_STATE, RpcTarget::OTHERS, state); });
    Run(3);
    for (int i = 1; i < 3; ++i) EXPECT_EQ(sinks[i]->got, std::vector<ValueMap>{state}) << "device " << i;
    EXPECT_TRUE(sinks[0]->got.empty());
}

TEST_F(RoomMatchFlowTest, AViewMadeAfterItsOwnersStreamBeganGetsTheLatestState) {
    ThreeInARoom();
    CounterStream* writer = StreamedView(0, 1001);  // on change: each state goes out once
    writer->value = 7;
    Run(20);
    writer->value = 8;
    Run(20);
    CounterStream* soon = StreamedView(2, 1001);
    Run(300);  // a player object is made seconds after its spawn call
    CounterStream* late = StreamedView(1, 1001);
    Run(2);
    EXPECT_EQ(soon->read, std::vector<int>{8}) << "the latest state only, once";
    EXPECT_EQ(late->read, std::vector<int>{8}) << "however late the view is made";
    writer->value = 9;
    Run(20);
    EXPECT_EQ(late->read, (std::vector<int>{8, 9}));
}

TEST_F(RoomMatchFlowTest, AWaitingStreamGoesWithItsSenderAndTheNumberWaitingIsBounded) {
    ThreeInARoom();
    CounterStream* writer = StreamedView(2, 3001);
    writer->value = 5;
    Run(20);
    On(2, [&] { Client(2).LeaveRoom(); });
    RunUntil([&] { return Client(1).PlayerCount() == 2; });
    CounterStream* late = StreamedView(1, 3001);
    Run(2);
    EXPECT_TRUE(late->read.empty()) << "the leaver's state is not handed to a view made after it left";

    At(0).Log().Clear();
    On(1, [&] {
        for (int n = 0; n <= static_cast<int>(RoomClient::MAX_WAITING_STREAMS); ++n) {
            std::string ignored;
            Client(1).SendRaw(*RoomProtocol::Write(
                StreamRequest{2 * RoomView::ACTOR_VIEW_BLOCK + 1 + n, 0.0, WireValues{{Value(n)}, nullptr}},
                ignored));
        }
    });
    Run(3);
    EXPECT_TRUE(At(0).Log().Contains("views not made here are already waiting"));
    CounterStream* first = StreamedView(0, 2 * RoomView::ACTOR_VIEW_BLOCK + 1);
    Run(2);
    EXPECT_EQ(first->read, std::vector<int>{0}) << "those kept are still delivered";
}

namespace {

inline constexpr RemoteCall<Ref<RoomPlayer>> REQUEST_SPAWN{"RequestSpawn"};
inline constexpr RemoteCall<std::string> RECEIVE_LOAD_LEVEL{"ReceiveLoadLevel"};
inline constexpr RemoteCall<Ref<RoomPlayer>> RECEIVE_SPAWN{"ReceiveSpawn"};

// Stands in for the match's level-load and spawn handshake: on joining, the newcomer asks the master; the
// master names the level to it alone and, when others are in the room, sends everyone its spawn. The
// receiver loads the level through the room and takes the level-loaded step once the level it was told is
// the loaded scene, from the scene-loaded event or, when the room says the level is loaded already, at once.
class HandshakeStandIn : public WithMessages<HandshakeStandIn, Behaviour>, public RoomCallbacks {
public:
    std::string currentLevel;
    int levelSteps = 0;   // the handshake's level-loaded step, run on the match level
    int levelEvents = 0;  // scene-loaded events of the match level
    std::vector<std::string> spawns;
    Ref<RoomView> view;
    Subscription loaded;

    void Awake() override {
        loaded = GetGameObject().OwnerWorld().Scenes().sceneLoaded.Add(
            this, [this](const Scene& scene, LoadSceneMode) { OnLevelLoad(scene); });
    }
    void OnJoinedRoom() override {
        view->RPC(REQUEST_SPAWN, RpcTarget::MASTER_CLIENT, RoomClient::Current()->LocalPlayer());
    }
    void RequestSpawn(const Ref<RoomPlayer>& player) {
        RoomClient& client = *RoomClient::Current();
        if (!client.IsMasterClient()) return;
        view->RPC(RECEIVE_LOAD_LEVEL, player, currentLevel);
        if (client.PlayerCount() >= 2) view->RPC(RECEIVE_SPAWN, RpcTarget::ALL, player);
    }
    void ReceiveLoadLevel(const std::string& level) {
        const LevelLoad result = RoomClient::Current()->LoadLevel(level);
        currentLevel = level;
        if (result == LevelLoad::ALREADY_LOADED) LevelStep();
    }
    void ReceiveSpawn(const Ref<RoomPlayer>& player) { spawns.push_back(player ? player->NickName() : "?"); }
    void OnLevelLoad(const Scene& scene) {
        if (scene.name == "Arena") ++levelEvents;
        if (scene.name == currentLevel) LevelStep();
    }
    void LevelStep() { ++levelSteps; }

    static MessageHandlers Handlers() {
        return {Handler(REQUEST_SPAWN, &HandshakeStandIn::RequestSpawn).From(RemoteSender::ANYONE),
                Handler(RECEIVE_LOAD_LEVEL, &HandshakeStandIn::ReceiveLoadLevel).From(RemoteSender::MASTER),
                Handler(RECEIVE_SPAWN, &HandshakeStandIn::ReceiveSpawn).From(RemoteSender::MASTER)};
    }
};

}  // namespace

class LateJoinerTest : public RoomMatchFlowTest, public ::testing::WithParamInterface<bool> {};

// Decided: the level loads once per device in a room. A joiner that follows the room's level loads it on
// joining; when the handshake then names the same level, the room does not load it again and says so, and
// the handshake takes its level-loaded step at once instead of waiting for a second scene-loaded event.
TEST_P(LateJoinerTest, ALateJoinersHandshakeLoadsTheMatchLevelOnce) {
    const bool joinerFollowsLevels = GetParam();
    registry->Add("Lobby", [] {});
    registry->Add("Arena", [] {});
    HandshakeStandIn* match[3] = {};
    for (int i = 0; i < 3; ++i) {
        On(i, [&] {
            Client(i).automaticallySyncScene = i == 2 ? joinerFollowsLevels : true;
            Ref<GameObject> object = GameObject::Create("Match");
            object->OwnerWorld().DontDestroyOnLoad(object.Get());
            match[i] = object->AddComponent<HandshakeStandIn>();
            auto* view = object->AddComponent<RoomView>();
            view->SetViewID(1);
            match[i]->view = view;
        });
    }
    match[0]->currentLevel = "Arena";  // the creator chose the map
    for (int i = 0; i < 3; ++i) ToLobby(i);
    Create(0, "alpha");
    RunUntil([&] { return match[0]->levelSteps == 1; });
    Join(1, "alpha");
    RunUntil([&] { return match[1]->levelSteps == 1; });
    Run(30);

    Join(2, "alpha");  // the late joiner
    RunUntil([&] { return !match[2]->spawns.empty(); });
    Run(60);
    EXPECT_EQ(At(2).GetWorld().Scenes().ActiveScene().name, "Arena");
    EXPECT_EQ(match[2]->levelEvents, 1) << "the match level was loaded once";
    EXPECT_EQ(match[2]->levelSteps, 1) << "the level-loaded step ran once";
    EXPECT_EQ(match[2]->spawns, std::vector<std::string>{"P2"});
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(match[i]->levelEvents, 1) << "device " << i << " did not load again";
        EXPECT_EQ(match[i]->levelSteps, 1) << "device " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Joiners, LateJoinerTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "FollowsTheRoomsLevelOnJoining"
                                                            : "LoadsOnlyWhenTold");
                         });

TEST_F(RoomMatchFlowTest, ALevelAskedForAgainWhileItLoadsIsLoadedOnce) {
    registry->Add("Lobby", [] {});
    registry->Add("Arena", [] {});
    registry->Add("Depot", [] {});
    ThreeInARoom();
    int arenaLoads = 0;
    Subscription watch = At(1).GetWorld().Scenes().sceneLoaded.Add([&](const Scene& scene, LoadSceneMode) {
        if (scene.name == "Arena") ++arenaLoads;
    });
    const std::vector<LevelLoad> results = On(1, [&] {
        return std::vector<LevelLoad>{Client(1).LoadLevel("Arena"), Client(1).LoadLevel("Arena"),
                                      Client(1).LoadLevel("Nowhere")};
    });
    EXPECT_EQ(results,
              (std::vector<LevelLoad>{LevelLoad::STARTED, LevelLoad::ALREADY_LOADING, LevelLoad::REFUSED}));
    RunUntil([&] { return !At(1).GetWorld().Scenes().IsLoading(); });
    EXPECT_EQ(arenaLoads, 1);
    EXPECT_EQ(On(1, [&] { return Client(1).LoadLevel("Arena"); }), LevelLoad::ALREADY_LOADED);
    EXPECT_EQ(On(1, [&] { return Client(1).LoadLevel("Depot"); }), LevelLoad::STARTED)
        << "another level loads";
    RunUntil([&] { return !At(1).GetWorld().Scenes().IsLoading(); });
    EXPECT_EQ(On(1, [&] { return Client(1).LoadLevel("Arena"); }), LevelLoad::STARTED) << "and back";
}
