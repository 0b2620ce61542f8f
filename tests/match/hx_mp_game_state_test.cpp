/*
 * Checks how the master's game state is assembled, sent and applied on the other devices. The
 * state is one table: the phase and clock under names, each player's stats under the actor number,
 * and an object's health under its negated view id. Tests change values on device 0, send them
 * through the master or as a raw call, run three frames for delivery and then read the copies on
 * devices 1 and 2. Each device has its own players and scene, so a difference between them shows
 * what the state carried.
 */
#include "match/hx_mp_game_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <utility>

#include "match/hx_mp_clock.h"
#include "match/hx_mp_pickup_manager.h"
#include "platform/fps/hx_damage_handler.h"
#include "platform/fps/hx_item_pickup.h"
#include "tests/match/match_room.h"

namespace {

using hx_MPMatchCalls::RECEIVE_GAME_STATE;
using Phase = hx_MPMaster::GamePhase;

// Destructible objects with views 5, 6 and 7, and pickups placed where their ids are 1, 9 and 11.
struct SceneObjects {
    std::map<int, Ref<hx_DamageHandler>> objects;  // by view id
    std::map<int, Ref<hx_ItemPickup>> pickups;     // by id
    Ref<hx_MPPickupManager> manager;

    bool Active(int view) const { return objects.at(view)->GetGameObject().ActiveSelf(); }
    float Health(int view) const { return objects.at(view)->CurrentHealth; }
    // Returns the whole set by id, so one comparison also catches a pickup that was hidden or
    // shown by mistake.
    std::map<int, bool> PickupsShown() const {
        std::map<int, bool> shown;
        for (const auto& [id, pickup] : pickups) shown[id] = pickup->GetGameObject().ActiveSelf();
        return shown;
    }
};

// The first index of players and scene is the device; the second index of players is the actor
// number less one, so players[2][0] is device 2's copy of actor 1.
class GameStateTest : public MatchRoomTest {
protected:
    // Players of actors 1 and 2 on every device, and a scene with destructible objects and pickups.
    void SetUpScene() {
        AllInARoom();
        for (int i = 0; i < 3; ++i) {
            players[i][0] = MakePlayer(i, 1);
            players[i][1] = MakePlayer(i, 2);
            scene[i] = On(i, [] {
                SceneObjects made;
                made.manager = GameObject::Create("Relays")->AddComponent<hx_MPPickupManager>();
                for (int view : {5, 6, 7}) {
                    auto object = GameObject::Create("Crate" + std::to_string(view));
                    object->AddComponent<RoomView>()->viewId = view;
                    made.objects[view] = object->AddComponent<hx_DamageHandler>();
                    // Both values are set, so the object starts at 100 without relying on when the
                    // handler takes over its maximum.
                    made.objects[view]->MaxHealth = made.objects[view]->CurrentHealth = 100.0f;
                }
                // No id is assigned here: each z is chosen so that the pickup arrives at the
                // paired id by itself, which is confirmed once the frames below have run.
                for (const auto& [id, z] : {std::pair{1, -0.019f}, {9, 0.095f}, {11, 0.115f}}) {
                    auto object = GameObject::Create("Pickup" + std::to_string(id));
                    object->GetTransform().SetPosition(Vector3(0.0f, 0.0f, z));
                    made.pickups[id] = object->AddComponent<hx_ItemPickup>();
                }
                return made;
            });
        }
        Run(2);
        for (int i = 0; i < 3; ++i) {
            On(i, [&] {
                // The later tests name pickups by these ids, so a mismatch is reported here first.
                // A failed ASSERT leaves only this lambda; the test itself goes on.
                for (const auto& [id, pickup] : scene[i].pickups) ASSERT_EQ(pickup->ID, id);
            });
        }
    }
    // Sends a hand-made table past the assembling code, so receivers can be given values that a
    // real master would not produce. It does come from the master, so a refusal is due to the
    // content and not to the sender.
    void SendFromMaster(const ValueMap& state) {
        On(0, [&] { match[0].view->RPC(RECEIVE_GAME_STATE, RpcTarget::OTHERS, state); });
        Run(3);
    }

