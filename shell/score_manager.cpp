/*
 * Keeps the player's XP, coins, level and offline team scores in memory while a scene runs and
 * copies them to SecurePrefs at set moments. Start loads the stored values, and only then do the
 * add methods and Update do any work. Gains change memory at once, but XP and coins reach the
 * store only when one of three request flags is up, which Update handles on its next pass and then
 * clears. A new level is the exception and is saved immediately. In offline play, reaching the
 * goal on either side starts one finish sequence, which pays the prize and stops time.
 */
#include "shell/score_manager.h"

#include <algorithm>
#include <limits>

#include "platform/core/log.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/world.h"
#include "platform/services/game_services_sdk.h"
#include "platform/store/secure_prefs.h"
#include "shell/constante_moje.h"
#include "shell/game_store.h"
#include "shell/info_text_finished_screen.h"

DeviceInstance<ScoreManager> ScoreManager::InstanceSM;

namespace {
constexpr float FINISH_WAIT_SECONDS = 3.0f;
constexpr double FULL_PROGRESS = 100.0;

// Adds in 64 bits and clamps, so a large total stays at the limit instead of wrapping negative:
// 2147483000 + 2000 gives 2147483647.
int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Gives null for an unlinked object, which is why ShowLabels tests each text before writing it.
Text* TextOf(const Ref<GameObject>& object) {
    return object ? object->GetComponentInChildren<Text>(true) : nullptr;
}

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void ScoreManager::Start() {
    InstanceSM.Take(this);  // the current scene's manager, once it started
    GameStore::Init();
    rig = GetGameObject().OwnerWorld().FindObjectOfType<InputRig>();
    if (!rig) {
        Debug::LogWarning("ScoreManager: no touch-controls rig in this scene; progress is not kept here.");
        return;
    }
    LoadStoredProgress();
    StoreShootingRangeDefaults();
    TakeLabels();
    // Needs the score and level loaded above. The flag after it is raised last, so nothing counts
    // or is stored before loading is complete.
    currentRankValue = LevelLadder::Progress(currentScore, levelPos, levelSetPoints);
    keepingProgress = true;
}

// A missing key leaves the field at its present value, or the team score at 0. XP in memory and XP
// as last stored start equal, so no XP is written until some is gained.
void ScoreManager::LoadStoredProgress() {
    if (SecurePrefs::HasKey(HIGH_SCORE_KEY)) highscore = currentScore = SecurePrefs::GetInt(HIGH_SCORE_KEY);
    teamBlueScore = SecurePrefs::GetInt(keyBlueScore, 0);
    teamRedScore = SecurePrefs::GetInt(keyRedScore, 0);
    if (SecurePrefs::HasKey(ConstanteMoje::COIN_SCORE)) {
        currentCoins = coinScore = SecurePrefs::GetInt(ConstanteMoje::COIN_SCORE);
    }
    int reached = lvl;
    if (SecurePrefs::HasKey(ConstanteMoje::CURRENT_LEVEL)) {
        const int stored = SecurePrefs::GetInt(ConstanteMoje::CURRENT_LEVEL);
        if (stored >= 0 && stored <= LevelLadder::LAST_LEVEL) {
            levelPos = reached = stored;
        } else {
            Debug::LogWarning("ScoreManager: the stored level " + std::to_string(stored) +
                              " is outside 0 to 27; starting from level " + std::to_string(lvl) + ".");
        }
    }
    // The range test is repeated because lvl comes from the editor. Marking the level as reached
    // keeps addScore from paying its bonus again on the next gain.
    if (reached >= 0 && reached <= LevelLadder::LAST_LEVEL) levelSet[reached] = true;
}

// Writes only the keys that are absent, 1 for the first and 0 for the others, so ranges already
// opened stay open. The save is skipped when nothing was added.
void ScoreManager::StoreShootingRangeDefaults() {
    bool stored = false;
    for (size_t i = 0; i < inputLevels.size(); ++i) {
        if (SecurePrefs::HasKey(inputLevels[i])) continue;
        SecurePrefs::SetInt(inputLevels[i], i == 0 ? 1 : 0);
        stored = true;
    }
    if (stored) SecurePrefs::Save();
}

void ScoreManager::TakeLabels() {
    scoreXPText = TextOf(xPScoreText);
    moneyText = TextOf(moneyScoreText);
    if (!isSinglePlayer && !isMultiPlayer) {
        SetShown(teamRedScoreText, false);
        SetShown(teamBlueScoreText, false);
        SetShown(win50text, false);
        return;
    }
    teamRedText = TextOf(teamRedScoreText);
    teamBlueText = TextOf(teamBlueScoreText);
    SetShown(teamRedScoreText, true);
    SetShown(teamBlueScoreText, true);
    if (isSinglePlayer) {
        SetShown(win50text, true);
    } else {
        SetShown(win50text, false);
        if (timeText) timeText->SetEnabled(true);
    }
}

bool ScoreManager::Counts(int amount, const char* unit) const {
    // A manager that loaded nothing must not level up from zero over the stored level, nor store coins.
    if (!keepingProgress) {
        Debug::LogWarning("ScoreManager: not keeping progress in this scene; " + std::to_string(amount) +
                          " " + unit + " not counted.");
    }
    return keepingProgress;
}

// LevelUp runs at most once per call, for the level the new total holds, even if the gain passes
// several thresholds. A negative result means no level and changes nothing further.
void ScoreManager::addScore(int val) {
    if (!Counts(val, "XP")) return;
    currentScore = SaturatingAdd(currentScore, val);
    currentRankValue = LevelLadder::Progress(currentScore, levelPos, levelSetPoints);
    const int holding = LevelLadder::LevelForScore(currentScore, levelSetPoints);
    if (holding < 0 || levelSet[holding]) return;
    // XP stored behind the stored level (killed between the level's save and the XP's) never steps it down.
    if (holding < levelPos) return;
    LevelUp(holding);
}

// The level is saved here while the XP that earned it waits for the next store request. levelPos
// must change before the progress is computed, since the progress is measured inside that level.
void ScoreManager::LevelUp(int newLevel) {
    levelPos = newLevel;
    currentRankValue = LevelLadder::Progress(currentScore, levelPos, levelSetPoints);
    SetLevel(newLevel);
    levelSet[newLevel] = true;
    SecurePrefs::SetInt(level[newLevel], 1);
    SecurePrefs::Save();
    // Level 0 has no achievement or bonus, and the index below would be -1 for it. Level 5 reports
    // entry 4.
    if (newLevel < 1) return;
    const std::string& achievement = achievements[newLevel - 1];
    GameServicesSdk* services = GameServicesSdk::Current();
    if (achievement.empty()) {
        Debug::LogWarning("ScoreManager: level " + std::to_string(newLevel) +
                          " has no achievement id to report.");
    } else if (services != nullptr) {
        services->ReportProgress(achievement, FULL_PROGRESS, nullptr);
    }
    currentCoins = SaturatingAdd(currentCoins, LevelLadder::CoinBonus(newLevel));
}

void ScoreManager::addCoins(int con) {
    if (!Counts(con, "coins")) return;
    currentCoins = SaturatingAdd(currentCoins, con);
}

void ScoreManager::addKilledEnemies() {
    if (!keepingProgress) return;
    teamBlueScore += 1;
    // With 49 points, one more gives 50 and finishes the level as won.
    if (teamBlueScore >= OFFLINE_GOAL) FinishLevel(true);
}

// Both scores are stored together, so the next scene's LoadStoredProgress resumes from a matching
// pair.
void ScoreManager::SetSinglePlayerScore(int teamBscore, int teamRscore) {
    teamBlueScore = teamBscore;
    teamRedScore = teamRscore;
    SecurePrefs::SetInt(keyBlueScore, teamBlueScore);
    SecurePrefs::SetInt(keyRedScore, teamRedScore);
    SecurePrefs::Save();
}

// Sends the XP as last stored, not the XP in memory, so a gain still waiting for a store request
// is not in the report.
void ScoreManager::ReportHighScore() {
    GameServicesSdk* services = GameServicesSdk::Current();
    if (services == nullptr) return;
    services->ReportScore(highscore, leaderBoardID, nullptr);
}

// The stored value never goes down, but the field takes any score: with 5000 stored, a call with
// 4000 leaves the key at 5000 and sets highscore to 4000.
void ScoreManager::SetHighScore(int score) {
    highscore = score;
    if (!SecurePrefs::HasKey(HIGH_SCORE_KEY) || score >= SecurePrefs::GetInt(HIGH_SCORE_KEY)) {
        SecurePrefs::SetInt(HIGH_SCORE_KEY, score);
    }
    SecurePrefs::Save();
}

void ScoreManager::SetCoinScore(int coins) {
    coinScore = coins;
    SecurePrefs::SetInt(ConstanteMoje::COIN_SCORE, coins);
    SecurePrefs::Save();
}

void ScoreManager::SetLevel(int levelIndex) {
    SecurePrefs::SetInt(ConstanteMoje::CURRENT_LEVEL, levelIndex);
    SecurePrefs::Save();
}

void ScoreManager::Update() {
    if (!keepingProgress) return;
    if (levelIsRestarted) {
        // Zeroed before the request is handled, so a death in the same frame is added to 0 and not
        // to the old score.
        SetSinglePlayerScore(0, 0);
        finished = false;  // the level is played again from zero
    }
    if (levelIsFinished || levelIsRestarted || playerDied) StoreRequestedProgress();
    ShowLabels();
}

void ScoreManager::StoreRequestedProgress() {
    if (isSinglePlayer) {
        if (playerDied) {
            // With the default of 1 point per death, 49 becomes 50 and the level is lost. At 30 it
            // becomes 31, which is stored for the next Start to carry on from.
            teamRedScore += enemyKillCoef;
            if (teamRedScore >= OFFLINE_GOAL) FinishLevel(false);
        }
        // A finished level leaves nothing for the next offline level to carry on from.
        if (levelIsFinished || levelIsRestarted || finished) {
            SetSinglePlayerScore(0, 0);
        } else {
            SetSinglePlayerScore(teamBlueScore, teamRedScore);
        }
    }
    // XP is written only when it has grown, coins on every request.
    if (currentScore > highscore) SetHighScore(currentScore);
    SetCoinScore(currentCoins);
    // Cleared last because the branches above read them, and FinishLevel may have raised the first
    // one during this same call.
    levelIsFinished = false;
    levelIsRestarted = false;
    playerDied = false;
}

void ScoreManager::ShowLabels() {
    if (scoreXPText) scoreXPText->text = std::to_string(currentScore) + " XP";
    if (moneyText) moneyText->text = std::to_string(currentCoins) + " C";
    if (!isSinglePlayer) return;
    if (teamRedText) teamRedText->text = std::to_string(teamRedScore);
    if (teamBlueText) teamBlueText->text = std::to_string(teamBlueScore);
}

void ScoreManager::FinishLevel(bool won) {
    // Raised even on a repeated call, so progress is still stored although no second sequence
    // starts.
    levelIsFinished = true;
    // Two deaths in one frame (one grenade for the 50th and 51st enemy) must not pay or end it twice.
    if (finished) return;
    finished = true;
    blueWon = won;
    StartCoroutine(FinishSequence());
}

// With the default values a win pays 2000 XP and 500 coins, and a loss pays 500 XP and no coins.
// XP goes through addScore, so the prize can itself bring a level-up and its coin bonus.
Routine ScoreManager::FinishSequence() {
    if (gameFinishedScreen) {
        gameFinishedScreen->SetActive(true);
        const auto* marker = gameFinishedScreen->GetComponentInChildren<InfoTextFinishedScreen>(true);
        Text* message = marker != nullptr ? marker->GetComponent<Text>() : nullptr;
        const std::string text =
            blueWon ? "Your team won !!! You received " + std::to_string(wonMatchXP) + " XP and " +
                          std::to_string(wonMatchMoney) + " C"
                    : "Your team lost !!! You received only " + std::to_string(wonMatchMoney) + " XP";
        if (message != nullptr) message->text = text;
        if (blueWon) {
            addScore(wonMatchXP);
            currentCoins = SaturatingAdd(currentCoins, wonMatchMoney);
        } else {
            addScore(wonMatchMoney);
        }
    } else {
        Debug::LogWarning("Nije linkovana GameFinishedScreen u ScoreManageru za Singleplayer ");
    }
    if (rig) rig->SetSwitchState(GAMEPLAY_SWITCH, false);
    // Time stops only after this wait, so the scene runs on for 3 seconds behind the finish
    // screen.
    co_await Wait(FINISH_WAIT_SECONDS);
    ReportHighScore();
    Time::SetTimeScale(0.0f);
}
