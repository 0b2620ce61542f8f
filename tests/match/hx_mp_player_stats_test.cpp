/*
 * Checks the player stats components on one simulated device: how stats are declared and read,
 * which received values are accepted, and what a full reset does. The tests build a FakePlayer
 * with a stats component on a child object, except for one that leaves the player out and one that
 * needs only a table. They then work through Get, Set, All and SetFromHashtable inside On(0, ...),
 * so the calls run in that device's world. The fake player holds most of the state the stats read
 * and write, so expectations look at its fields as well as at the stats.
 */
#include "match/hx_mp_player_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "match/hx_dm_player_stats.h"
#include "match/hx_mp_team_manager.h"
#include "platform/engine/world.h"
#include "platform/room/room_view.h"
#include "tests/match/match_fixture.h"
#include "tests/match/match_players.h"

namespace {

// NaN and infinity are both needed: a check for NaN alone would let infinity through.
constexpr float NOT_FINITE = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

class PlayerStatsTest : public MatchTest {
protected:
    PlayerStatsTest() : MatchTest(1) {}

    // The player must exist before the stats component is added, because the stats look for it at
    // that moment and declare nothing without it. The pointers are plain ones into device 0's
    // world. A test with two players gives them different ids.
    template <typename Stats = hx_DMPlayerStats>
    std::pair<FakePlayer*, Stats*> MakePlayer(int id = 1) {
        return On(0, [&] {
            auto root = GameObject::Create("Player" + std::to_string(id));
            auto* player = root->AddComponent<FakePlayer>();
            player->id = id;
            // The stats sit below the network player's object, as on the player templates.
            auto body = World::Current().CreateObject("Body", &root->GetTransform());
            return std::pair{player, body->template AddComponent<Stats>()};
        });
    }
    void MakeTeams() {
        On(0, [] {
            auto* teams = GameObject::Create("Teams")->AddComponent<hx_MPTeamManager>();
            teams->AddTeam("BRAVO", Color{});
            teams->Awake();
        });
    }
};

// All() hands out a reference to one table that later calls refill, so a caller that keeps the
// reference sees new values after the next call.
TEST_F(PlayerStatsTest, StatsAreDeclaredInOrderAndReadIntoOneKeptTable) {
    auto [player, stats] = MakePlayer();
    On(0, [&] {
        std::vector<std::string> names;
        for (const auto& [n, g] : stats->Getters) names.push_back(n);
        // The comparison covers order as well as names, so a container that sorts its keys would
        // fail here: "Deaths" would come before "Type".
        EXPECT_EQ(names, (std::vector<std::string>{"Type", "Team", "Health", "Shots", "Position", "Rotation",
                                                   "Items", "Weapon", "Deaths", "Kills", "Score"}));
        player->PlayerTypeName = "Soldier";
        // Written straight onto the player, not through Set, so reading it back needs no team
        // manager.
        player->TeamNumber = 2;
        player->health = 40.0f;
        player->Shots = 7;
        player->GetTransform().SetPosition(Vector3(1, 2, 3));
        player->weapon = 3;
        stats->Kills = 4;
        const ValueMap& first = stats->All();
        player->Shots = 8;
        const ValueMap& second = stats->All();
        EXPECT_EQ(&first, &second);
        EXPECT_EQ(second.at("Shots"), Value(8));
        EXPECT_EQ(second.at("Type"), Value("Soldier"));
        EXPECT_EQ(second.at("Team"), Value(2));
        EXPECT_EQ(second.at("Health"), Value(40.0f));
        EXPECT_EQ(second.at("Position"), Value(Vector3(1, 2, 3)));
        EXPECT_EQ(second.at("Weapon"), Value(3));
        EXPECT_EQ(second.at("Kills"), Value(4));
        // Without a damage handler or a weapon handler the player reads 0.
        player->damageHandler = false;
        player->weaponHandler = false;
        // The player's health field is still 40 and the last table still says 40, yet Get answers
        // 0: it asks the player anew and does not read the kept table.
        EXPECT_EQ(stats->Get("Health"), Value(0.0f));
        EXPECT_EQ(stats->Get("Weapon"), Value(0));
        // An erase makes the next read a fresh table.
        stats->All(nullptr);
        EXPECT_EQ(stats->All().at("Shots"), Value(8));
    });
}

TEST_F(PlayerStatsTest, AnUndeclaredStatReadsNothingAndSetsNothing) {
    auto [player, stats] = MakePlayer<hx_MPPlayerStats>();
    On(0, [&] {
        // Emptied first, so the message found below can only come from this Get.
        At(0).Log().Clear();
        EXPECT_TRUE(stats->Get("Kills").IsNone());
        EXPECT_TRUE(At(0).Log().Contains(
            "Error (hx_MPPlayerStats) The stat 'Kills' has not been declared by the player stats script."));
        stats->Set("Kills", Value(3));
        stats->SetFromHashtable({{"Kills", Value(3)}, {"Team", Value(0)}});
        EXPECT_FALSE(stats->All().contains("Kills"));
    });
}

// The error is looked for right after AddComponent, so the search for the player has to happen
// while the component is being added. All() must still work afterwards and give an empty table.
TEST_F(PlayerStatsTest, WithoutANetworkPlayerNothingIsDeclared) {
    On(0, [&] {
        At(0).Log().Clear();
        auto* stats = GameObject::Create("Loose")->AddComponent<hx_DMPlayerStats>();
        EXPECT_TRUE(
            At(0).Log().Contains("Error (hx_DMPlayerStats) Found no hx_MPNetworkPlayer! Aborting ..."));
        EXPECT_TRUE(stats->Getters.empty());
        EXPECT_TRUE(stats->All().empty());
    });
}

TEST_F(PlayerStatsTest, TheShotCounterNeverGoesBackExceptToZero) {
    auto [player, stats] = MakePlayer();
    struct Case {
        int current, sent, expected;
    };
    // With the counter at 5, a late 3 is ignored and 7 is taken. 0 resets it, and -2 also ends at
    // 0 instead of being ignored like 3.
    for (const Case& c :
         {Case{5, 3, 5}, Case{5, 0, 0}, Case{5, 7, 7}, Case{5, -2, 0}, Case{0, 1, 1}, Case{5, 5, 5}}) {
        SCOPED_TRACE(std::to_string(c.current) + " <- " + std::to_string(c.sent));
        On(0, [&] {
            player->Shots = c.current;
            stats->Set("Shots", Value(c.sent));
            EXPECT_EQ(player->Shots, c.expected);
        });
    }
}

TEST_F(PlayerStatsTest, SentValuesOfTheWrongKindOrNotFiniteAreRefused) {
    MakeTeams();  // NoTeam and BRAVO: numbers 0 and 1
    auto [player, stats] = MakePlayer();
    struct Case {
        const char* stat;
        Value sent;
        bool taken;
    };
    // The cases share one player and run in order. An accepted value comes before the refused ones
    // for most stats, so a refusal has something to preserve: Team becomes 1, then 2 and -1 must
    // leave it at 1. Kinds are strict, with no conversion between int and float: Health refuses
    // the int 30 and Team refuses 1.0f.
    const Case cases[] = {
        {"Team", Value(1), true},
        {"Team", Value(2), false},
        {"Team", Value(-1), false},
        {"Team", Value(1.0f), false},
        {"Health", Value(30.0f), true},
        {"Health", Value(NOT_FINITE), false},
        {"Health", Value(INF), false},
        {"Health", Value(30), false},
        {"Position", Value(Vector3(4, 5, 6)), true},
        {"Position", Value(Vector3(NOT_FINITE, 0, 0)), false},
        {"Rotation", Value(Quaternion(0, 0, 1, 0)), true},
        {"Rotation", Value(Quaternion(INF, 0, 0, 0)), false},
        {"Shots", Value(9.0f), false},
        {"Type", Value("Sniper"), true},
        {"Type", Value(""), false},
        {"Type", Value(3), false},
        {"Weapon", Value(2), true},
        {"Weapon", Value(-1), false},
        {"Kills", Value(4), true},
        {"Kills", Value("4"), false},
        // A peer's value quoted in the refusal is clipped.
        {"Kills", Value(std::string(200 * 1024, '4')), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stat) + " = " + Clipped(c.sent.ToString()));
        On(0, [&] {
            const Value before = stats->Get(c.stat);
            At(0).Log().Clear();
            stats->Set(c.stat, c.sent);
            const Value after = stats->Get(c.stat);
            if (c.taken) {
                EXPECT_EQ(after, c.sent);
            } else {
                EXPECT_EQ(after, before);
                EXPECT_TRUE(At(0).Log().Contains(std::string("refused the stat '") + c.stat + "'"));
                // The longest case sends 204800 characters, and still no log line may reach 512.
                for (const LogEntry& line : At(0).Log().Entries()) EXPECT_LT(line.message.size(), 512u);
            }
            stats->All(nullptr);
        });
    }
    On(0, [&] {
        // An accepted position or rotation is also kept as the last one from the master, and the
        // refused values that followed did not overwrite it.
        EXPECT_EQ(player->LastMasterPosition, Vector3(4, 5, 6));
        EXPECT_EQ(player->LastMasterRotation, Quaternion(0, 0, 1, 0));
    });
}

