// The registries of the match's players: names by actor number, one player per object hierarchy, lookups by
// id that never return a destroyed player and find one registered later, and the clean-up that destroys
// players nobody owns and points every respawner at its team's spawn points.

#include "match/hx_mp_network_player.h"

#include <gtest/gtest.h>

#include <string>

#include "match/hx_dm_team_manager.h"
#include "match/hx_mp_player_calls.h"
#include "platform/engine/character_controller.h"
#include "platform/engine/collider.h"
#include "platform/fps/hx_damage_handler.h"
#include "platform/fps/hx_fp_player_event_handler.h"
#include "platform/fps/hx_respawner.h"
#include "tests/match/match_room.h"

namespace {

// The tests below name devices 0, 1 and 2 and their actors, so the fixture's default device count
// must be at least three.
class NetworkPlayerTest : public MatchRoomTest {};

// Device 1 has the nickname "Player" and actor number 2, so its name comes out as "Player 2",
// while "Vera" is used as it stands.
TEST_F(NetworkPlayerTest, NamesComeFromTheRoomWithTheDefaultNameMadeUniqueByTheActorNumber) {
    AllInARoom();
    On(1, [&] { Client(1).SetNickName("Player"); });
    On(2, [&] { Client(2).SetNickName("Vera"); });
    Run(4);
    struct Case {
        int actor;
        std::string name;
    };
    // Actor 999 is in no room, so its row covers the fallback for an unknown number.
    const Case cases[] = {
        {Actor(1), "Player " + std::to_string(Actor(1))},
        {Actor(2), "Vera"},
        {999, "Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actor);
        // Each device is asked, because the nicknames were set on devices 1 and 2 only and must
        // have reached the others through the room.
        for (int i = 0; i < DeviceCount(); ++i)
            EXPECT_EQ(On(i, [&] { return hx_MPNetworkPlayer::GetName(c.actor); }), c.name);
    }
}

TEST_F(NetworkPlayerTest, OnlyTheFirstPlayerOfAHierarchyRegistersUnderItsRoot) {
    AllInARoom();
    Player first = MakePlayer(0, Actor(0));
    On(0, [&] {
        auto child = GameObject::Create("Second");
        // The child is parented before its player component is added, so the second player belongs
        // to the first one's hierarchy from the start.
        child->GetTransform().SetParent(&first.player->GetTransform(), false);
        auto* second = child->AddComponent<FakePlayer>();
        second->id = Actor(1);
        EXPECT_EQ(hx_MPNetworkPlayer::Players(), std::vector<hx_MPNetworkPlayer*>{first.player.Get()});
        EXPECT_EQ(hx_MPNetworkPlayer::Get(first.player->GetTransform()), first.player.Get());
        // The second player carries this id, yet a lookup by id misses because it was not
        // registered.
        EXPECT_EQ(hx_MPNetworkPlayer::Get(Actor(1)), nullptr);
    });
}

TEST_F(NetworkPlayerTest, ADestroyedPlayerIsNeverReturnedAndALaterOneOfItsIdIsFound) {
    AllInARoom();
    Player old = MakePlayer(0, Actor(1));
    On(0, [&] {
        // This lookup succeeds before the object goes, so an answer remembered from it would show
        // up in the next one.
        EXPECT_EQ(hx_MPNetworkPlayer::Get(Actor(1)), old.player.Get());
        World::Current().DestroyImmediate(&old.player->GetGameObject());
        // This miss must not be remembered either: a new player with the same id is made next and
        // has to be found.
        EXPECT_EQ(hx_MPNetworkPlayer::Get(Actor(1)), nullptr);
    });
    Player fresh = MakePlayer(0, Actor(1));
    On(0, [&] {
        EXPECT_EQ(hx_MPNetworkPlayer::Get(Actor(1)), fresh.player.Get());
        // The id is listed once, although two players have held it.
        EXPECT_EQ(hx_MPNetworkPlayer::IDs(), std::vector<int>{Actor(1)});
    });
}

TEST_F(NetworkPlayerTest, RefreshPlayersDestroysOwnerlessPlayersAndSendsTheRestToTheirTeamsSpawnPoints) {
    AllInARoom();
    On(0, [] {
        auto* teams = GameObject::Create("Teams")->AddComponent<hx_DMTeamManager>();
        teams->AddTeam("BRAVO", Color{1, 0, 0, 1});
        teams->AddTeam("ALPHA", Color{0, 0, 1, 1});
    });
    Player kept = MakePlayer(0, Actor(1));
    Player gone = MakePlayer(0, Actor(2));
    Player orphan = MakePlayer(0, 0);  // nobody owns it
    Ref<hx_Respawner> respawner = On(0, [&] {
        // Team number 2 leads to ALPHA, the second team added, so the expected tag also checks
        // that the number picks the right team.
        kept.player->TeamNumber = 2;
        return Ref<hx_Respawner>(kept.player->GetGameObject().AddComponent<hx_Respawner>());
    });
    // Everything here happens in one step on device 0, with no frames run between the refresh and
    // the checks.
    On(0, [&] {
        // Destroy only marks the object, unlike DestroyImmediate, so the refresh meets a player
        // that is on its way out and must leave it out of both lists.
        World::Current().Destroy(&gone.player->GetGameObject());
        hx_MPNetworkPlayer::RefreshPlayers();
        EXPECT_FALSE(orphan.player) << "an ownerless player goes at once";
        EXPECT_EQ(hx_MPNetworkPlayer::Players(), std::vector<hx_MPNetworkPlayer*>{kept.player.Get()});
        EXPECT_EQ(hx_MPNetworkPlayer::IDs(), std::vector<int>{Actor(1)});
        EXPECT_EQ(respawner->m_SpawnMode, hx_Respawner::SpawnMode::SpawnPoint);
        EXPECT_EQ(respawner->SpawnPointTag, "ALPHA");
    });
}

TEST_F(NetworkPlayerTest,
       ClosenessUsesTheLargerOfTheDistanceAndThePlayersRadiusAndSeesWhatHoldsItsHeadOrFeet) {
    AllInARoom();
    // A player 2 high around (0, 1, 0) with radius 0.5, measured from its centre; the other is a box per
    // case.
    struct Case {
        const char* name;
        Vector3 otherCentre;
        Vector3 otherSize;
        float distance;
        bool close;
    };
    // The other box's near face lies at its centre x minus 0.5, so 0.9 gives 0.4 and 1.1 gives
    // 0.6. The reach is the larger of the asked distance and the radius: max(0.1, 0.5) = 0.5
    // covers 0.4 but not 0.6, and max(1, 0.5) = 1 covers 0.6. The plate is almost 1 m from the
    // player's centre, beyond that reach, so only the check at the feet can find it.
    const Case cases[] = {
        {"0.4 m away, asked for 0.1 m: the radius reaches", Vector3(0.9f, 1, 0), Vector3(1), 0.1f, true},
        {"0.6 m away, asked for 0.1 m", Vector3(1.1f, 1, 0), Vector3(1), 0.1f, false},
        {"0.6 m away, asked for 1 m", Vector3(1.1f, 1, 0), Vector3(1), 1.0f, true},
        {"a thin plate holding the feet", Vector3(0, 0, 0), Vector3(0.01f, 0.01f, 0.01f), 0.0f, true},
    };
    Player player = MakePlayer(0, Actor(0));
    On(0, [&] {
        player.player->GetGameObject().AddComponent<hx_FPPlayerEventHandler>();
        // A height of 2 centred at y 1 puts the feet at y 0, where the plate case places its box.
        player.player->GetGameObject()
            .AddComponent<BoxCollider>(Vector3(0.5f, 2, 0.5f))
            ->SetCenter(Vector3(0, 1, 0));
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        On(0, [&] {
            auto other = GameObject::Create("Other");
            other->GetTransform().SetPosition(c.otherCentre);
            auto* box = other->AddComponent<BoxCollider>(c.otherSize);
            EXPECT_EQ(player.player->IsCloseTo(*box, c.distance), c.close);
            // The box is removed at once so that it is not still in the scene for the next case.
            World::Current().DestroyImmediate(other.Get());
        });
    }
}

TEST_F(NetworkPlayerTest, TheControllersSkinWidthWidensTheReachFromWhenItIsAddedUntilItGoes) {
    AllInARoom();
    // The radius alone (0.5) does not reach a box 0.6 m from the centre; with a 0.2 skin it does.
    Player player = MakePlayer(0, Actor(0));
    // The same box is measured throughout with an asked distance of 0.1, so only the controller
    // changes the result: 0.5 + 0.2 = 0.7 reaches the face at 0.6, and 0.5 alone does not.
    On(0, [&] {
        GameObject& body = player.player->GetGameObject();
        body.AddComponent<hx_FPPlayerEventHandler>();
        body.AddComponent<BoxCollider>(Vector3(0.5f, 2, 0.5f))->SetCenter(Vector3(0, 1, 0));
        auto other = GameObject::Create("Other");
        other->GetTransform().SetPosition(Vector3(1.1f, 1, 0));
        auto* box = other->AddComponent<BoxCollider>(Vector3(1));
        EXPECT_FALSE(player.player->IsCloseTo(*box, 0.1f)) << "no controller yet";
        auto* controller = body.AddComponent<CharacterController>();
        controller->skinWidth = 0.2f;
        EXPECT_TRUE(player.player->IsCloseTo(*box, 0.1f)) << "a controller added later is seen";
        World::Current().Destroy(controller);
        EXPECT_FALSE(player.player->IsCloseTo(*box, 0.1f)) << "a controller being destroyed is not";
        auto legs = GameObject::Create("Legs");
        legs->AddComponent<CharacterController>()->skinWidth = 0.2f;
        EXPECT_FALSE(player.player->IsCloseTo(*box, 0.1f)) << "a controller outside the player is not";
        // Only the parent changes here, with no component added to the player, so the controller
        // search has to notice a change in the hierarchy too.
        legs->GetTransform().SetParent(&body.GetTransform(), false);
        EXPECT_TRUE(player.player->IsCloseTo(*box, 0.1f)) << "but it is once moved below the player";
    });
}

TEST_F(NetworkPlayerTest, TheMastersKillCallKillsThePlayerOnEveryOtherPeerAndNobodyElsesKillsIt) {
    AllInARoom();
    // Both lists are filled in device order, so index i is device i's copy of the same player.
    std::vector<Ref<hx_DamageHandler>> health;
    std::vector<Ref<RoomView>> views;
    for (int i = 0; i < DeviceCount(); ++i) {
        Player made = MakePlayer(i, Actor(1));
        On(i, [&] {
            health.emplace_back(made.player->GetGameObject().AddComponent<hx_DamageHandler>());
            views.emplace_back(made.player->GetComponent<RoomView>());
        });
    }
    Run(2);
    // The client's call goes first, because a copy already killed by the master's call could not
    // show whether this one had any effect. It is sent to ALL, so the sender's own copy must
    // ignore it as well.
    On(2, [&] { views[2]->RPC(hx_MPPlayerCalls::RECEIVE_PLAYER_KILL, RpcTarget::ALL); });
    Run(3);
    for (int i = 0; i < DeviceCount(); ++i)
        EXPECT_FALSE(health[i]->IsDead()) << "from a client, device " << i;
    On(0, [&] { views[0]->RPC(hx_MPPlayerCalls::RECEIVE_PLAYER_KILL, RpcTarget::ALL); });
    Run(3);
    // The master's own copy died by the master's damage, not by its call.
    EXPECT_FALSE(health[0]->IsDead());
    // Device 1 owns the player and device 2 only holds a copy, and both apply the master's call.
    for (int i = 1; i < DeviceCount(); ++i) EXPECT_TRUE(health[i]->IsDead()) << "device " << i;
}

}  // namespace
