#include "match/hx_mp_master.h"

#include <gtest/gtest.h>

#include "match/hx_mp_clock.h"
#include "platform/engine/scene_system.h"
#include "platform/fps/hx_events.h"
#include "platform/fps/hx_toss_motion.h"
#include "tests/match/match_room.h"

namespace {

using namespace hx_MPMatchCalls;
using Phase = hx_MPMaster::GamePhase;

class MasterTest : public MatchRoomTest {
protected:
    explicit MasterTest(int deviceCount = 3) : MatchRoomTest(deviceCount) {}
    void RunSeconds(float seconds) { Run(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Device i asks the master for its spawn, as the connection does on joining.
    void RequestSpawn(int i, int namedActor = 0) {
        On(i, [&] {
            const Ref<RoomPlayer> named =
                namedActor != 0 ? Client(i).GetPlayer(namedActor) : Client(i).LocalPlayer();
            match[static_cast<size_t>(i)].view->RPC(REQUEST_INITIAL_SPAWN_INFO, RpcTarget::MASTER_CLIENT,
                                                    named, 0, std::string("Unnamed"));
        });
    }
    std::string SceneOf(int i) {
        return On(i, [] { return SceneManager::GetActiveScene().name; });
    }
    Phase PhaseOf(int i) {
        return On(i, [] { return hx_MPMaster::Phase(); });
    }
    // The last phase call device i heard; empty before any.
    std::string LastPhaseCall(int i) {
        const std::vector<std::string>& heard = match[static_cast<size_t>(i)].phaseCalls->heard;
        return heard.empty() ? std::string() : heard.back();
    }
    float TimeLeftOf(int i) {
        return On(i, [] { return hx_MPClock::TimeLeft(); });
    }
    // Device 0 alone in the room, through its whole handshake; then the others join with their match objects
    // and, with `handshake`, ask for their spawn as the connection does and get the master's state.
    void CreatorThenOthers(int others, bool handshake = true) {
        for (int i = 0; i <= others; ++i) ToLobby(i);
        Create(0, "arena");
        match.push_back(MakeMatchObject(0));
        RequestSpawn(0);
        RunUntil([&] { return !match[0].spawner->spawnInfos.empty(); });
        for (int i = 1; i <= others; ++i) {
            Join(i, "arena");
            match.push_back(MakeMatchObject(i));
            if (!handshake) continue;
            RequestSpawn(i);
            RunUntil([&] { return !match[static_cast<size_t>(i)].spawner->states.empty(); });
        }
        Run(2);
    }
};

TEST_F(MasterTest, TheLoneCreatorStartsTheGameAtItsLoadAndAgainWhenItsSpawnGoesOut) {
    ToLobby(0);
    Create(0, "arena");
    match.push_back(MakeMatchObject(0));
    EXPECT_EQ(PhaseOf(0), Phase::NotStarted);
    RequestSpawn(0);
    RunUntil([&] { return PhaseOf(0) == Phase::Playing; });
    // The first start comes with its own load call, before the level has loaded and the spawn went out.
    EXPECT_TRUE(match[0].spawner->spawnInfos.empty());
    EXPECT_TRUE(On(0, [&] { return match[0].master->m_TookOverGame; }));
    RunUntil([&] { return !match[0].spawner->spawnInfos.empty(); });
    EXPECT_EQ(SceneOf(0), "MPMap1");
    EXPECT_TRUE(On(0, [&] { return match[0].master->levelLoaded; }));
    EXPECT_EQ(match[0].spawner->spawnInfos, std::vector<std::string>{"1 Soldier 0 from 1"});
    // The second start set the clock to the full game again, at the spawn.
    EXPECT_NEAR(TimeLeftOf(0), 300.0f, 0.1f);
    // Each start unfroze everyone.
    EXPECT_EQ(match[0].phaseCalls->Count("UnFreeze"), 2);
}

TEST_F(MasterTest, ANewcomerGetsLevelSpawnAndStateWithoutRestartingTheMatch) {
    // Device 1 follows the room's level as it joins, before its match object exists; the handshake then
    // names that same level, which is not loaded again, and the master takes its level-loaded step anyway.
    for (int i = 0; i < 3; ++i) ToLobby(i);
    for (int i = 0; i < 2; ++i) On(i, [&] { Client(i).automaticallySyncScene = true; });
    Create(0, "arena");
    match.push_back(MakeMatchObject(0));
    RequestSpawn(0);
    RunUntil([&] { return !match[0].spawner->spawnInfos.empty(); });
    Join(1, "arena");
    RunUntil([&] { return SceneOf(1) == "MPMap1"; });
    Join(2, "arena");
    match.push_back(MakeMatchObject(1));
    match.push_back(MakeMatchObject(2));
    RunSeconds(10.0f);
    EXPECT_FALSE(On(1, [&] { return match[1].master->levelLoaded; }));
    RequestSpawn(1);
    RunUntil([&] { return match[1].spawner->spawnInfos.size() == 1; });
    Run(3);
    EXPECT_EQ(SceneOf(1), "MPMap1");
    EXPECT_NE(SceneOf(2), "MPMap1");  // the level went to the newcomer alone
    EXPECT_TRUE(On(1, [&] { return match[1].master->levelLoaded; }));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::vector<std::string>& heard = match[static_cast<size_t>(i)].spawner->spawnInfos;
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.back(), "2 Soldier 0 from 1");
    }
    EXPECT_NEAR(TimeLeftOf(0), 290.0f, 0.5f);
    EXPECT_EQ(PhaseOf(1), Phase::Playing);
    EXPECT_NEAR(TimeLeftOf(1), TimeLeftOf(0), 0.2f);
    // The state went to the newcomer alone.
    EXPECT_EQ(match[1].spawner->states.size(), 1u);
    EXPECT_TRUE(match[2].spawner->states.empty());
}

TEST_F(MasterTest, TheSpawnIsForTheTrueSenderAndOncePerPlayer) {
    CreatorThenOthers(2, false);
    // Device 1 names device 2's player: the spawn is device 1's own.
    RequestSpawn(1, Actor(2));
    RunUntil([&] { return match[2].spawner->spawnInfos.size() == 1; });
    Run(3);
    EXPECT_EQ(match[2].spawner->spawnInfos, std::vector<std::string>{"2 Soldier 0 from 1"});
    // Naming the master does not restart its game.
    RunSeconds(5.0f);
    RequestSpawn(2, Actor(0));
    RunUntil([&] { return match[2].spawner->spawnInfos.size() == 2; });
    EXPECT_EQ(match[2].spawner->spawnInfos.back(), "3 Soldier 0 from 1");
    EXPECT_NEAR(TimeLeftOf(0), 295.0f, 0.5f);
    // A player already in the match is not placed again.
    MakePlayer(0, Actor(1));
    RequestSpawn(1);
    Run(5);
    EXPECT_EQ(match[2].spawner->spawnInfos.size(), 2u);
}

TEST_F(MasterTest, ThePhaseCycleFreezesPausesCleansRespawnsAndUnfreezesOnEveryDevice) {
    CreatorThenOthers(2);
    auto debris = [&](int i) {
        return On(i, [] {
            auto dropped = GameObject::Create("Dropped");
            dropped->SetLayer(hx_MPMaster::DEBRIS_LAYER);
            return dropped;
        });
    };
    // An item a player let go of, on no particular layer: it goes with the debris.
    auto tossed = [&](int i) {
        return On(i, [] {
            auto item = GameObject::Create("Tossed");
            item->AddComponent<hx_TossMotion>();
            return item;
        });
    };
    Ref<GameObject> dropped[3];
    Ref<GameObject> items[3];
    for (int i = 0; i < 3; ++i) {
        dropped[i] = debris(i);
        items[i] = tossed(i);
    }
    // Device 1's player as the master holds it, and every device's own player.
    Player player = MakePlayer(0, Actor(1));
    On(0, [&] { player.player->Shots = 5; });
    Ref<hx_FPPlayerEventHandler> own[3];
    for (int i = 0; i < 3; ++i) own[i] = MakeOwnPlayer(i);
    RunSeconds(299.5f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(PhaseOf(i), Phase::Playing) << i;
    RunSeconds(1.0f);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(PhaseOf(i), Phase::BetweenGames);
        EXPECT_NEAR(TimeLeftOf(i), 19.5f, 0.3f);
        EXPECT_EQ(LastPhaseCall(i), "Freeze");
        EXPECT_TRUE(Frozen(i, own[i]));
        EXPECT_TRUE(dropped[i]);
        EXPECT_TRUE(items[i]);
    }
    RunSeconds(20.0f);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(PhaseOf(i), Phase::Playing);
        EXPECT_NEAR(TimeLeftOf(i), 299.5f, 0.3f);
        EXPECT_EQ(LastPhaseCall(i), "UnFreeze");
        EXPECT_FALSE(Frozen(i, own[i]));
        EXPECT_FALSE(dropped[i]);
        EXPECT_FALSE(items[i]);
    }
    EXPECT_EQ(On(0, [&] { return player.player->Shots; }), 0);
    // The start respawned the player, then put its weapon away before the unfreeze went out.
    const std::vector<std::string>& calls = On(0, [&] { return player.player->calls; });
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
              (std::vector<std::string>{"Respawn", "StopSetWeapon"}));
}