    Player players[3][2];
    SceneObjects scene[3];
};

TEST_F(GameStateTest, AFullStateCarriesPhaseClockStatsObjectsAndPickupsToTheOthers) {
    SetUpScene();
    On(0, [&] {
        hx_MPMaster::SetPhase(Phase::BetweenGames);
        hx_MPClock::Set(12.0f, 20.0f);
        players[0][0].player->TeamNumber = 0;
        players[0][0].player->Shots = 4;
        players[0][1].stats->Kills = 3;
        players[0][1].player->GetTransform().SetPosition(Vector3(5, 0, 2));
        scene[0].objects[5]->CurrentHealth = 0.0f;              // destroyed
        scene[0].objects[6]->CurrentHealth = 40.0f;             // damaged
        scene[0].pickups[1]->GetGameObject().SetActive(false);  // taken, and its id equals actor 1's number
        scene[0].pickups[11]->GetGameObject().SetActive(false);
        // With no player given, the state goes to everyone else, which is why devices 1 and 2 are
        // both checked below.
        match[0].master->TransmitGameState(Ref<RoomPlayer>());
    });
    // One receiver's damaged object is already inactive: it is not brought back.
    On(2, [&] { scene[2].objects[6]->GetGameObject().SetActive(false); });
    Run(3);
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        On(i, [&] {
            EXPECT_EQ(hx_MPMaster::Phase(), Phase::BetweenGames);
            // The clock keeps running during delivery; three frames at 60 a second are 0.05 s,
            // well within the tolerance.
            EXPECT_NEAR(hx_MPClock::TimeLeft(), 12.0f, 0.2f);
            EXPECT_EQ(hx_MPClock::Duration(), 20.0f);
            EXPECT_EQ(players[i][0].player->Shots, 4);
            EXPECT_EQ(players[i][1].stats->Kills, 3);
            EXPECT_EQ(players[i][1].player->LastMasterPosition, Vector3(5, 0, 2));
            // A health of 0 arrives as a destroyed object, so the receiver deactivates it instead
            // of just copying the number.
            EXPECT_FALSE(scene[i].Active(5));
            EXPECT_EQ(scene[i].Health(6), 40.0f);
            // Device 2 had switched this object off itself: it takes the health of 40 but stays
            // inactive, while on device 1 the object stays active.
            EXPECT_EQ(scene[i].Active(6), i == 1);
            EXPECT_TRUE(scene[i].Active(7));
            EXPECT_EQ(scene[i].PickupsShown(), (std::map<int, bool>{{1, false}, {9, true}, {11, false}}));
            // The spawner is handed the state once for each one received, not once per player in
            // it.
            ASSERT_EQ(match[i].spawner->states.size(), 1u);
        });
    }
}

TEST_F(GameStateTest, TheStateIsAssembledOnTheMasterOnly) {
    SetUpScene();
    On(1, [] { EXPECT_TRUE(hx_MPGameState::Assemble().empty()); });
    On(0, [&] {
        const ValueMap first = hx_MPGameState::Assemble();
        EXPECT_TRUE(first.contains(1));
        EXPECT_TRUE(first.contains(2));
        // View 5 is stored under -5, so an object's view id cannot meet the actor number of a
        // player in the same table.
        EXPECT_TRUE(first.contains(-5));
        EXPECT_FALSE(first.contains(0));
        // Each assembly gives every player a fresh table, so a kept one is not changed under a sent state.
        players[0][0].player->Shots = 9;
        const ValueMap second = hx_MPGameState::Assemble();
        // If both states shared one table, the first would read 9 here as well.
        EXPECT_EQ(first.at(1).TryGet<ValueMap>()->at("Shots"), Value(0));
        EXPECT_EQ(second.at(1).TryGet<ValueMap>()->at("Shots"), Value(9));
    });
}

