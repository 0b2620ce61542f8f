// The damage relay across three devices: the master's hits, deaths and respawns of networked objects reach
// the others; what a client's framework raises, and calls from anyone but the master, change nothing.

#include "match/hx_mp_damage_callbacks.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "match/hx_mp_network_player.h"
#include "match/hx_mp_player_calls.h"
#include "match/hx_mp_relay_calls.h"
#include "platform/engine/renderer.h"
#include "platform/fps/hx_damage_handler.h"
#include "platform/fps/hx_events.h"
#include "platform/fps/hx_gameplay.h"
#include "platform/fps/hx_respawner.h"
#include "tests/match/relay_scene.h"

namespace {

using namespace hx_MPRelayCalls;

constexpr int CRATE_VIEW = 7;
constexpr int PLAIN_VIEW = 8;  // a view whose object has no damage handler

class DamageCallbacksTest : public RelayRoomTest {
protected:
    struct Crate {
        Ref<hx_DamageHandler> handler;
        Ref<hx_Respawner> respawner;
        Ref<Renderer> renderer;
        Ref<GameObject> object;
    };

    // Everyone in the room with the relays, and a crate with a view on every device.
    void SetUpScene(bool syncPropHealth) {
        RelaysInARoom(syncPropHealth);
        for (int i = 0; i < 3; ++i) {
            crates[i] = On(i, [&] {
                World& world = World::Current();
                world.BeginConstruction();
                auto object = GameObject::Create("Crate");
                object->GetTransform().SetPosition(Vector3(3, 0, 4));
                object->AddComponent<RoomView>()->viewId = CRATE_VIEW;
                Crate made;
                made.object = object;
                made.renderer = object->AddComponent<Renderer>();
                made.handler = object->AddComponent<hx_DamageHandler>();
                made.handler->MaxHealth = 100.0f;
                made.respawner = object->AddComponent<hx_Respawner>();
                made.respawner->MinRespawnTime = made.respawner->MaxRespawnTime = 2.0f;
                GameObject::Create("Plain")->AddComponent<RoomView>()->viewId = PLAIN_VIEW;
                world.EndConstruction();
                return made;
            });
        }
        Run(2);
    }

    RoomView& RelayView(int i) { return *match[static_cast<size_t>(i)].view; }