TEST_F(MasterTest, TheTakeOverFlagIsClearedOnceTheDeviceIsOutOfTheRoom) {
    CreatorThenOthers(1);
    EXPECT_TRUE(On(0, [&] { return match[0].master->m_TookOverGame; })) << "set when the room was made";
    On(0, [&] { Client(0).LeaveRoom(); });
    RunUntil([&] { return !Client(0).InRoom(); });
    Run(2);
    EXPECT_FALSE(On(0, [&] { return match[0].master->m_TookOverGame; }));
}

TEST_F(MasterTest, ANonMastersClockRunningOutStepsNothing) {
    CreatorThenOthers(1);
    On(1, [] { hx_MPClock::Set(1.0f); });
    RunSeconds(2.0f);
    EXPECT_EQ(PhaseOf(1), Phase::Playing);
    EXPECT_LT(TimeLeftOf(1), 0.0f);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(match[static_cast<size_t>(i)].phaseCalls->Count("Freeze"), 0) << i;
    EXPECT_GT(TimeLeftOf(0), 290.0f);
}

class FourDeviceMasterTest : public MasterTest {
protected:
    FourDeviceMasterTest() : MasterTest(4) {}
};

TEST_F(FourDeviceMasterTest, APromotedMasterSendsTheFullStateOnceAndTheCreatorNever) {
    CreatorThenOthers(3);
    // States heard since the handshakes.
    const size_t before[3] = {0, match[1].spawner->states.size(), match[2].spawner->states.size()};
    auto statesAt = [&](int i) { return match[static_cast<size_t>(i)].spawner->states.size() - before[i]; };
    // The creator, still master, sends nothing when a player leaves.
    On(3, [&] { Client(3).LeaveRoom(); });
    Run(10);
    EXPECT_EQ(statesAt(1), 0u);
    EXPECT_EQ(statesAt(2), 0u);
    RunSeconds(10.0f);
    On(0, [&] { Client(0).LeaveRoom(); });
    RunUntil([&] { return Client(1).IsMasterClient() || Client(2).IsMasterClient(); });
    Run(10);
    const int promoted = Client(1).IsMasterClient() ? 1 : 2;
    const int other = 3 - promoted;
    EXPECT_EQ(statesAt(other), 1u);
    EXPECT_TRUE(On(promoted, [&] { return match[static_cast<size_t>(promoted)].master->m_TookOverGame; }));
    // It drives the match from the clock it last heard: at the end of the game it freezes everyone.
    RunSeconds(291.0f);
    EXPECT_EQ(PhaseOf(promoted), Phase::BetweenGames);
    EXPECT_EQ(PhaseOf(other), Phase::BetweenGames);
    EXPECT_EQ(LastPhaseCall(other), "Freeze");
}

