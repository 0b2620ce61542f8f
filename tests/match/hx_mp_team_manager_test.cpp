#include "match/hx_mp_team_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "match/hx_dm_team.h"
#include "match/hx_dm_team_manager.h"
#include "platform/engine/world.h"
#include "tests/match/match_fixture.h"
#include "tests/match/match_players.h"

namespace {

class TeamManagerTest : public MatchTest {
protected:
    TeamManagerTest() : MatchTest(1) {}

    // The manager type is a parameter so that the deathmatch manager is built by the same steps.
    // BRAVO gets no player type and ALPHA gets one, which covers both the default and the explicit
    // type.
    template <typename Manager = hx_MPTeamManager>
    Manager* MakeManager(bool withSpawner = true) {
        return On(0, [&] {
            World& world = World::Current();
            world.BeginConstruction();
            if (withSpawner) GameObject::Create("Spawner")->AddComponent<FakeSpawner>();
            auto* manager = GameObject::Create("Teams")->AddComponent<Manager>();
            manager->AddTeam("BRAVO", Color{1, 0, 0, 1});
            manager->AddTeam("ALPHA", Color{0, 0, 1, 1}, "Sniper");
            world.EndConstruction();
            return manager;
        });
    }
    void AddPlayers(const std::vector<int>& teams) {
        On(0, [&] {
            int id = 1;
            for (int team : teams) {
                auto* p = GameObject::Create("Player" + std::to_string(id))->AddComponent<FakePlayer>();
                p->id = id++;
                p->TeamNumber = team;
            }
        });
    }
};

TEST_F(TeamManagerTest, NoTeamComesFirstAndTeamsWithoutATypeGetTheDefault) {
    hx_MPTeamManager* manager = MakeManager();
    On(0, [&] {
        // Two teams were added, so the third entry is the neutral one the manager puts in front
        // itself.
        ASSERT_EQ(manager->Teams.size(), 3u);
        EXPECT_EQ(manager->Teams[0]->Name, "NoTeam");
        EXPECT_EQ(manager->Teams[0]->Color, Color{});
        EXPECT_EQ(manager->Teams[1]->Name, "BRAVO");
        EXPECT_EQ(manager->Teams[2]->Name, "ALPHA");
        EXPECT_EQ(manager->Teams[1]->PlayerType, "Soldier");
        EXPECT_EQ(manager->Teams[2]->PlayerType, "Sniper");
        EXPECT_EQ(hx_MPTeamManager::Instance(), manager);
        EXPECT_TRUE(hx_MPTeamManager::Exists());
    });
}

TEST_F(TeamManagerTest, LookupsByNumberAreBoundsChecked) {
    hx_MPTeamManager* manager = MakeManager();
    // The default type of team 0 comes from the spawner whatever "NoTeam" holds.
    On(0, [&] { manager->Teams[0]->PlayerType = "Other"; });
    struct Case {
        int number;
        const char* name;
        bool valid;
        const char* type;
    };
    // Below 1 the type is the default, even for the invalid -1, while a number past the end gives
    // an empty type. Names are empty on both sides of the range.
    const Case cases[] = {
        {-1, "", false, "Soldier"},
        {0, "NoTeam", true, "Soldier"},
        {1, "BRAVO", true, "Soldier"},
        {2, "ALPHA", true, "Sniper"},
        {3, "", false, ""},
        {1000000, "", false, ""},
    };
    On(0, [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.number);
            EXPECT_EQ(hx_MPTeamManager::GetTeamName(c.number), c.name);
            EXPECT_EQ(hx_MPTeamManager::IsValidTeamNumber(c.number), c.valid);
            EXPECT_EQ(manager->GetTeamPlayerTypeName(c.number), c.type);
        }
    });
}

TEST_F(TeamManagerTest, WithoutAManagerLookupsAnswerEmpty) {
    On(0, [&] {
        EXPECT_FALSE(hx_MPTeamManager::Exists());
        // Number 0 is valid once a manager exists, so the empty name here comes from the missing
        // manager and not from the number.
        EXPECT_EQ(hx_MPTeamManager::GetTeamName(0), "");
        EXPECT_FALSE(hx_MPTeamManager::IsValidTeamNumber(0));
    });
}

TEST_F(TeamManagerTest, TheSmallestTeamTakesTheNewcomerAndATieGoesToTheLaterTeam) {
    struct Case {
        const char* what;
        std::vector<int> teams;  // of the registered players
        int expected;
    };
    // Neutral players fill no playing team: with {0, 0} teams 1 and 2 both hold none, and the tie
    // goes to 2. With {2, 2, 1} team 1 holds one player against two, so it is chosen.
    const Case cases[] = {
        {"one in team 1", {1}, 2},
        {"one in each", {1, 2}, 2},
        {"two in team 2, one in team 1", {2, 2, 1}, 1},
        {"two in team 1, one in team 2", {1, 1, 2}, 2},
        {"only neutral players", {0, 0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hx_MPTeamManager* manager = MakeManager();
        AddPlayers(c.teams);
        On(0, [&] {
            EXPECT_EQ(manager->GetSmallestTeam(), c.expected);
            for (int team = 0; team < 3; ++team) {
                EXPECT_EQ(manager->GetTeamSize(team), std::count(c.teams.begin(), c.teams.end(), team));
            }
            // Clear the scene for the next case.
            for (hx_MPNetworkPlayer* p : hx_MPNetworkPlayer::Players())
                World::Current().DestroyImmediate(&p->GetGameObject());
            // The next case builds a new manager, so the old one must not linger beside it.
            World::Current().DestroyImmediate(&manager->GetGameObject());
        });
    }
}

TEST_F(TeamManagerTest, TheFirstPlayerGetsAPlayingTeamAtRandom) {
    hx_MPTeamManager* manager = MakeManager();
    On(0, [&] {
        std::set<int> seen;
        // With no player registered the pick is random. At even odds, 64 draws would miss one of
        // the two teams with a chance of only 2 in 2^64.
        for (int i = 0; i < 64; ++i) seen.insert(manager->GetSmallestTeam());
        EXPECT_EQ(seen, (std::set<int>{1, 2}));
        // Only "NoTeam" left: the neutral team, never a number outside the list.
        manager->Teams.resize(1);
        EXPECT_EQ(manager->GetSmallestTeam(), 0);
    });
}

TEST_F(TeamManagerTest, TheDeathmatchManagerHoldsDeathmatchTeamsInTheSameOrder) {
    auto* manager = MakeManager<hx_DMTeamManager>();
    On(0, [&] {
        ASSERT_EQ(manager->Teams.size(), 3u);
        const char* names[] = {"NoTeam", "BRAVO", "ALPHA"};
        for (int i = 0; i < 3; ++i) {
            hx_DMTeam* team = manager->GetTeam(i);
            ASSERT_NE(team, nullptr);
            // Teams is read through its base type; the cast shows that each entry, the neutral one
            // too, was created as a deathmatch team and that GetTeam returns that same object.
            EXPECT_EQ(dynamic_cast<hx_DMTeam*>(manager->Teams[static_cast<size_t>(i)].get()), team);
            EXPECT_EQ(team->Name, names[i]);
            EXPECT_EQ(team->Score, 0);
        }
        EXPECT_EQ(manager->GetTeam(2)->PlayerType, "Sniper");
        EXPECT_EQ(manager->GetTeam(3), nullptr);
        EXPECT_EQ(manager->GetTeam(-1), nullptr);
    });
}

}  // namespace
