#pragma once
// Per-scene keeper of the player's progress during play: XP and coins in memory, the level and the progress
// inside it, a coin bonus and an achievement report on each level-up, and the stored XP and coins at the
// moments other parts ask for (a level finished, restarted or left, the player's death). In offline levels
// it also counts the two team scores to 50 and runs the finish screen once. Without a touch-controls rig in
// its scene it only registers itself and keeps nothing.

#include <array>
#include <string>
#include <vector>

#include "platform/core/device_context.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/touch/input_rig.h"
#include "platform/ui/widgets.h"
#include "shell/level_ladder.h"

class ScoreManager : public Behaviour {
public:
    static DeviceInstance<ScoreManager> InstanceSM;  // the current scene's manager, once it started

    static constexpr int OFFLINE_GOAL = 50;  // team points that end an offline level
    static constexpr const char* GAMEPLAY_SWITCH = "Gameplay";
    static constexpr const char* HIGH_SCORE_KEY = "HighScore";

    // Editor values.
    Ref<GameObject> xPScoreText;  // objects with a text
    Ref<GameObject> moneyScoreText;
    Ref<GameObject> teamRedScoreText;
    Ref<GameObject> teamBlueScoreText;
    Ref<GameObject> win50text;           // the offline goal label
    Ref<GameObject> gameFinishedScreen;  // its message is the child marked InfoTextFinishedScreen
    Ref<Text> timeText;                  // match clock, written online by the match rules
    int wonMatchXP = 2000;
    int wonMatchMoney = 500;  // coins for an offline win; also the XP for an offline loss
    int enemyKillCoef = 1;    // enemy team points per death of the player
    bool isSinglePlayer = false;
    bool isMultiPlayer = false;
    LevelLadder::Keys level = LevelLadder::DefaultKeys();                       // the level keys
    LevelLadder::Thresholds levelSetPoints = LevelLadder::DefaultThresholds();  // rising, the first 0
    std::array<std::string, LevelLadder::LAST_LEVEL> achievements;              // entry k: level k + 1
    std::string leaderBoardID;
    std::vector<std::string> inputLevels;  // shooting-range level keys; the first is open from the start
    int lvl = 0;                           // level marked reached when none is stored

    // Run-time state.
    int currentScore = 0;                                   // XP in memory
    int highscore = 0;                                      // XP as last stored
    int currentCoins = 0;                                   // coins in memory
    int coinScore = 0;                                      // coins as last stored
    int levelPos = 0;                                       // current level, 0 to 27
    float currentRankValue = 0.0f;                          // progress inside the current level, 0 to 1
    std::array<bool, LevelLadder::LEVEL_COUNT> levelSet{};  // levels reached in this scene
    int teamBlueScore = 0;                                  // offline: the player's team
    int teamRedScore = 0;                                   // offline: the enemy team
    bool blueWon = false;
    // Requests to store progress, set by other parts and consumed on the next frame.
    bool levelIsFinished = false;
    bool levelIsRestarted = false;
    bool playerDied = false;
    std::string keyBlueScore = "playerDiedScore";
    std::string keyRedScore = "enemyDiedScore";
    Ref<InputRig> rig;
    Ref<Text> scoreXPText;
    Ref<Text> moneyText;
    Ref<Text> teamRedText;
    Ref<Text> teamBlueText;

    void Start() override;
    void Update() override;

    void addScore(int val);
    void addCoins(int con);
    // Offline: the player's team scores a point.
    void addKilledEnemies();
    void SetSinglePlayerScore(int teamBscore, int teamRscore);
    void ReportHighScore();

    void SetHighScore(int score);
    void SetCoinScore(int coins);
    void SetLevel(int levelIndex);
    int GetHighScore() const { return currentScore; }
    int GetCoinScore() const { return currentCoins; }
    Text* GetTimeText() const { return timeText.Get(); }

    // Whether it found its rig and loaded the stored progress; until then it keeps nothing.
    bool IsKeepingProgress() const { return keepingProgress; }
    // Whether this level's finish sequence has started.
    bool IsFinished() const { return finished; }

private:
    // Whether XP or coins count here; a line saying they do not when they do not.
    bool Counts(int amount, const char* unit) const;
    void LoadStoredProgress();
    void StoreShootingRangeDefaults();
    void TakeLabels();
    void LevelUp(int newLevel);
    void StoreRequestedProgress();
    void ShowLabels();
    // Starts the finish sequence unless this level already finished.
    void FinishLevel(bool won);
    Routine FinishSequence();

    bool keepingProgress = false;
    bool finished = false;
};
