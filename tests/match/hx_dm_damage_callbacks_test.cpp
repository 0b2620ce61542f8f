/*
 * Checks what a hit does to kills, deaths, score and the kill message in a room of three devices.
 * Each case sets the teams on every device, raises one damage event on one of them, runs a few
 * frames and compares every device with the values it held before. The cases run in one room
 * without a reset, so the counts add up from case to case and the changes are compared instead of
 * the totals.
 */
#include "match/hx_dm_damage_callbacks.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/fps/hx_events.h"
#include "tests/match/dm_room.h"

namespace {

class DMKillScoringTest : public DMRoomTest {
protected:
    // Everyone in a room with the level's teams, the deathmatch relay on the match object, and every
    // device's player on every device.
    void SetUp() override {
        AllInARoom();
        for (int i = 0; i < 3; ++i) {
            MakeTeams(i);
            On(i, [&] {
                match[static_cast<size_t>(i)].view->GetGameObject().AddComponent<hx_DMDamageCallbacks>();
            });
            players.emplace_back();
            for (int a = 0; a < 3; ++a) players.back().push_back(MakePlayer(i, Actor(a)));
        }
        Run(2);
    }

    using Counts = std::array<int, 3>;  // kills, deaths, score: counter 0, 1, 2
    // Reads the copy that device i holds of device a's player, so the same a read with each i
    // shows whether the devices agree.
    Counts CountsOf(int i, int a) {
        const hx_DMPlayerStats& s = *players[static_cast<size_t>(i)][static_cast<size_t>(a)].stats;
        return {s.Kills, s.Deaths, s.Score};
    }

    std::vector<std::vector<Player>> players;  // by device, then by the actor's device
};

TEST_F(DMKillScoringTest, AKillingHitScoresOnceOnTheMasterAndEveryDeviceSeesTheStatsAndTheKill) {
    // Both markers are negative so that a test for source >= 0 picks out real players. ENVIRONMENT
    // sends the wall's transform as the source, while NOBODY sends an empty reference.
    constexpr int ENVIRONMENT = -1;  // a scene object that is no player
    constexpr int NOBODY = -2;       // no source at all
    struct Case {
        const char* what;
        int target, source;  // the devices whose players they are
        int targetTeam, sourceTeam;
        float healthAfter, damage;
        int raisedOn;             // the device whose framework raises the hit
        // Both are in the order kills, deaths, score. An enemy kill is {0, 1, -1} for the target
        // and {1, 0, 1} for the source, while a kill inside team 2 costs the killer one point and
        // adds no kill or death.
        Counts target_, source_;  // the changes
        bool killMessage;
    };
    // Health after the hit plus the damage gives the health before it. With -5 and 30 that was 25,
    // so the hit killed; with -30 and 30 it was 0, so the player was already down and nothing may
    // be counted again.
    const Case cases[] = {
        {"an enemy", 1, 2, 1, 2, 0.0f, 30.0f, 0, {0, 1, -1}, {1, 0, 1}, true},
        {"a team kill in team 2", 1, 2, 2, 2, 0.0f, 30.0f, 0, {0, 0, 0}, {0, 0, -1}, true},
        {"killing oneself", 1, 1, 1, 1, -5.0f, 30.0f, 0, {0, 1, -1}, {0, 1, -1}, true},
        {"both in team 0 are enemies", 2, 1, 0, 0, 0.0f, 30.0f, 0, {0, 1, -1}, {1, 0, 1}, true},
        {"the master's own player killed", 0, 1, 1, 2, -10.0f, 25.0f, 0, {0, 1, -1}, {1, 0, 1}, true},
        {"the environment", 1, ENVIRONMENT, 1, 2, 0.0f, 30.0f, 0, {0, 0, 0}, {0, 0, 0}, false},
        {"no source", 1, NOBODY, 1, 2, 0.0f, 30.0f, 0, {0, 0, 0}, {0, 0, 0}, false},
        {"no damage", 1, 2, 1, 2, 0.0f, 0.0f, 0, {0, 0, 0}, {0, 0, 0}, false},
        {"negative damage", 1, 2, 1, 2, 0.0f, -5.0f, 0, {0, 0, 0}, {0, 0, 0}, false},
        {"a hit on a player already down", 1, 2, 1, 2, -30.0f, 30.0f, 0, {0, 0, 0}, {0, 0, 0}, false},
        {"a hit that leaves health", 1, 2, 1, 2, 40.0f, 30.0f, 0, {0, 0, 0}, {0, 0, 0}, false},
        {"a hit raised on another peer", 1, 2, 1, 2, 0.0f, 30.0f, 1, {0, 0, 0}, {0, 0, 0}, false},
    };
    Ref<GameObject> wall = On(0, [] { return GameObject::Create("Wall"); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a player as source this falls back to the target, which keeps the index valid.
        // The source counters are then skipped below, as they are when a player kills himself,
        // because they would be the target's own.
        const int sourcePlayer = c.source >= 0 ? c.source : c.target;  // whose counts are watched
        Counts before[3][2];
        for (int i = 0; i < 3; ++i) {
            On(i, [&] {
                players[static_cast<size_t>(i)][static_cast<size_t>(c.target)].player->TeamNumber =
                    c.targetTeam;
                if (c.source >= 0)
                    players[static_cast<size_t>(i)][static_cast<size_t>(c.source)].player->TeamNumber =
                        c.sourceTeam;
                // Cleared on every device, so that a line left by the case before can neither pass
                // for this one's nor spoil a case that expects no message.
                match[static_cast<size_t>(i)].killerText->text = "";
            });
            before[i][0] = CountsOf(i, c.target);
            before[i][1] = CountsOf(i, sourcePlayer);
        }
        On(c.raisedOn, [&] {
            const auto& here = players[static_cast<size_t>(c.raisedOn)];
            FakePlayer& victim = *here[static_cast<size_t>(c.target)].player;
            // The health is set before the event goes out and already has the damage taken off. It
            // changes on the raising device alone, whose own copies of the players also supply
            // both transforms.
            victim.health = c.healthAfter;
            Ref<Transform> source;
            if (c.source >= 0)
                source = Ref<Transform>(&here[static_cast<size_t>(c.source)].player->GetTransform());
            if (c.source == ENVIRONMENT) source = Ref<Transform>(&wall->GetTransform());
            hx_Events::TRANSMIT_DAMAGE.Send(Ref<Transform>(&victim.GetTransform()), source, c.damage);
        });
        // Gives the master's counts and the kill message time to reach the other two devices
        // before they are read.
        Run(3);
        const std::string killLine =
            c.killMessage ? On(0,
                               [&] {
                                   return hx_MPNetworkPlayer::GetName(Actor(sourcePlayer)) +
                                          "  ->  killed  ->  " + hx_MPNetworkPlayer::GetName(Actor(c.target));
                               })
                          : "";
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE("device " + std::to_string(i));
            const Counts target = CountsOf(i, c.target);
            const Counts source = CountsOf(i, sourcePlayer);
            for (size_t k = 0; k < 3; ++k) {
                EXPECT_EQ(target[k] - before[i][0][k], c.target_[k]) << "target counter " << k;
                if (sourcePlayer != c.target) {
                    EXPECT_EQ(source[k] - before[i][1][k], c.source_[k]) << "source counter " << k;
                }
            }
            EXPECT_EQ(match[static_cast<size_t>(i)].killerText->text, killLine);
        }
    }
}

}  // namespace
