/*
 * Checks the deathmatch score board from its pure functions up to whole matches on three devices.
 * The time format and the bonus decision are tested on plain values first. The match tests then
 * let device 0 act as master: it sets the lengths, starts the game and sends the stats, and every
 * device moves through the playing and between-games phases with its own board, HUD and player
 * copies. Tests wait for a phase on all devices before reading, because the result and the bonus
 * appear just after the pause begins. Device 0 plays for team 1, which fills the teamBPlayers
 * rows, and the others for team 2, which fills teamAPlayers.
 */
#include "match/hx_dm_demo_score_board.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "match/hx_dm_damage_callbacks.h"
#include "match/hx_mp_clock.h"
#include "match/show_statistics_event.h"
#include "platform/fps/hx_events.h"
#include "platform/fps/hx_player_event_handler.h"
#include "platform/fps/hx_simple_crosshair.h"
#include "platform/fps/hx_simple_hud.h"
#include "tests/match/dm_room.h"

namespace {

using Phase = hx_MPMaster::GamePhase;

// Fractions are dropped and larger units appear only when reached: 59.9 shows "59", 60 shows
// "01:00", and 3725 = 3600 + 2 * 60 + 5 shows "1:02:05". Hours have no leading zero. Negative
// values and NaN show "00", and infinity is held to 1000000000 seconds, which is 277777 hours, 46
// minutes and 40 seconds.
TEST(DMScoreBoardTime, WholeSecondsShowAsHoursMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* shown;
    };
    const Case cases[] = {
        {300.0f, "05:00"},
        {600.0f, "10:00"},
        {59.9f, "59"},
        {5.0f, "05"},
        {-3.0f, "00"},
        {0.0f, "00"},
        {60.0f, "01:00"},
        {599.0f, "09:59"},
        {3599.9f, "59:59"},
        {3600.0f, "1:00:00"},
        {3605.0f, "1:00:05"},
        {3725.0f, "1:02:05"},
        {36000.0f, "10:00:00"},
        {std::numeric_limits<float>::quiet_NaN(), "00"},
        {std::numeric_limits<float>::infinity(), "277777:46:40"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hx_DMDemoScoreBoard::GetFormattedTime(c.seconds), c.shown) << c.seconds;
    }
}