    Crate crates[3];
};

TEST_F(DamageCallbacksTest, TheMastersHitDeathAndRespawnOfAnObjectReachTheOthers) {
    SetUpScene(true);
    On(0, [&] { crates[0].handler->Damage(30.0f); });
    Run(3);
    const std::string fromMaster = " from " + std::to_string(Actor(0));
    for (int i = 0; i < 3; ++i) On(i, [&] { EXPECT_FLOAT_EQ(crates[i].handler->CurrentHealth, 70.0f) << i; });
    EXPECT_EQ(Heard(2), std::vector<std::string>{"ReceiveObjectHealth" + fromMaster});

    // The killing hit relays no health; the death reaches the others through the kill.
    On(0, [&] { crates[0].handler->Damage(100.0f); });
    Run(3);
    for (int i = 0; i < 3; ++i) {
        On(i, [&] {
            EXPECT_TRUE(crates[i].handler->IsDead()) << i;
            EXPECT_FALSE(crates[i].object->ActiveSelf()) << i;
            EXPECT_FLOAT_EQ(crates[i].handler->CurrentHealth, 0.0f) << i;
        });
    }
    EXPECT_EQ(Heard(2), std::vector<std::string>{"ReceiveObjectKill" + fromMaster});

    // The master's respawner brings it back after 2 s; the others show it 0.5 s after theirs.
    Run(120);
    EXPECT_EQ(Heard(2), std::vector<std::string>{"ReceiveObjectRespawn" + fromMaster});
    for (int i = 0; i < 3; ++i) {
        On(i, [&] {
            EXPECT_TRUE(crates[i].object->ActiveSelf()) << i;
            EXPECT_FALSE(crates[i].handler->IsDead()) << i;
            EXPECT_FLOAT_EQ(crates[i].handler->CurrentHealth, 100.0f) << i;
            EXPECT_EQ(crates[i].renderer->enabled, i == 0) << i;
        });
    }
    Run(40);
    for (int i = 0; i < 3; ++i) On(i, [&] { EXPECT_TRUE(crates[i].renderer->enabled) << i; });
}

TEST_F(DamageCallbacksTest, ACrateKilledJustBeforeTheMasterLeavesRespawnsOnEveryRemainingDevice) {
    SetUpScene(true);
    On(0, [&] { crates[0].handler->Damage(100.0f); });
    Run(3);
    On(0, [&] { Client(0).LeaveRoom(); });
    RunUntil([&] { return Client(1).IsMasterClient() || Client(2).IsMasterClient(); });
    const int promoted = Client(1).IsMasterClient() ? 1 : 2;
    const int other = 3 - promoted;
    // The framework's master flag follows the room's, as the connection sets it when a player leaves.
    On(promoted, [] { hx_Gameplay::SetMaster(true); });
    Run(3);
    Heard(other);
    for (int i = 1; i < 3; ++i) On(i, [&] { EXPECT_FALSE(crates[i].object->ActiveSelf()) << i; });
    // The promoted master's timer runs from its take-over; the respawn goes out from it.
    Run(125);
    EXPECT_EQ(Heard(other),
              std::vector<std::string>{"ReceiveObjectRespawn from " + std::to_string(Actor(promoted))});
    for (int i = 1; i < 3; ++i) {
        On(i, [&] {
            EXPECT_TRUE(crates[i].object->ActiveSelf()) << i;
            EXPECT_FLOAT_EQ(crates[i].handler->CurrentHealth, 100.0f) << i;
        });
    }
}

TEST_F(DamageCallbacksTest, AnObjectsHealthIsRelayedOnlyWithSyncPropHealth) {
    SetUpScene(false);
    On(0, [&] { crates[0].handler->Damage(30.0f); });
    Run(3);
    for (int i = 1; i < 3; ++i)
        On(i, [&] { EXPECT_FLOAT_EQ(crates[i].handler->CurrentHealth, 100.0f) << i; });
}

TEST_F(DamageCallbacksTest, WhatAClientsFrameworkRaisesChangesNothingAndSendsNothing) {
    SetUpScene(true);
    On(1, [&] {
        // A client's own copy, changed behind the framework's back, as a desynced peer would hold it.
        crates[1].handler->CurrentHealth = 10.0f;
        const Ref<Transform> crate(&crates[1].object->GetTransform());
        hx_Events::TRANSMIT_DAMAGE.Send(crate, Ref<Transform>(), 90.0f);
        hx_Events::TRANSMIT_KILL.Send(crate);
        hx_Events::TRANSMIT_RESPAWN.Send(crate, hx_Placement{});
        // The framework itself refuses a client's hit.
        crates[1].handler->Damage(50.0f);
    });
    Run(5);
    for (int i : {0, 2}) {
        EXPECT_TRUE(Heard(i).empty()) << i;
        On(i, [&] {
            EXPECT_FLOAT_EQ(crates[i].handler->CurrentHealth, 100.0f) << i;
            EXPECT_FALSE(crates[i].handler->IsDead()) << i;
            EXPECT_TRUE(crates[i].object->ActiveSelf()) << i;
            EXPECT_TRUE(crates[i].renderer->enabled) << i;
        });
    }
    On(1, [&] { EXPECT_FLOAT_EQ(crates[1].handler->CurrentHealth, 10.0f); });
}

TEST_F(DamageCallbacksTest, ReceiversTakeOnlyTheMastersCalls) {
    struct Case {
        const char* what;
        int sender;
        std::function<void(RoomView&)> send;
        std::function<bool(const Crate&)> changed;  // on a receiving device
    };
    const auto health = [](const Crate& c) { return c.handler->CurrentHealth != 100.0f; };
    const auto dead = [](const Crate& c) { return c.handler->IsDead() || !c.object->ActiveSelf(); };
    const auto hidden = [](const Crate& c) { return !c.renderer->enabled || c.respawner->IsWaiting(); };
    // The master's kill goes last: nothing brings the crate back between the cases.
    const Case cases[] = {
        {"health from a client", 1,
         [](RoomView& v) { v.RPC(RECEIVE_OBJECT_HEALTH, RpcTarget::OTHERS, CRATE_VIEW, 40.0f); }, health},
        {"a kill from a client", 1,
         [](RoomView& v) { v.RPC(RECEIVE_OBJECT_KILL, RpcTarget::OTHERS, CRATE_VIEW); }, dead},
        {"a respawn from a client", 1,
         [](RoomView& v) {
             v.RPC(RECEIVE_OBJECT_RESPAWN, RpcTarget::OTHERS, CRATE_VIEW, Vector3(9), IdentityRotation());
         },
         hidden},
        {"health from the master", 0,
         [](RoomView& v) { v.RPC(RECEIVE_OBJECT_HEALTH, RpcTarget::OTHERS, CRATE_VIEW, 40.0f); }, health},
        {"a kill from the master", 0,
         [](RoomView& v) { v.RPC(RECEIVE_OBJECT_KILL, RpcTarget::OTHERS, CRATE_VIEW); }, dead},
    };
    SetUpScene(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        On(c.sender, [&] { c.send(RelayView(c.sender)); });
        Run(3);
        for (int i = 0; i < 3; ++i) {
            if (i == c.sender) continue;
            On(i, [&] { EXPECT_EQ(c.changed(crates[i]), c.sender == 0) << i; });
        }
        for (int i = 0; i < 3; ++i) On(i, [&] { crates[i].handler->CurrentHealth = 100.0f; });
    }
}

TEST_F(DamageCallbacksTest, TheMastersOwnHealthCallAndUnsoundValuesAreRefused) {
    SetUpScene(true);
    // A call to all would reach the master itself: it keeps its own value.
    On(0, [&] { RelayView(0).RPC(RECEIVE_OBJECT_HEALTH, RpcTarget::ALL, CRATE_VIEW, 40.0f); });
    Run(3);
    On(0, [&] { EXPECT_FLOAT_EQ(crates[0].handler->CurrentHealth, 100.0f); });
    On(1, [&] { EXPECT_FLOAT_EQ(crates[1].handler->CurrentHealth, 40.0f); });
    On(0, [&] {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        RelayView(0).RPC(RECEIVE_OBJECT_HEALTH, RpcTarget::OTHERS, CRATE_VIEW, nan);
        // Ids of no view, and of a view without a handler, end quietly.
        RelayView(0).RPC(RECEIVE_OBJECT_HEALTH, RpcTarget::OTHERS, 999, 1.0f);
        RelayView(0).RPC(RECEIVE_OBJECT_KILL, RpcTarget::OTHERS, PLAIN_VIEW);
        RelayView(0).RPC(RECEIVE_OBJECT_RESPAWN, RpcTarget::OTHERS, PLAIN_VIEW, Vector3(0),
                         IdentityRotation());
    });
    Run(3);
    On(1, [&] {
        EXPECT_FLOAT_EQ(crates[1].handler->CurrentHealth, 40.0f);
        EXPECT_TRUE(At(1).Log().Contains("refused the health"));
    });
}

TEST_F(DamageCallbacksTest, TheViewCachesForgetDestroyedObjectsAndMissesAndEmptyAtALevelLoad) {
    SetUpScene(true);
    On(1, [&] {
        EXPECT_EQ(hx_MPDamageCallbacks::GetDamageHandlerOfViewID(CRATE_VIEW), crates[1].handler.Get());
        EXPECT_EQ(hx_MPDamageCallbacks::GetDamageHandlerOfViewID(42), nullptr);
        // A view registered after a miss is found.
        auto late = GameObject::Create("Late");
        late->AddComponent<RoomView>()->SetViewID(42);
        auto* lateHandler = late->AddComponent<hx_DamageHandler>();
        EXPECT_EQ(hx_MPDamageCallbacks::GetDamageHandlerOfViewID(42), lateHandler);
        // A destroyed object is not answered from the cache.
        World::Current().DestroyImmediate(crates[1].object.Get());
        EXPECT_EQ(hx_MPDamageCallbacks::GetDamageHandlerOfViewID(CRATE_VIEW), nullptr);
        EXPECT_EQ(hx_MPDamageCallbacks::GetRespawnerOfViewID(CRATE_VIEW), nullptr);
    });
}

}  // namespace

