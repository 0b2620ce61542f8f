/*
 * Fills one device's world with fake players and checks the totals that RefreshTeams draws from
 * their kill counts. Team number 1 feeds teamB and the red text, team number 2 feeds teamA and the
 * blue one. Players are created through On, then frames pass, and only then is the manager
 * refreshed and read. The list of created objects lets a table of cases share one manager, because
 * the players are cleared between rows. The last test leaves the teams aside and sets stats by
 * name, as values from a peer arrive.
 */
#include "match/hx_dm_team_manager.h"

#include <gtest/gtest.h>

#include "match/hx_dm_player_stats.h"
#include "match/hx_dm_team.h"
#include "tests/match/dm_room.h"

namespace {

class DMTeamManagerTest : public DMRoomTest {
protected:
    DMTeamManagerTest() : DMRoomTest(1) {}

    struct Member {
        int team;
        int kills;
    };
    // Players with deathmatch stats; each also has a score that must not count.
    void AddPlayers(const std::vector<Member>& members) {
        On(0, [&] {
            for (const Member& m : members) {
                // The name is built before nextID goes up, so name and id agree: the first player
                // is "Player1" with id 1.
                auto root = GameObject::Create("Player" + std::to_string(nextID));
                made.push_back(root);
                auto* player = root->AddComponent<FakePlayer>();
                player->id = nextID++;
                player->TeamNumber = m.team;
                auto* stats = root->AddComponent<hx_DMPlayerStats>();
                stats->Kills = m.kills;
                // With 50 in every score, a total that added scores would stand out: the first row
                // would give 103 for team 1 instead of 3.
                stats->Score = 50;
            }
        });
    }
    // Destroys the players made so far.
    void RemovePlayers() {
        On(0, [&] {
            for (Ref<GameObject>& root : made) World::Current().Destroy(root.Get());
        });
        made.clear();
        // A frame passes so that the destroyed players are out of the world before the next ones
        // are made and counted.
        Run(1);
    }
    // A deathmatch team manager woken with one team from the editor, "Red".
    Ref<hx_DMTeamManager> MakeOneTeamManager() {
        return On(0, [&] {
            World& world = World::Current();
            // The team is added before EndConstruction, so the manager already has it in its list
            // when it wakes. Adding it later is a case of its own, tested below.
            world.BeginConstruction();
            auto* one = GameObject::Create("TeamManager")->AddComponent<hx_DMTeamManager>();
            one->AddTeam("Red", Color{1, 0, 0, 1}, "Soldier");
            world.EndConstruction();
            return Ref<hx_DMTeamManager>(one);
        });
    }
    // Not reset by RemovePlayers, so no two players from AddPlayers share an id within a test.
    int nextID = 1;
    std::vector<Ref<GameObject>> made;
};

TEST_F(DMTeamManagerTest, TotalsCountTheKillsOfEachTeamAndEqualTotalsMakeBothWinners) {
    struct Case {
        const char* what;
        std::vector<Member> members;
        // In the order of the team numbers: teamB is the total of team 1, teamA that of team 2. "0
        // to 2" therefore means that team 2 leads and only teamAwon is set.
        int teamB, teamA;
        bool teamBwon, teamAwon;
    };
    const Case cases[] = {
        {"3 to 3", {{1, 2}, {1, 1}, {2, 3}, {2, 0}}, 3, 3, true, true},
        {"0 to 0", {{1, 0}, {2, 0}}, 0, 0, true, true},
        {"0 to 2", {{1, 0}, {2, 1}, {2, 1}}, 0, 2, false, true},
        {"2 to 1", {{2, 1}, {1, 2}}, 2, 1, true, false},
    };
    Teams teams = MakeTeams(0);
    Hud hud = MakeHud(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RemovePlayers();
        AddPlayers(c.members);
        // Players the totals must pass over: no team, a number the list lacks, and base stats only.
        AddPlayers({{0, 9}, {7, 9}, {-1, 9}});
        On(0, [&] {
            auto root = GameObject::Create("BasePlayer");
            made.push_back(root);
            auto* player = root->AddComponent<FakePlayer>();
            // Outside the ids given by AddPlayers, which reach 23 over the four rows.
            player->id = 99;
            player->TeamNumber = 1;
            root->AddComponent<hx_MPPlayerStats>();
        });
        Run(2);
        On(0, [&] { teams.manager->RefreshTeams(); });
        EXPECT_EQ(teams.manager->teamB, c.teamB);
        EXPECT_EQ(teams.manager->teamA, c.teamA);
        EXPECT_EQ(teams.manager->teamBwon, c.teamBwon);
        EXPECT_EQ(teams.manager->teamAwon, c.teamAwon);
        EXPECT_EQ(On(0, [&] { return teams.manager->GetTeam(1)->Score; }), c.teamB);
        EXPECT_EQ(On(0, [&] { return teams.manager->GetTeam(2)->Score; }), c.teamA);
        EXPECT_EQ(teams.teamBText->text, std::to_string(c.teamB));
        EXPECT_EQ(teams.teamAText->text, std::to_string(c.teamA));
        EXPECT_EQ(hud.red->text, std::to_string(c.teamB));
        EXPECT_EQ(hud.blue->text, std::to_string(c.teamA));
    }
}

TEST_F(DMTeamManagerTest, WithoutTotalTextsOrASecondTeamNothingIsWrittenAndNothingBreaks) {
    Hud hud = MakeHud(0);
    Ref<hx_DMTeamManager> manager = MakeOneTeamManager();
    // Team 2 has no record here, so its 5 kills are dropped: the totals are 2 to 0 and team 1 wins
    // alone.
    AddPlayers({{1, 2}, {2, 5}});
    Run(2);
    On(0, [&] {
        // Any total written to the text, even a 0, would replace this word.
        hud.red->text = "untouched";
        manager->RefreshTeams();
    });
    EXPECT_EQ(manager->teamB, 2);
    EXPECT_EQ(manager->teamA, 0);
    EXPECT_TRUE(manager->teamBwon);
    EXPECT_FALSE(manager->teamAwon);
    EXPECT_EQ(hud.red->text, "untouched");
}

TEST_F(DMTeamManagerTest, ATeamAddedAfterTheManagerWokeIsADeathmatchTeamThatScores) {
    // One team from the editor; the second comes after the wake, as a level script could add it.
    Ref<hx_DMTeamManager> manager = MakeOneTeamManager();
    On(0, [&] { manager->AddTeam("Blue", Color{0, 0, 1, 1}, "Soldier"); });
    On(0, [&] {
        // Two teams were added but the list holds three entries: index 0 is taken by one that
        // neither AddTeam call made. Team number and list index therefore agree, and "Blue" is
        // number 2.
        ASSERT_EQ(manager->Teams.size(), 3u);
        EXPECT_NE(dynamic_cast<hx_DMTeam*>(manager->Teams[2].get()), nullptr);
        EXPECT_EQ(manager->GetTeam(2), manager->Teams[2].get());
        EXPECT_EQ(manager->GetTeamName(2), "Blue");
    });
    AddPlayers({{1, 1}, {2, 3}});
    Run(1);
    On(0, [&] { manager->RefreshTeams(); });
    EXPECT_EQ(manager->teamA, 3);
    EXPECT_EQ(manager->teamB, 1);
    // A plain record put straight into the list is not taken for a deathmatch team.
    On(0, [&] {
        // The record sits at index 3, yet GetTeam(3) answers null because of its type.
        // RefreshTeams has to get past it and still give team 2 its 3 kills.
        manager->Teams.push_back(std::make_unique<hx_MPTeam>("Green", Color{0, 1, 0, 1}, "Soldier"));
        EXPECT_EQ(manager->GetTeam(3), nullptr);
        manager->RefreshTeams();
    });
    EXPECT_EQ(manager->teamA, 3);
}

TEST_F(DMTeamManagerTest, KillAndDeathCountsFromAPeerAreNeverNegativeButTheScoreMayBe) {
    AddPlayers({{1, 4}});
    Run(1);
    // One player was made, so the search by type can find no other stats.
    Ref<hx_DMPlayerStats> stats =
        On(0, [] { return Ref<hx_DMPlayerStats>(World::Current().FindObjectOfType<hx_DMPlayerStats>()); });
    On(0, [&] {
        // Neither 0 nor 1, so a refused -1 that was stored as 0 or as its absolute value would
        // show.
        stats->Deaths = 2;
        stats->Set("Kills", Value(-3));
        stats->Set("Deaths", Value(-1));
        // The score was 50 from AddPlayers, so -7 proves that the value was taken.
        stats->Set("Score", Value(-7));
    });
    EXPECT_EQ(stats->Kills, 4);
    EXPECT_EQ(stats->Deaths, 2);
    EXPECT_EQ(stats->Score, -7);
    EXPECT_TRUE(At(0).Log().Contains("refused the stat 'Kills' = -3"));
}

}  // namespace