// The won flags alone do not settle the bonus, since a draw sets both. At 3 to 3 each side is paid
// as a winner, while at 0 to 0 neither is.
TEST(DMScoreBoardBonus, TheLocalTeamsResultDecidesFromTheTotals) {
    struct Case {
        const char* what;
        int localTeam, teamA, teamB;  // teamA: team 2's total, teamB: team 1's
        bool teamAwon, teamBwon;
        const char* message;  // null: no message
        int score, coins;
    };
    // ALPHA stands for team 2 and BRAVO for team 1. The same winner gives two texts, depending on
    // whether the local player was on that side: 1000 XP and 300 C for a win, 200 XP for a loss.
    const char* bravoWon = "BRAVO TEAM WON! YOUR BONUS IS 1000 XP + 300 C";
    const char* alphaWon = "ALPHA TEAM WON! YOUR BONUS IS 1000 XP + 300 C";
    const char* alphaWonLost = "ALPHA TEAM WON! YOUR BONUS IS 200 XP";
    const char* bravoWonLost = "BRAVO TEAM WON! YOUR BONUS IS 200 XP";
    const char* none = "TO GET BONUS WIN GAME";
    // Totals can be negative. In the row with 0 against -1 team 2 wins without a positive total,
    // so the losing side does not get its 200 either.
    const Case cases[] = {
        {"team 1 wins 3 to 1", 1, 1, 3, false, true, bravoWon, 1000, 300},
        {"team 1 loses 0 to 2", 1, 2, 0, true, false, alphaWonLost, 200, 0},
        {"team 2 wins 2 to 0", 2, 2, 0, true, false, alphaWon, 1000, 300},
        {"team 2 loses 1 to 4", 2, 1, 4, false, true, bravoWonLost, 200, 0},
        {"a draw with kills pays team 1 the win", 1, 3, 3, true, true, bravoWon, 1000, 300},
        {"a draw with kills pays team 2 the win", 2, 3, 3, true, true, alphaWon, 1000, 300},
        {"no kills: team 1 gets nothing", 1, 0, 0, true, true, none, 0, 0},
        {"no kills: team 2 gets nothing", 2, 0, 0, true, true, none, 0, 0},
        {"a loss to winners without kills pays nothing", 1, 0, -1, true, false, none, 0, 0},
        {"no team", 0, 2, 1, true, false, nullptr, 0, 0},
        {"a team the rules do not know", 3, 2, 1, true, false, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto bonus =
            hx_DMDemoScoreBoard::DecideBonus(c.localTeam, c.teamA, c.teamB, c.teamAwon, c.teamBwon);
        // A null message stands for no bonus at all, which differs from a bonus of 0 with a text.
        // The assertion also guards the reads through the optional below.
        ASSERT_EQ(bonus.has_value(), c.message != nullptr);
        if (!bonus) continue;
        EXPECT_EQ(bonus->message, c.message);
        EXPECT_EQ(bonus->score, c.score);
        EXPECT_EQ(bonus->coins, c.coins);
    }
}

// Plays real matches in a room of three. The lists are indexed by device, and players has a second
// index for whose player it is: players[0][2] is device 0's copy of device 2's player.
class DMScoreBoardTest : public DMRoomTest {
protected:
    void RunSeconds(float seconds) { Run(static_cast<int>(seconds * 60.0f + 0.5f)); }
    Phase PhaseOf(int i) {
        return On(i, [] { return hx_MPMaster::Phase(); });
    }
    bool Shown(int i, const Ref<GameObject>& object) {
        return On(i, [&] { return object->ActiveSelf(); });
    }

    // Everyone in a room with the level's teams, the HUD (where `withHud`) and the board; device 0's player
    // plays for team 1 and the others' for team 2. Every device holds every player, in actor order.
    void Setup(float gameLength, float pauseLength, std::vector<bool> withHud = {true, true, true}) {
        AllInARoom();
        On(0, [&] {
            // The lengths are set on device 0 alone, as it runs the match, and before StartMatch
            // so that the first game already uses them.
            match[0].master->GameLength = gameLength;
            match[0].master->PauseLength = pauseLength;
        });
        for (int i = 0; i < 3; ++i) {
            teams.push_back(MakeTeams(i));
            // A device without a HUD still gets an empty entry, which keeps huds[i] in step with
            // the other lists.
            huds.push_back(withHud[static_cast<size_t>(i)] ? MakeHud(i) : Hud{});
            boards.push_back(MakeBoard(i));
            players.emplace_back();
            for (int a = 0; a < 3; ++a) {
                Player p = MakePlayer(i, Actor(a));
                // The team is set on every device's own copy, so all boards sort the players alike
                // without waiting for it to be sent.
                On(i, [&] { p.player->TeamNumber = a == 0 ? 1 : 2; });
                players.back().push_back(p);
            }
        }
        for (int i = 0; i < 3; ++i)
            On(i, [&] {
                // Added in a second loop, once every device holds all its teams, HUD, board and
                // players.
                match[static_cast<size_t>(i)].view->GetGameObject().AddComponent<hx_DMDamageCallbacks>();
            });
        Run(2);
    }
    // The master's stats of device a's player, sent to the others.
    void SetKills(int a, int kills) {
        // Writes the kills only, so deaths and score keep their values and a row reads "2/0/0". It
        // does not run any steps: a caller that reads another device's board must run some first.
        On(0, [&] {
            players[0][static_cast<size_t>(a)].stats->Kills = kills;
            match[0].master->TransmitPlayerState({Actor(a)}, std::vector<std::string>{"Kills"});
        });
    }
    void StartMatch() {
        On(0, [&] { match[0].master->StartGame(); });
        Run(2);
    }
    // Waits until all three devices report the phase, since the others learn of a change later
    // than device 0.
    void RunToPhase(Phase phase) {
        RunUntil([&] { return PhaseOf(0) == phase && PhaseOf(1) == phase && PhaseOf(2) == phase; }, 6000);
    }
    // A running total over all games, so a test must subtract the earlier value to get one game's
    // pay. It cannot be used for a device set up without a HUD, which has no scores object.
    int XP(int i) { return huds[static_cast<size_t>(i)].scores->currentScore; }
    int Coins(int i) { return huds[static_cast<size_t>(i)].scores->currentCoins; }

    std::vector<Teams> teams;
    std::vector<Hud> huds;
    std::vector<Board> boards;
    std::vector<std::vector<Player>> players;  // by device, then by actor's device
};

TEST_F(DMScoreBoardTest, EveryPausePaysEachDeviceItsBonusOnceAndShowsTheBoardUntilTheNextGame) {
    // The pause must be longer than RESULT_INFO_SECONDS plus a few steps, because the board is
    // read after the result window closes and before the next game.
    Setup(2.0f, 7.0f);
    StartMatch();
    // Game 1: team 2 wins 2 to 1. Game 2: team 1 wins 1 to 0.
    // Game 1: team 2 wins 2 to 1 on kills the master counts. Game 2: team 1 wins 1 to 0 by a killing hit of
    // device 0's player on device 1's, which also pays the killer's device its kill reward.
    struct Game {
        std::vector<int> kills;  // set by the master, by device
        bool hit;
        std::vector<const char*> messages;
        std::vector<int> xp, coins;     // earned on each device in the game and its pause
        std::vector<const char*> rows;  // kills/deaths/score of team 1's player, then team 2's two
    };
    // In the first game team 1 has 1 kill and team 2 has 0 + 2, so device 0 gets the loser's 200
    // and the others 1000 and 300. In the second the hit alone decides, and device 0 gets its kill
    // reward on top of the win.
    const Game games[] = {
        {{1, 0, 2},
         false,
         {"ALPHA TEAM WON! YOUR BONUS IS 200 XP", "ALPHA TEAM WON! YOUR BONUS IS 1000 XP + 300 C",
          "ALPHA TEAM WON! YOUR BONUS IS 1000 XP + 300 C"},
         {200, 1000, 1000},
         {0, 300, 300},
         {"1/0/0", "0/0/0", "2/0/0"}},
        {{0, 0, 0},
         true,
         {"BRAVO TEAM WON! YOUR BONUS IS 1000 XP + 300 C", "BRAVO TEAM WON! YOUR BONUS IS 200 XP",
          "BRAVO TEAM WON! YOUR BONUS IS 200 XP"},
         {1000 + hx_MPMaster::KILL_REWARD_SCORE, 200, 200},
         {300 + hx_MPMaster::KILL_REWARD_COINS, 0, 0},
         {"1/0/1", "0/1/-1", "0/0/0"}},
    };
    // A row's counts, without the name.
    auto counts = [](const Ref<GameObject>& row) {
        const std::string all = RowOf(row);
        // Cuts at the first slash: "Name/1/0/0" gives "1/0/0". This holds as long as the name
        // itself has no slash.
        return all.substr(all.find('/') + 1);
    };
    int xp[3] = {0, 0, 0};
    int coins[3] = {0, 0, 0};
    int gameNumber = 0;
    for (const Game& game : games) {
        SCOPED_TRACE("game " + std::to_string(++gameNumber));
        RunToPhase(Phase::Playing);
        // Gives the HUD clock time to write its text and, from the second game on, the old board
        // time to close.
        Run(10);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_FALSE(On(i, [] { return hx_DMDemoScoreBoard::ShowScore(); }));
            EXPECT_FALSE(Shown(i, boards[static_cast<size_t>(i)].endGameWindow));
            EXPECT_NE(huds[static_cast<size_t>(i)].clock->text, "");  // the HUD clock runs
        }
        // Also sent when the values are 0, so the kills of the second game come from the hit and
        // from nothing before it.
        for (int a = 0; a < 3; ++a) SetKills(a, game.kills[static_cast<size_t>(a)]);
        if (game.hit) {
            On(0, [&] {
                FakePlayer& victim = *players[0][1].player;
                // The health is at zero before the damage goes out, so the hit counts as a kill.
                // It ends as "1/0/1" for the killer and "0/1/-1" for the victim.
                victim.health = 0.0f;
                hx_Events::TRANSMIT_DAMAGE.Send(Ref<Transform>(&victim.GetTransform()),
                                                Ref<Transform>(&players[0][0].player->GetTransform()), 30.0f);
            });
        }
        RunToPhase(Phase::BetweenGames);
        // A few steps into the pause: enough for the result to be worked out and paid, while the
        // result window is still open.
        Run(3);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const Board& b = boards[static_cast<size_t>(i)];
            EXPECT_TRUE(On(i, [] { return hx_DMDemoScoreBoard::ShowScore(); }));
            EXPECT_TRUE(Shown(i, b.infoWindow));
            EXPECT_EQ(b.infoTitle->text, "GAME OVER");
            EXPECT_EQ(b.info->text, game.messages[static_cast<size_t>(i)]);
            EXPECT_EQ(b.title->text, "GAME OVER");
            // Compares only the start of the line, because the seconds after it depend on when the
            // step falls.
            EXPECT_EQ(b.timeLine->text.rfind("Next game in: ", 0), 0u) << b.timeLine->text;
            EXPECT_EQ(huds[static_cast<size_t>(i)].clock->text, "");  // the board shows instead
            // Compares the gain since the last game, since the HUD's totals carry on from one game
            // to the next.
            EXPECT_EQ(XP(i) - xp[i], game.xp[static_cast<size_t>(i)]);
            EXPECT_EQ(Coins(i) - coins[i], game.coins[static_cast<size_t>(i)]);
        }
        // Lets the result window's time run out, after which the board takes its place for the
        // rest of the pause.
        RunSeconds(hx_DMDemoScoreBoard::RESULT_INFO_SECONDS);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const Board& b = boards[static_cast<size_t>(i)];
            EXPECT_FALSE(Shown(i, b.infoWindow));
            EXPECT_TRUE(Shown(i, b.endGameWindow));
            EXPECT_EQ(b.info->text, "");
            // The rows show the game just ended: team 1's player, then team 2's in registry order.
            EXPECT_EQ(RowOf(b.board->teamBPlayers[0]),
                      On(i, [&] { return hx_MPNetworkPlayer::GetName(Actor(0)); }) + "/" + game.rows[0]);
            EXPECT_EQ(counts(b.board->teamAPlayers[0]), game.rows[1]);
            EXPECT_EQ(counts(b.board->teamAPlayers[1]), game.rows[2]);
            // A blank row: name, kills, deaths and score all empty, with the three slashes of
            // RowOf between them.
            EXPECT_EQ(RowOf(b.board->teamAPlayers[2]), "///");
            EXPECT_EQ(RowOf(b.board->teamBPlayers[1]), "///");
            // Paid once: the rest of the pause adds nothing.
            xp[i] += game.xp[static_cast<size_t>(i)];
            coins[i] += game.coins[static_cast<size_t>(i)];
            EXPECT_EQ(XP(i), xp[i]);
            EXPECT_EQ(Coins(i), coins[i]);
        }
    }
    // A third game starts only to show that the board closes and that the end of the pause pays
    // nothing more.
    RunToPhase(Phase::Playing);
    Run(2);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Shown(i, boards[static_cast<size_t>(i)].endGameWindow));
        EXPECT_EQ(XP(i), xp[i]);
        EXPECT_EQ(Coins(i), coins[i]);
    }
}