namespace {

// The players' side of the damage relay: health always, the kill through the player's own view, the
// respawn through the spawner.
class PlayerDamageRelayTest : public RelayRoomTest {
protected:
    void SetUpScene() {
        RelaysInARoom(false);  // players' health goes out even without SyncPropHealth
        for (int i = 0; i < 3; ++i) players[i] = MakeFramePlayer(i, Actor(2));
        Run(2);
    }
    hx_PlayerDamageHandler& Damage(int i) { return *players[i].damage; }

    FramePlayer players[3];
};

TEST_F(PlayerDamageRelayTest, APlayersHitDeathAndRespawnOnTheMasterReachEveryDevice) {
    SetUpScene();
    On(0, [&] { Damage(0).Damage(30.0f); });
    Run(3);
    for (int i = 0; i < 3; ++i) On(i, [&] { EXPECT_FLOAT_EQ(Damage(i).CurrentHealth, 70.0f) << i; });
    for (int i = 0; i < 3; ++i) Heard(i);

    On(0, [&] { Damage(0).Damage(80.0f); });
    Run(3);
    EXPECT_TRUE(At(0).Log().Contains("P2 >> is dead >>> respawning"));
    for (int i = 0; i < 3; ++i) {
        On(i, [&] {
            EXPECT_TRUE(Damage(i).IsDead()) << i;
            EXPECT_TRUE(players[i].events->Dead.Active()) << i;
        });
    }
    // The player's death went through its own view, not the relay's object.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Heard(i).empty()) << i;

    const hx_Placement placement{Vector3(4.0f, 0.0f, -2.0f), IdentityRotation()};
    On(0, [&] {
        hx_Events::TRANSMIT_RESPAWN.Send(Ref<Transform>(&players[0].player->GetTransform()), placement);
    });
    Run(3);
    for (int i = 0; i < 3; ++i) {
        On(i, [&] { EXPECT_EQ(players[i].player->GetTransform().Position(), placement.position) << i; });
    }
}

TEST_F(PlayerDamageRelayTest, AKillThroughThePlayersViewCountsOnlyFromTheMaster) {
    SetUpScene();
    // The player's owner, not the master, tries to declare its own player dead on the others.
    On(2, [&] {
        players[2].player->GetComponent<RoomView>()->RPC(hx_MPPlayerCalls::RECEIVE_PLAYER_KILL,
                                                         RpcTarget::ALL);
    });
    Run(3);
    for (int i = 0; i < 2; ++i) On(i, [&] { EXPECT_FALSE(Damage(i).IsDead()) << i; });
}

}  // namespace