TEST_F(PlayerStatsTest, ItemsListItemsThenBanksThenNonEmptyInternalBanksAndTheFirstNameWins) {
    auto [player, stats] = MakePlayer();
    On(0, [&] {
        player->contents.items = {{"Pistol", 1}, {"Medkit", 2}};
        player->contents.unitBanks = {{"Pistol", 12}, {"Rifle", 30}};
        player->contents.internalBanks = {{"Bullets", 0}, {"Shells", 8}, {"Rifle", 90}};
        // Pistol stays 1 because the items come before the unit bank's 12, and Rifle stays 30
        // against the internal bank's 90. Bullets is left out because its internal bank holds 0.
        EXPECT_EQ(
            stats->Get("Items"),
            Value(ValueMap{
                {"Pistol", Value(1)}, {"Medkit", Value(2)}, {"Rifle", Value(30)}, {"Shells", Value(8)}}));
        player->inventory = false;
        EXPECT_EQ(stats->Get("Items"), Value(ValueMap{}));
    });
}

TEST_F(PlayerStatsTest, ReceivedItemsAreGivenAndTheMaterialsRefreshed) {
    auto [player, stats] = MakePlayer();
    On(0, [&] {
        // Bad entries are dropped one by one and the rest still apply: a negative count, a float
        // count and a key that is not a string. The materials are refreshed once for the table,
        // not once per item.
        stats->Set("Items", Value(ValueMap{{"Pistol", Value(1)},
                                           {"Rifle", Value(30)},
                                           {"Bad", Value(-1)},
                                           {"Odd", Value(2.5f)},
                                           {7, Value(1)}}));
        EXPECT_EQ(player->given, (std::map<std::string, int>{{"Pistol", 1}, {"Rifle", 30}}));
        EXPECT_EQ(player->materialsRefreshed, 1);
        // Not a table: ignored.
        stats->Set("Items", Value(3));
        EXPECT_EQ(player->materialsRefreshed, 1);
    });
}