TEST_F(DMScoreBoardTest, WithoutAScoreManagerThePauseShowsTheResultAndPaysNothing) {
    // Device 1 has no HUD and therefore no score manager. XP is read only for devices 0 and 2.
    Setup(1.0f, 3.0f, {true, false, true});
    StartMatch();
    RunToPhase(Phase::Playing);
    // Team 2 wins 2 to 0. Device 1 still reads the winner's text, device 2 on the same team is
    // paid 1000, and device 0 gets the loser's 200.
    SetKills(1, 2);
    RunToPhase(Phase::BetweenGames);
    Run(3);
    EXPECT_EQ(boards[1].info->text, "ALPHA TEAM WON! YOUR BONUS IS 1000 XP + 300 C");
    EXPECT_TRUE(At(1).Log().Contains("no score manager; the end-of-game bonus is not paid"));
    EXPECT_EQ(XP(2), 1000);
    EXPECT_EQ(XP(0), 200);
    RunToPhase(Phase::Playing);
    RunToPhase(Phase::BetweenGames);
    Run(3);
    // No kills were made in the second game, so it is a draw at 0 to 0 and gives the text without
    // a bonus.
    EXPECT_EQ(boards[1].info->text, "TO GET BONUS WIN GAME");
}

TEST_F(DMScoreBoardTest, TheStatisticsButtonShowsTheCurrentBoardFreshAtEachPressAndHidesTheHud) {
    // A long game leaves room for several presses, all of them well before the pause.
    Setup(60.0f, 6.0f);
    Ref<hx_SimpleHUD> hud;
    Ref<hx_SimpleCrosshair> crosshair;
    On(1, [&] {
        auto object = GameObject::Create("LocalPlayerHud");
        object->AddComponent<hx_PlayerEventHandler>();
        hud = object->AddComponent<hx_SimpleHUD>();
        crosshair = object->AddComponent<hx_SimpleCrosshair>();
    });
    StartMatch();
    RunToPhase(Phase::Playing);
    SetKills(2, 1);
    Run(3);
    const Board& b = boards[1];
    // Sends the button's state on device 1, true for down and false for up, and runs two steps so
    // that the board can answer.
    auto press = [&](bool pressed) {
        On(1, [&] { ShowStatisticsEvent::OnShowStatistics.Send(pressed); });
        Run(2);
    };
    press(true);
    EXPECT_TRUE(Shown(1, b.endGameWindow));
    EXPECT_FALSE(hud->ShowHUD);
    EXPECT_FALSE(On(1, [&] { return crosshair->IsEnabled(); }));
    EXPECT_EQ(b.title->text, "CURRENT SCOREBOARD");
    // A few steps of the 60 seconds are gone, so the time left is a little over 59 and shows as
    // "59", without minutes.
    EXPECT_EQ(b.timeLine->text.rfind("Time Left: 59", 0), 0u) << b.timeLine->text;
    // Row 1 of teamAPlayers is device 2's player, the second one in team 2. The text is cut at the
    // first slash to leave out the name.
    EXPECT_EQ(RowOf(b.board->teamAPlayers[1]).substr(RowOf(b.board->teamAPlayers[1]).find('/')), "/1/0/0");
    // Held: the rows stay as filled; the next press fills them again.
    SetKills(2, 3);
    Run(3);
    EXPECT_EQ(RowOf(b.board->teamAPlayers[1]).substr(RowOf(b.board->teamAPlayers[1]).find('/')), "/1/0/0");
    press(false);
    EXPECT_FALSE(Shown(1, b.endGameWindow));
    EXPECT_TRUE(hud->ShowHUD);
    EXPECT_TRUE(On(1, [&] { return crosshair->IsEnabled(); }));
    press(true);
    EXPECT_EQ(RowOf(b.board->teamAPlayers[1]).substr(RowOf(b.board->teamAPlayers[1]).find('/')), "/3/0/0");
    // Nothing is paid during play.
    EXPECT_EQ(XP(1), 0);
    // The board at the game's end shows the final counts, not those of the last press.
    press(false);
    // Sent after the button was released, so these counts can reach the rows only through the fill
    // at the game's end.
    SetKills(2, 5);
    RunToPhase(Phase::BetweenGames);
    // The additional 0.1 s, six steps, carries the run past the moment when the result window
    // gives way to the board.
    RunSeconds(hx_DMDemoScoreBoard::RESULT_INFO_SECONDS + 0.1f);
    EXPECT_TRUE(Shown(1, b.endGameWindow));
    EXPECT_EQ(RowOf(b.board->teamAPlayers[1]).substr(RowOf(b.board->teamAPlayers[1]).find('/')), "/5/0/0");
}

