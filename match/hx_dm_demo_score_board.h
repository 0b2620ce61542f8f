#pragma once
// The deathmatch scoreboard on the match level's HUD. Every frame it writes the match clock into the score
// manager's HUD clock and, while the board is in use (ShowScore: from the freeze at a game's end to the
// unfreeze, and while the statistics button is held), its title and time line: the current scoreboard
// during play, the game-over board during the pause. Once a pause it pays the local player's end-of-game
// bonus from the team totals and shows the result message, then the rows.
//
// The rows: one per registered player, team 1 in teamBPlayers and every other team number in teamAPlayers.
// Each row has the texts "NameStat", "KillsScore", "DeathScore" and "TotalScore" as direct children. A team
// with more players than rows gets a row more, laid out after the last one; rows no player fills are blank.
//   board->OnStatisticButtonPressed(true);   // the board shown, its rows filled in the next frame of play

#include <optional>
#include <string>
#include <vector>

#include "platform/core/subscription.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/routine.h"

class GameObject;
class Text;

class hx_DMDemoScoreBoard : public Behaviour {
public:
    static constexpr int ROWS_PER_TEAM = 4;  // the rows an editor board holds
    static constexpr const char* ROW_TEXTS[] = {"NameStat", "KillsScore", "DeathScore", "TotalScore"};
    static constexpr int WIN_SCORE = 1000;
    static constexpr int WIN_COINS = 300;
    static constexpr int LOSS_SCORE = 200;
    static constexpr float RESULT_INFO_SECONDS = 5.0f;
    static constexpr const char* GAME_OVER = "GAME OVER";
    static constexpr const char* CURRENT_SCOREBOARD = "CURRENT SCOREBOARD";
    static constexpr const char* NO_BONUS = "TO GET BONUS WIN GAME";

    // Editor values.
    Ref<GameObject> EndGameWindow;  // the results board
    std::vector<Ref<GameObject>> teamAPlayers;
    std::vector<Ref<GameObject>> teamBPlayers;
    Ref<GameObject> gameOverText;  // holds, in itself or below, the board's title
    Ref<GameObject> timeLeftText;  // holds, in itself or below, the board's time line
    Ref<GameObject> infoWindow;    // the end-of-game message
    Ref<Text> infoTitleText;
    Ref<Text> infoText;

    // Run-time state.
    bool resultShown = false;         // this pause's bonus is handled
    bool fillInResultsShown = false;  // the rows are filled
    Ref<Text> timeText;               // the score manager's HUD clock, once found
    bool hudScoreTextSet = false;

    // The board is in use: its writer also hides the framework's crosshair and HUD exactly while it is.
    static bool ShowScore();
    static void SetShowScore(bool on);
    // Keeps EndGameWindow hidden.
    static bool HideEndScore();
    static void SetHideEndScore(bool on);
    // A game ended or began: every board of the scene pays its next pause's bonus once and fills its rows
    // afresh.
    static void ClearGuards();

    // What the end of a game gives a player of `localTeam`, decided from the team totals and win flags.
    struct Bonus {
        std::string message;
        int score = 0;
        int coins = 0;
    };
    static std::optional<Bonus> DecideBonus(int localTeam, int teamA, int teamB, bool teamAwon,
                                            bool teamBwon);

    // Whole seconds as [h:]mm:ss, without the minutes below one minute ("05"); negatives and NaN read 0.
    static std::string GetFormattedTime(float seconds);

    void Start() override;
    void Update() override;

    void OnStatisticButtonPressed(bool pressed);
    // The rows, once until the guard is cleared; the team totals are refreshed first.
    void FillInResults();
    // The message window for RESULT_INFO_SECONDS, then the rows on the results board; a newer call replaces
    // a running one.
    void ShowEndResultInfo(const std::string& title, const std::string& info);

private:
    void PayEndOfGameBonus();
    Routine EndResultInfo(std::string title, std::string info);
    // A row laid out after the last one of `rows`; null (and a log line) when the list has no row to follow.
    GameObject* AddRow(std::vector<Ref<GameObject>>& rows);

    Subscription statisticsButton;
    RoutineId resultInfo = 0;
};