TEST_F(PlayerStatsTest, AReceivedTableAppliesWithTheWeaponHandlerHeldOff) {
    auto [player, stats] = MakePlayer();
    On(0, [&] {
        // Both starting states are tried because the handler must return to the state it had, not
        // simply be switched on. The player notes the state when its weapon is set, and that must
        // be off both times.
        for (bool enabled : {true, false}) {
            SCOPED_TRACE(enabled);
            player->weaponsEnabled = enabled;
            player->weaponsEnabledDuringSet.clear();
            stats->SetFromHashtable({{"Weapon", Value(2)}, {"Kills", Value(1)}});
            EXPECT_EQ(player->weaponsEnabledDuringSet, std::vector<bool>{false});
            EXPECT_EQ(player->weaponsEnabled, enabled);
            EXPECT_EQ(stats->Kills, 1);
        }
        player->triedWeapons.clear();
        stats->SetFromHashtable({});
        EXPECT_TRUE(player->triedWeapons.empty());
    });
}

TEST_F(PlayerStatsTest, AFullResetGivesEveryPlayerAFreshLife) {
    auto [a, statsA] = MakePlayer(1);
    auto [b, statsB] = MakePlayer(2);
    On(0, [&] {
        for (FakePlayer* p : {a, b}) {
            p->health = 10.0f;
            p->Shots = 6;
        }
        statsA->Kills = 3;
        statsB->Deaths = 2;
        statsB->Score = 5;
        // One static call reaches both players, with no list passed in.
        hx_MPPlayerStats::FullResetAll();
        for (FakePlayer* p : {a, b}) {
            EXPECT_EQ(p->health, 100.0f);
            EXPECT_EQ(p->Shots, 0);
            EXPECT_TRUE(p->resetInventory);
            EXPECT_TRUE(p->deadStopped);
        }
        for (hx_DMPlayerStats* s : {statsA, statsB}) {
            EXPECT_EQ(s->Kills, 0);
            EXPECT_EQ(s->Deaths, 0);
            EXPECT_EQ(s->Score, 0);
        }
    });
}

TEST_F(PlayerStatsTest, AFullResetCleansTheRegistryASecondLater) {
    auto [kept, keptStats] = MakePlayer(1);
    auto [left, leftStats] = MakePlayer(2);
    // A Ref turns false once its object is destroyed, while the plain pointer `left` would dangle,
    // so the wait below watches the Ref.
    const Ref<GameObject> leftObject = On(0, [&] { return Ref<GameObject>(&left->GetGameObject()); });
    On(0, [&] {
        hx_MPPlayerStats::FullResetAll();
        // The id is cleared after the reset call, so only the delayed clean-up can notice it.
        left->id = 0;  // its owner is gone: the clean-up removes it
    });
    const float waited = SecondsUntil(0, [&] { return !leftObject; });
    EXPECT_GT(waited, 1.0f - 1e-4f);
    // The upper bound allows one and a half frames at 60 per second, 0.025 s, since the clean-up
    // can only run on a frame.
    EXPECT_LE(waited, 1.0f + 1.5f / 60.0f);
    On(0, [&] { EXPECT_EQ(hx_MPNetworkPlayer::Get(1), kept); });
}

TEST_F(PlayerStatsTest, ValuesAreFoundInATableByName) {
    const ValueMap table{{"Team", Value(2)}, {5, Value(1)}};
    EXPECT_EQ(hx_MPPlayerStats::GetFromHashtable(table, "Team"), Value(2));
    // Keys keep their kind: the int key 5 is not found under the text "5", and a missing name
    // gives none.
    EXPECT_TRUE(hx_MPPlayerStats::GetFromHashtable(table, "5").IsNone());
}

}  // namespace