TEST_F(DMScoreBoardTest, AFifthPlayerOfATeamGetsARowAndRowsNoPlayerFillsAreBlank) {
    AllInARoom();
    MakeTeams(0);
    Board b = MakeBoard(0);
    std::vector<Player> made;
    // Makes one player for team 1 and five for team 2, with kills 0 to 5 in the order made. Their
    // actor numbers 10 to 15 are not in the room, so every name shows as "Unknown".
    for (int n = 0; n < 6; ++n) {
        Player p = MakePlayer(0, 10 + n);
        On(0, [&] {
            p.player->TeamNumber = n == 0 ? 1 : 2;
            p.stats->Kills = n;
        });
        made.push_back(p);
    }
    Run(2);
    // Fills the board directly, without a match or a button press, so only the rows are under
    // test.
    On(0, [&] { b.board->FillInResults(); });
    // Must hold before the loop below, which reads a fifth row. Team 1 has a single player and
    // keeps its four rows.
    ASSERT_EQ(b.board->teamAPlayers.size(), 5u);
    EXPECT_EQ(b.board->teamBPlayers.size(), 4u);
    for (size_t r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(RowOf(b.board->teamAPlayers[r]), "Unknown/" + std::to_string(r + 1) + "/0/0");
    }
    // The added row follows the others' layout, under the same list.
    const Transform& added = b.board->teamAPlayers[4]->GetTransform();
    EXPECT_EQ(added.Parent(), b.board->teamAPlayers[3]->GetTransform().Parent());
    EXPECT_FLOAT_EQ(added.localPosition.Value().y, -120.0f);
    EXPECT_EQ(RowOf(b.board->teamBPlayers[0]), "Unknown/0/0/0");
    for (size_t r = 1; r < 4; ++r) EXPECT_EQ(RowOf(b.board->teamBPlayers[r]), "///") << r;

    // Two of team 2 leave; at the next fill their rows go blank.
    On(0, [&] {
        // These two had 2 and 4 kills. The players left, with 1, 3 and 5, move up to the first
        // three rows, and the last two go blank.
        World::Current().Destroy(&made[2].player->GetGameObject());
        World::Current().Destroy(&made[4].player->GetGameObject());
    });
    // Lets the destruction take effect before the next fill counts the players.
    Run(1);
    On(0, [&] {
        b.board->FillInResults();  // the guard holds: nothing changes
        EXPECT_EQ(RowOf(b.board->teamAPlayers[4]), "Unknown/5/0/0");
        // The flag blocks a second fill until it is cleared, which is why the call above still
        // shows the player with 5 kills in the fifth row.
        b.board->fillInResultsShown = false;
        b.board->FillInResults();
    });
    EXPECT_EQ(RowOf(b.board->teamAPlayers[0]), "Unknown/1/0/0");
    EXPECT_EQ(RowOf(b.board->teamAPlayers[1]), "Unknown/3/0/0");
    EXPECT_EQ(RowOf(b.board->teamAPlayers[2]), "Unknown/5/0/0");
    EXPECT_EQ(RowOf(b.board->teamAPlayers[3]), "///");
    EXPECT_EQ(RowOf(b.board->teamAPlayers[4]), "///");
}

}  // namespace

TEST_F(DMScoreBoardTest, JoiningARoomTakesDownABoardTheLastMatchLeftUp) {
    ToLobby(0);
    ToLobby(1);
    Create(0, "arena");
    // The match objects are made by hand here, because the leftover board has to be put up between
    // making them and joining.
    match.push_back(MakeMatchObject(0));
    match.push_back(MakeMatchObject(1));
    // Device 1 left its last match during a pause, with the board up.
    On(1, [] { hx_DMDemoScoreBoard::SetShowScore(true); });
    Join(1, "arena");
    Run(2);
    On(1, [] {
        // Both static flags must be down after the join, otherwise the new match would begin under
        // the old board.
        EXPECT_FALSE(hx_DMDemoScoreBoard::ShowScore());
        EXPECT_FALSE(hx_DMDemoScoreBoard::HideEndScore());
    });
}
