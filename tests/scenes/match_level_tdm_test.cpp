// The match level's team deathmatch: the deathmatch relay on the connection's object, the team total texts,
// and the scoreboard showing the game-over board with every player's row when a game ends.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "match/hx_dm_damage_callbacks.h"
#include "match/hx_dm_demo_score_board.h"
#include "match/hx_dm_player_stats.h"
#include "match/hx_dm_team_manager.h"
#include "match/hx_mp_clock.h"
#include "match/hx_mp_master.h"
#include "match/hx_mp_network_player.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_damage_handler.h"
#include "platform/fps/hx_damage_info.h"
#include "platform/room/room_view.h"
#include "platform/ui/widgets.h"
#include "tests/scenes/match_level_fixture.h"

namespace {

class MatchLevelTDMTest : public MatchLevelTest {};

// Enters three players, lets the game run out without a kill and looks at each device twice: just
// after the end, when the score is shown with the info text, and after the result time, when the
// end window lists the players.
TEST_F(MatchLevelTest, TheLevelsScoreboardShowsTheGameOverBoardWithEveryPlayersRowWhenAGameEnds) {
    EnterOneAfterAnother(6.0f);
    // Set on device 0, which created the room and is its master.
    On(0, [] { hx_MPClock::Set(1.0f); });  // the game ends in a second
    // Half a second past the end, time for the other devices to follow the master into the new
    // phase.
    RunSeconds(1.5f);
    std::vector<hx_DMDemoScoreBoard*> boards;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("device " + std::to_string(i));
        On(i, [&] {
            EXPECT_EQ(hx_MPMaster::Phase(), hx_MPMaster::GamePhase::BetweenGames);
            // The kills are scored by the deathmatch relay on the connection's object.
            EXPECT_NE(World::Current().FindObjectOfType<hx_DMDamageCallbacks>(), nullptr);
            // The instance is held as the general team manager; the cast also proves that the
            // level built the deathmatch kind, which has the total texts.
            auto* teams = dynamic_cast<hx_DMTeamManager*>(hx_MPTeamManager::Instance());
            ASSERT_NE(teams, nullptr);
            EXPECT_EQ(teams->teamAText->GetComponentInChildren<Text>(true)->text, "0");
            EXPECT_EQ(teams->teamBText->GetComponentInChildren<Text>(true)->text, "0");
            boards.push_back(World::Current().FindObjectOfType<hx_DMDemoScoreBoard>());
            ASSERT_NE(boards.back(), nullptr);
            // Four rows a team, though three players are in the room. The spare rows keep an empty
            // name, which the listing below skips.
            EXPECT_EQ(boards.back()->teamAPlayers.size(), 4u);
            EXPECT_EQ(boards.back()->teamBPlayers.size(), 4u);
            EXPECT_TRUE(hx_DMDemoScoreBoard::ShowScore());
            EXPECT_EQ(boards.back()->infoText->text, hx_DMDemoScoreBoard::NO_BONUS);
        });
    }
    // An ASSERT that fails inside On leaves just the lambda, so a device may have added no board.
    // This stops the test before the boards are indexed.
    ASSERT_EQ(boards.size(), 3u);
    RunSeconds(hx_DMDemoScoreBoard::RESULT_INFO_SECONDS);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("device " + std::to_string(i));
        On(i, [&] {
            const hx_DMDemoScoreBoard& board = *boards[static_cast<size_t>(i)];
            EXPECT_TRUE(board.EndGameWindow->ActiveSelf());
            // Multisets, because players may share a name: a row too many or too few shows even
            // when the names are equal. The team a row stands under is not compared.
            std::multiset<std::string> listed;
            for (const auto* rows : {&board.teamAPlayers, &board.teamBPlayers}) {
                for (const Ref<GameObject>& row : *rows) {
                    const std::string name =
                        row->GetTransform().Find("NameStat")->GetGameObject().GetComponent<Text>()->text;
                    if (!name.empty()) listed.insert(name);
                }
            }
            std::multiset<std::string> players;
            for (int d = 0; d < 3; ++d) players.insert(hx_MPNetworkPlayer::GetName(Client(d).LocalActor()));
            EXPECT_EQ(listed, players);
        });
    }
}

TEST_F(MatchLevelTDMTest, AKillingHitOnTheMasterScoresOnceAndEveryDeviceShowsTheKillAndTheTotals) {
    constexpr int KILLER = 1;
    constexpr int VICTIM = 2;
    EnterOneAfterAnother(6.0f);
    ASSERT_NO_FATAL_FAILURE(AssertEveryPlayerEverywhere());
    const bool teamKill =
        On(0, [&] { return PlayerOf(0, KILLER)->TeamNumber == PlayerOf(0, VICTIM)->TeamNumber; });
    // The master's framework applies a hit past the victim's health, then one more on the body.
    for (int hit = 0; hit < 2; ++hit) {
        On(0, [&] {
            PlayerOf(0, VICTIM)->DamageHandler()->Damage(hx_DamageInfo{
                .Damage = 150.0f, .OriginalSource = Ref<Transform>(&PlayerOf(0, KILLER)->GetTransform())});
        });
        RunSeconds(0.5f);
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("device " + std::to_string(i));
        On(i, [&] {
            const auto* killer = dynamic_cast<const hx_DMPlayerStats*>(PlayerOf(i, KILLER)->Stats());
            const auto* victim = dynamic_cast<const hx_DMPlayerStats*>(PlayerOf(i, VICTIM)->Stats());
            ASSERT_NE(killer, nullptr);
            ASSERT_NE(victim, nullptr);
            EXPECT_EQ(killer->Kills, teamKill ? 0 : 1);
            EXPECT_EQ(killer->Score, teamKill ? -1 : 1);
            EXPECT_EQ(victim->Deaths, teamKill ? 0 : 1);
            EXPECT_EQ(victim->Score, teamKill ? 0 : -1);
            auto* teams = dynamic_cast<hx_DMTeamManager*>(hx_MPTeamManager::Instance());
            ASSERT_NE(teams, nullptr);
            const Ref<GameObject>& killersTotal = PlayerOf(i, KILLER)->TeamNumber == hx_DMTeamManager::TEAM_B
                                                      ? teams->teamBText
                                                      : teams->teamAText;
            EXPECT_EQ(killersTotal->GetComponentInChildren<Text>(true)->text, teamKill ? "0" : "1");
            ASSERT_NE(hx_MPMaster::Instance(), nullptr);
            EXPECT_EQ(hx_MPMaster::Instance()->killerInfoText->text,
                      hx_MPNetworkPlayer::GetName(Client(KILLER).LocalActor()) + "  ->  killed  ->  " +
                          hx_MPNetworkPlayer::GetName(Client(VICTIM).LocalActor()));
        });
    }
}

}  // namespace