TEST_F(MasterTest, MasterOnlyCallsFromAnotherPeerAreDroppedWithTheStateUnchanged) {
    CreatorThenOthers(2);
    Player victim[3];
    Ref<GameObject> dropped[3];
    for (int i = 0; i < 3; ++i) {
        victim[i] = MakePlayer(i, Actor(2));
        dropped[i] = On(i, [] {
            auto d = GameObject::Create("Dropped");
            d->SetLayer(hx_MPMaster::DEBRIS_LAYER);
            return d;
        });
    }
    // The own players of devices 0 and 1 (device 2's actor is the victim there), held with input off and no
    // weapon being drawn: a freeze would draw the weapon away, an unfreeze would turn input on.
    Ref<hx_FPPlayerEventHandler> own[2];
    for (int i = 0; i < 2; ++i) own[i] = MakeOwnPlayer(i);
    Run(2);
    auto holdOwnPlayers = [&] {
        for (int i = 0; i < 2; ++i) {
            On(i, [&] {
                own[i]->InputAllowGameplay.Set(false);
                own[i]->SetWeapon.Stop();
            });
        }
    };
    const ValueMap state{{"Phase", Value(2)}, {"TimeLeft", Value(5.0f)}, {"Duration", Value(20.0f)}};
    const ValueMap partial{{Actor(2), Value(ValueMap{{"Kills", Value(9)}})}};
    struct Case {
        const char* call;
        std::function<void(RoomView&)> send;
    };
    const Case cases[] = {
        {"ReceiveLoadLevel",
         [](RoomView& v) { v.RPC(RECEIVE_LOAD_LEVEL, RpcTarget::ALL, std::string("MenuScene")); }},
        {"ReceiveGameState", [&](RoomView& v) { v.RPC(RECEIVE_GAME_STATE, RpcTarget::ALL, state); }},
        {"ReceivePlayerState", [&](RoomView& v) { v.RPC(RECEIVE_PLAYER_STATE, RpcTarget::ALL, partial); }},
        {"ReceiveFreeze", [](RoomView& v) { v.RPC(RECEIVE_FREEZE, RpcTarget::ALL); }},
        {"ReceiveUnFreeze", [](RoomView& v) { v.RPC(RECEIVE_UNFREEZE, RpcTarget::ALL); }},
        {"ReceiveSceneCleanup", [](RoomView& v) { v.RPC(RECEIVE_SCENE_CLEANUP, RpcTarget::ALL); }},
        {"ReceiveWhoKilledWho",
         [&](RoomView& v) { v.RPC(RECEIVE_WHO_KILLED_WHO, RpcTarget::ALL, Actor(2), Actor(1)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        for (int i = 0; i < 3; ++i) match[static_cast<size_t>(i)].spawner->calls.clear();
        holdOwnPlayers();
        On(1, [&] { c.send(*match[1].view); });
        Run(4);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const MatchObject& m = match[static_cast<size_t>(i)];
            EXPECT_EQ(SceneOf(i), "MPMap1");
            EXPECT_EQ(PhaseOf(i), Phase::Playing);
            EXPECT_EQ(On(i, [&] { return victim[i].stats->Kills; }), 0);
            EXPECT_TRUE(m.spawner->calls.empty());
            if (i < 2) {
                EXPECT_TRUE(Frozen(i, own[i])) << "not unfrozen";
                EXPECT_FALSE(On(i, [&] { return own[i]->SetWeapon.Active(); })) << "not frozen";
            }
            EXPECT_TRUE(dropped[i]);
            EXPECT_FALSE(On(i, [&] { return m.killerWindow->ActiveSelf(); }));
        }
    }
    // The master's own state to all is applied by the others only.
    On(0, [&] { match[0].view->RPC(RECEIVE_GAME_STATE, RpcTarget::ALL, state); });
    Run(4);
    EXPECT_EQ(PhaseOf(0), Phase::Playing);
    EXPECT_EQ(PhaseOf(1), Phase::BetweenGames);
    EXPECT_EQ(PhaseOf(2), Phase::BetweenGames);
}

TEST_F(MasterTest, TheKillRewardGoesToTheKillersDeviceByActorNumber) {
    // Devices 1 and 2 share a nickname; device 0 is called exactly "Player".
    ToLobby(0, "eu", "Player");
    ToLobby(1, "eu", "Twin");
    ToLobby(2, "eu", "Twin");
    Create(0, "arena");
    Join(1, "arena");
    Join(2, "arena");
    Ref<ScoreManager> scores[3];
    for (int i = 0; i < 3; ++i) {
        match.push_back(MakeMatchObject(i));
        scores[i] = MakeScoreManager(i);
    }
    Run(2);
    struct Case {
        const char* what;
        int target, source;  // devices
        const char* text;
    };
    const Case cases[] = {
        {"a twin kills the master", 0, 1, "Twin  ->  killed  ->  Player 1"},
        {"the other twin kills himself", 2, 2, "Twin  ->  killed  ->  Twin"},
        {"\"Player\" kills a twin", 1, 0, "Player 1  ->  killed  ->  Twin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int coins[3];
        int score[3];
        for (int i = 0; i < 3; ++i) {
            coins[i] = scores[i]->currentCoins;
            score[i] = scores[i]->currentScore;
        }
        On(0, [&] { match[0].master->TransmitWhoKilledWho(Actor(c.target), Actor(c.source)); });
        Run(3);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            // 200 XP and 50 coins to the killer's device alone.
            EXPECT_EQ(scores[i]->currentScore - score[i], i == c.source ? 200 : 0);
            EXPECT_EQ(scores[i]->currentCoins - coins[i], i == c.source ? 50 : 0);
            EXPECT_TRUE(On(i, [&] { return match[static_cast<size_t>(i)].killerWindow->ActiveSelf(); }));
            EXPECT_EQ(match[static_cast<size_t>(i)].killerText->text, c.text);
        }
    }
    // Each newer notice replaced the one showing, so the window stays its full time after the last kill,
    // though the first kill's time is already up.
    RunSeconds(2.9f);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(On(i, [&] { return match[static_cast<size_t>(i)].killerWindow->ActiveSelf(); })) << i;
    RunSeconds(0.2f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(On(i, [&] { return match[static_cast<size_t>(i)].killerWindow->ActiveSelf(); }));
        EXPECT_EQ(match[static_cast<size_t>(i)].killerText->text, "");
    }
}

TEST_F(MasterTest, ANewerMasterDeactivatesTheEarlierOnes) {
    ToLobby(0);
    MatchObject first = MakeMatchObject(0);
    MatchObject second = MakeMatchObject(0);
    On(0, [&] {
        EXPECT_FALSE(first.master->GetGameObject().ActiveSelf());
        EXPECT_TRUE(second.master->GetGameObject().ActiveSelf());
        EXPECT_EQ(hx_MPMaster::Instance(), second.master.Get());
    });
}

TEST_F(MasterTest, ViewLookupsFindAViewMadeAfterAMiss) {
    ToLobby(0);
    On(0, [&] {
        auto object = GameObject::Create("Crate");
        EXPECT_EQ(hx_MPMaster::GetViewIDOfTransform(nullptr), 0);
        EXPECT_EQ(hx_MPMaster::GetViewIDOfTransform(object.Get()), 0);
        EXPECT_EQ(hx_MPMaster::GetTransformOfViewID(42), nullptr);
        object->AddComponent<RoomView>()->SetViewID(42);
        EXPECT_EQ(hx_MPMaster::GetViewIDOfTransform(object.Get()), 42);
        EXPECT_EQ(hx_MPMaster::GetTransformOfViewID(42), object.Get());
        // A child's view is not the object's.
        auto child = World::Current().CreateObject("Lid", &object->GetTransform());
        EXPECT_EQ(hx_MPMaster::GetViewIDOfTransform(child.Get()), 0);
        World::Current().DestroyImmediate(object.Get());
        EXPECT_EQ(hx_MPMaster::GetTransformOfViewID(42), nullptr);
    });
}

}  // namespace

namespace {

TEST_F(MasterTest, JoiningARoomStartsFromAFreshPhaseAndClock) {
    ToLobby(0);
    ToLobby(1);
    Create(0, "arena");
    match.push_back(MakeMatchObject(0));
    match.push_back(MakeMatchObject(1));
    // Device 1 left its last match during a pause.
    On(1, [] {
        hx_MPMaster::SetPhase(Phase::BetweenGames);
        hx_MPClock::Set(1.0f, 20.0f);
    });
    Join(1, "arena");
    Run(2);
    EXPECT_EQ(PhaseOf(1), Phase::NotStarted);
    On(1, [] {
        EXPECT_EQ(hx_MPClock::Duration(), 0.0f);
        EXPECT_TRUE(hx_MPClock::Running());
    });
}

TEST_F(MasterTest, TheConnectionAsksTheMasterOnItsObjectForTheSpawnOnJoining) {
    Connection made = MakeConnection(0);
    Ref<FakeSpawner> spawner = On(0, [&] {
        GameObject& object = made.connection->GetGameObject();
        auto* s = object.AddComponent<FakeSpawner>();
        object.AddComponent<hx_DMMaster>()->CurrentLevel = "MPMap1";
        return Ref<FakeSpawner>(s);
    });
    RunUntil([&] { return Client(0).InLobby(); });
    On(0, [&] { Client(0).CreateRoom("arena", RoomOptions{}); });
    RunUntil([&] { return !spawner->spawnInfos.empty(); });
    EXPECT_EQ(spawner->spawnInfos, std::vector<std::string>{"1 Soldier 0 from 1"});
    EXPECT_EQ(SceneOf(0), "MPMap1");
    EXPECT_EQ(PhaseOf(0), Phase::Playing);
}

}  // namespace

namespace {

// Hears the drops relayed through its player's view: "<item> <player> <item id> <units> from <sender>".
class DropLog : public WithMessages<DropLog, Behaviour> {
public:
    std::vector<std::string> heard;
    void ReceiveDropItem(const std::string& item, Vector3 /*position*/, float /*yaw*/, int player, int itemID,
                         int units, const MessageInfo& info) {
        heard.push_back(item + " " + std::to_string(player) + " " + std::to_string(itemID) + " " +
                        std::to_string(units) + " from " + std::to_string(info.senderActor));
    }
    static MessageHandlers Handlers() {
        return {Handler(hx_MPMatchCalls::RECEIVE_DROP_ITEM, &DropLog::ReceiveDropItem)
                    .From(RemoteSender::ANYONE)};
    }
};

TEST_F(MasterTest, TheMasterRelaysARegisteredPlayersDropToTheOthersThroughThatPlayersView) {
    AllInARoom();
    Ref<DropLog> drops[3];
    Ref<Transform> dropper[3];
    Ref<Transform> stranger[3];  // an object that is no network player
    for (int i = 0; i < 3; ++i) {
        Player p = MakePlayer(i, Actor(1));
        drops[i] = On(i, [&] { return Ref<DropLog>(p.player->GetGameObject().AddComponent<DropLog>()); });
        dropper[i] = Ref<Transform>(&p.player->GetTransform());
        stranger[i] = On(i, [&] { return Ref<Transform>(&GameObject::Create("Crate")->GetTransform()); });
    }
    struct Case {
        const char* what;
        int device;  // where the framework raises the drop
        std::string item;
        bool byPlayer;  // dropped by the registered player's object, or by another object
        bool relayed;
    };
    const Case cases[] = {
        {"a drop on the master", 0, "Rifle", true, true},
        {"a drop on another peer", 1, "Rifle", true, false},
        {"no item type", 0, "", true, false},
        {"an object that is no player of the match", 0, "Rifle", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& d : drops) d->heard.clear();
        On(c.device, [&] {
            hx_Events::TRANSMIT_DROP_ITEM.Send(c.item, Vector3(1, 0, 1), 90.0f,
                                               c.byPlayer ? dropper[c.device] : stranger[c.device], 7, 30);
        });
        Run(3);
        EXPECT_TRUE(drops[0]->heard.empty());
        for (int i = 1; i < 3; ++i) {
            EXPECT_EQ(drops[i]->heard, c.relayed ? std::vector<std::string>{"Rifle 2 7 30 from 1"}
                                                 : std::vector<std::string>{})
                << i;
        }
    }
}

}  // namespace