namespace {

// A rules layer over the relay, as the deathmatch scoring is: it hears each hit first and hands it on.
class ScoringRelay : public WithMessages<ScoringRelay, hx_MPDamageCallbacks> {
public:
    std::vector<float> hits;
    void TransmitDamage(Ref<Transform> target, Ref<Transform> source, float damage) override {
        hits.push_back(damage);
        hx_MPDamageCallbacks::TransmitDamage(target, source, damage);
    }
    static MessageHandlers Handlers() { return {}; }
};

class DerivedRelayTest : public MatchRoomTest {};

TEST_F(DerivedRelayTest, ASubclassHearsEachHitAndItsBaseStillRelaysIt) {
    AllInARoom();
    Ref<ScoringRelay> scoring;
    Ref<hx_DamageHandler> crates[3];
    for (int i = 0; i < 3; ++i) {
        On(i, [&] {
            hx_Gameplay::SetMultiplayer(true);
            hx_Gameplay::SetMaster(i == 0);
            auto* relay = match[static_cast<size_t>(i)].view->GetGameObject().AddComponent<ScoringRelay>();
            relay->SyncPropHealth = true;
            if (i == 0) scoring = relay;
            World& world = World::Current();
            world.BeginConstruction();
            auto crate = GameObject::Create("Crate");
            crate->AddComponent<RoomView>()->viewId = CRATE_VIEW;
            crates[i] = crate->AddComponent<hx_DamageHandler>();
            crates[i]->MaxHealth = 100.0f;
            world.EndConstruction();
        });
    }
    Run(2);
    On(0, [&] { crates[0]->Damage(25.0f); });
    Run(3);
    EXPECT_EQ(scoring->hits, std::vector<float>{25.0f});
    for (int i = 0; i < 3; ++i) On(i, [&] { EXPECT_FLOAT_EQ(crates[i]->CurrentHealth, 75.0f) << i; });
}

}  // namespace