TEST_F(GameStateTest, APartialStateTouchesOnlyTheNamedPlayers) {
    SetUpScene();
    On(0, [&] {
        players[0][0].stats->Kills = 5;
        players[0][0].stats->Deaths = 2;
        players[0][1].stats->Kills = 7;
        At(0).Log().Clear();
        // Two mistakes in one call: a repeated player and an unknown stat. Each is logged, and the
        // valid stat still goes out, as the 7 kills on device 1 show.
        match[0].master->TransmitPlayerState({2, 2}, std::vector<std::string>{"Kills", "Nope"});
        EXPECT_TRUE(At(0).Log().Contains("Trying to add same player twice to a partial game state"));
        EXPECT_TRUE(At(0).Log().Contains(
            "Error: (hx_MPMaster) Player stat 'Nope' could not be retrieved from player 2."));
    });
    At(1).Log().Clear();
    Run(3);
    On(1, [&] {
        EXPECT_EQ(players[1][1].stats->Kills, 7);
        // The master holds 5 kills and 2 deaths for this player, so zeros here prove that they
        // were not sent along.
        EXPECT_EQ(players[1][0].stats->Kills, 0);
        EXPECT_EQ(players[1][0].stats->Deaths, 0);
        // The receiver goes through its own players and logs those the state does not mention; in
        // a partial state that is expected, and their stats stay as they were.
        EXPECT_TRUE(At(1).Log().Contains("Failed to extract player 1 stats from gamestate"));
    });
    // The per-player form pairs each id with its own list.
    On(0, [&] {
        match[0].master->TransmitPlayerState({1, 2},
                                             std::vector<std::vector<std::string>>{{"Deaths"}, {"Kills"}});
    });
    Run(3);
    On(1, [&] {
        // Player 1 was paired with Deaths alone: the 2 arrives, while the master's 5 kills stay
        // behind.
        EXPECT_EQ(players[1][0].stats->Deaths, 2);
        EXPECT_EQ(players[1][0].stats->Kills, 0);
    });
}

TEST_F(GameStateTest, UnsoundPhaseClockOrHealthFromTheMasterIsRefused) {
    SetUpScene();
    // The receiver gets a sound phase and clock of its own first, so any value taken from a
    // refused state would stand out.
    On(1, [] {
        hx_MPMaster::SetPhase(Phase::Playing);
        hx_MPClock::Set(100.0f, 300.0f);
    });
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        ValueMap state;
    };
    // The int clock has plausible numbers of the wrong kind, and its duration equals the present
    // one, so it is the time left that would give it away: 5 instead of nearly 100.
    const Case cases[] = {
        {"a phase past the enumeration", {{"Phase", Value(3)}}},
        {"a negative phase", {{"Phase", Value(-1)}}},
        {"a phase of another kind", {{"Phase", Value("Playing")}}},
        {"a time left that is not finite", {{"TimeLeft", Value(nan)}, {"Duration", Value(300.0f)}}},
        {"a negative duration", {{"TimeLeft", Value(5.0f)}, {"Duration", Value(-1.0f)}}},
        {"a clock of ints", {{"TimeLeft", Value(5)}, {"Duration", Value(300)}}},
        {"a health that is not finite", {{-5, Value(nan)}}},
        {"a player's table that is not a table", {{1, Value(3)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SendFromMaster(c.state);
        On(1, [&] {
            EXPECT_EQ(hx_MPMaster::Phase(), Phase::Playing);
            EXPECT_EQ(hx_MPClock::Duration(), 300.0f);
            // The scene is shared by the eight cases and the clock runs on, but only for 24 frames
            // or 0.4 s, so the bound leaves ample room. A NaN would fail it too, since no
            // comparison with NaN holds.
            EXPECT_GT(hx_MPClock::TimeLeft(), 90.0f);
            EXPECT_EQ(scene[1].Health(5), 100.0f);
            EXPECT_TRUE(scene[1].Active(5));
        });
    }
}

}  // namespace
