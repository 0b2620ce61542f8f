/*
 * Checks the score manager: XP, coins and levels, the team scores of an offline match, and when
 * each of them reaches the store. The fixture builds a play scene on a fresh device with a
 * signed-in player, and a test changes the scene by passing a SceneSetup. Stored values have to be
 * written before Make, which runs the frame in which the manager loads them. After that the tests
 * add points or set request flags, step the device and compare the store, the labels and the calls
 * made to the game services.
 */
#include "shell/score_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/device/device.h"
#include "platform/engine/world.h"
#include "platform/services/game_services_sdk.h"
#include "platform/store/secure_prefs.h"
#include "shell/constante_moje.h"
#include "shell/game_store.h"
#include "shell/info_text_finished_screen.h"
#include "tests/shell/current_device.h"

namespace {

constexpr const char* HIGH_SCORE = "HighScore";
// Going by the tests, blue rises with addKilledEnemies and red with playerDied. The strings are
// written out because they name data already stored on devices.
constexpr const char* BLUE = "playerDiedScore";
constexpr const char* RED = "enemyDiedScore";

// Thresholds 0, 100, 200, ... 2700.
LevelLadder::Thresholds Hundreds() {
    LevelLadder::Thresholds t{};
    for (int l = 0; l < LevelLadder::LEVEL_COUNT; ++l) t[l] = 100 * l;
    return t;
}

// With both mode flags false the scene is a menu. Tests name just the fields they change, and
// designated initializers must keep the order of declaration.
struct SceneSetup {
    bool rig = true;
    bool singlePlayer = false;
    bool multiPlayer = false;
    bool finishScreen = true;
    LevelLadder::Thresholds thresholds = Hundreds();
    std::vector<std::string> ranges = {};
};

// A play scene with a score manager, its labels and (unless told otherwise) a touch-controls rig, on a
// device whose player is signed in to the game services.
class ScoreManagerTest : public ::testing::Test {
protected:
    ScoreManagerTest() { NewDevice(); }

    // A fresh device (and profile) whose player is signed in; each case of a table starts with one.
    void NewDevice() {
        // Everything made on the earlier device is gone after this, so a test has to call Make
        // again before it uses the manager.
        device.Reset();
        Services().Activate();
        // The outcome is queued before the request that takes it.
        Services().Script().Queue(ServiceRequest::SignIn, ServiceOutcome::Succeeds(0));
        Services().Authenticate(nullptr);
    }

    static GameServicesSdk& Services() { return *GameServicesSdk::Current(); }

    static Ref<GameObject> Label(const std::string& name, Transform* parent = nullptr) {
        auto object = World::Current().CreateObject(name, parent);
        object->AddComponent<Text>();
        return object;
    }

    ScoreManager& Make(const SceneSetup& s = {}) {
        World::Current().BeginConstruction();
        if (s.rig) rig = GameObject::Create("TouchRig")->AddComponent<InputRig>();
        auto object = GameObject::Create("ScoreManager");
        manager = object->AddComponent<ScoreManager>();
        manager->isSinglePlayer = s.singlePlayer;
        manager->isMultiPlayer = s.multiPlayer;
        manager->levelSetPoints = s.thresholds;
        // Level 0 has no achievement, so index k belongs to level k + 1 and "ach-4" stands for
        // level 4.
        for (int k = 0; k < LevelLadder::LAST_LEVEL; ++k)
            manager->achievements[k] = "ach-" + std::to_string(k + 1);
        manager->leaderBoardID = "total-xp";
        manager->inputLevels = s.ranges;
        manager->xPScoreText = Label("XP");
        manager->moneyScoreText = Label("Coins");
        manager->teamRedScoreText = Label("Red");
        manager->teamBlueScoreText = Label("Blue");
        manager->win50text = Label("Win50");
        manager->timeText = Label("Time")->GetComponent<Text>();
        // Starts disabled, so a clock seen in the online case must have been enabled by the
        // manager.
        manager->timeText->SetEnabled(false);
        if (s.finishScreen) {
            auto screen = GameObject::Create("FinishScreen");
            Label("Title", &screen->GetTransform());
            finishText = Label("Info", &screen->GetTransform())->GetComponent<Text>();
            // The screen holds two texts, and the payout message is expected in the one that
            // carries this component.
            finishText->GetGameObject().AddComponent<InfoTextFinishedScreen>();
            // Hidden at first, so finding it active later proves that the finish opened it.
            screen->SetActive(false);
            manager->gameFinishedScreen = screen;
        }
        World::Current().EndConstruction();
        device->Step();
        return *manager;
    }

    // The achievement ids in the order they were reported.
    std::vector<std::string> Reported() const {
        std::vector<std::string> ids;
        for (const GameServicesCall& call : Services().Calls()) {
            if (call.operation == GameServicesOperation::ReportProgress) ids.push_back(call.id);
        }
        return ids;
    }
    // True while something was written to the store but not yet saved.
    bool Pending() { return device->Store().HasPendingChanges(); }

    CurrentDevice device{"score"};
    // These point into the current device's world and are filled by Make. The rig stays null if no
    // setup has asked for one, and finishText likewise without a finish screen.
    InputRig* rig = nullptr;
    ScoreManager* manager = nullptr;
    Text* finishText = nullptr;
};

}  // namespace

TEST_F(ScoreManagerTest, OneAddScoreLandsOnTheLevelThatHoldsTheNewScore) {
    struct Case {
        int xp;
        int level;
        int coins;                          // bonus of the level landed on only
        std::vector<std::string> reported;  // its achievement only
    };
    // With steps of 100, 450 XP lies in level 4 (400 to 499) and pays that level's bonus of 300.
    // Levels 1 to 3 add nothing, though the score passed them in the same call.
    const Case cases[] = {
        {99, 0, 0, {}},
        {100, 1, 200, {"ach-1"}},
        {250, 2, 200, {"ach-2"}},  // level 1 is passed over: no bonus, report or key
        {450, 4, 300, {"ach-4"}},
        {2700, 27, 1000, {"ach-27"}},
        {9999, 27, 1000, {"ach-27"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xp);
        // Each row needs an empty store, as coins and level keys from the row before would
        // otherwise count in.
        NewDevice();
        ScoreManager* sm = &Make();
        sm->addScore(c.xp);
        EXPECT_EQ(sm->levelPos, c.level);
        EXPECT_EQ(sm->currentCoins, c.coins);
        EXPECT_EQ(Reported(), c.reported);
        EXPECT_EQ(SecurePrefs::HasKey(ConstanteMoje::CURRENT_LEVEL), c.level > 0);
        if (c.level > 0) {
            EXPECT_EQ(SecurePrefs::GetInt(ConstanteMoje::CURRENT_LEVEL), c.level);
        }
        // Besides the current level, a level-up writes a key named after the rank, for the level
        // landed on alone.
        for (int l = 1; l < LevelLadder::LEVEL_COUNT; ++l) {
            EXPECT_EQ(SecurePrefs::HasKey(LevelLadder::STEPS[l].name), l == c.level) << "level key " << l;
        }
        EXPECT_FALSE(Pending()) << "a level-up is saved at once";
        EXPECT_FALSE(SecurePrefs::HasKey(HIGH_SCORE)) << "XP waits for a request to be stored";
    }
}

TEST_F(ScoreManagerTest, OnTheLastLevelMoreXpOnlyRaisesTheTotal) {
    ScoreManager& sm = Make();
    sm.addScore(2750);
    // The first call lands on level 27 and pays 1000. This one brings the total to 2750 + 10000 =
    // 12750 without a second bonus or report.
    sm.addScore(10000);
    EXPECT_EQ(sm.levelPos, 27);
    EXPECT_FLOAT_EQ(sm.currentRankValue, 1.0f);
    EXPECT_EQ(sm.currentScore, 12750);
    EXPECT_EQ(sm.currentCoins, 1000);
    EXPECT_EQ(Reported(), std::vector<std::string>{"ach-27"});
}

TEST_F(ScoreManagerTest, StartLoadsTheStoredProgressAndTheProgressInsideTheLevel) {
    SecurePrefs::SetInt(HIGH_SCORE, 350);
    SecurePrefs::SetInt(ConstanteMoje::COIN_SCORE, 75);
    SecurePrefs::SetInt(ConstanteMoje::CURRENT_LEVEL, 3);
    SecurePrefs::Save();
    ScoreManager& sm = Make();
    EXPECT_EQ(ScoreManager::InstanceSM.Get(), &sm);
    EXPECT_EQ(sm.currentScore, 350);
    EXPECT_EQ(sm.highscore, 350);
    EXPECT_EQ(sm.currentCoins, 75);
    EXPECT_EQ(sm.levelPos, 3);
    // Level 3 spans 300 to 400, so 350 XP is halfway.
    EXPECT_FLOAT_EQ(sm.currentRankValue, 0.5f);
    sm.addScore(10);
    EXPECT_TRUE(Reported().empty()) << "level 3 was reached before";
    // 350 + 10 + 50 = 410 crosses into level 4, whose bonus makes the coins 75 + 300 = 375.
    sm.addScore(50);
    EXPECT_EQ(sm.levelPos, 4);
    EXPECT_EQ(sm.currentCoins, 375);
}

TEST_F(ScoreManagerTest, XpAndCoinsAreStoredOnlyInTheFrameAfterARequest) {
    enum class Request { FINISHED, RESTARTED, DIED };
    for (Request request : {Request::FINISHED, Request::RESTARTED, Request::DIED}) {
        SCOPED_TRACE(static_cast<int>(request));
        NewDevice();
        ScoreManager& sm = Make();
        sm.addScore(50);
        sm.addCoins(30);
        // Frames alone must not store anything; the values stay in memory until a request comes.
        device->RunFrames(3);
        EXPECT_FALSE(SecurePrefs::HasKey(HIGH_SCORE));
        EXPECT_FALSE(SecurePrefs::HasKey(ConstanteMoje::COIN_SCORE));
        EXPECT_FALSE(Pending());
        (request == Request::FINISHED    ? sm.levelIsFinished
         : request == Request::RESTARTED ? sm.levelIsRestarted
                                         : sm.playerDied) = true;
        // The conditional above yields one of the three flags itself, not a copy, so exactly one
        // request is pending for this frame.
        device->Step();
        EXPECT_EQ(SecurePrefs::GetInt(HIGH_SCORE), 50);
        EXPECT_EQ(SecurePrefs::GetInt(ConstanteMoje::COIN_SCORE), 30);
        EXPECT_FALSE(Pending());
        EXPECT_FALSE(sm.levelIsFinished || sm.levelIsRestarted || sm.playerDied) << "requests are consumed";
    }
}

TEST_F(ScoreManagerTest, OfflineTeamScoresAreStoredAsEachRequestSays) {
    struct Case {
        const char* name;
        bool finished, restarted, died;
        int blue, red;  // stored after the frame
    };
    // A death adds a point to red, 3 + 1 = 4, and keeps both scores for the next try. Finishing or
    // restarting clears them, and that wins over a death in the same frame.
    for (const Case& c :
         {Case{"died", false, false, true, 7, 4}, Case{"finished", true, false, false, 0, 0},
          Case{"restarted", false, true, false, 0, 0}, Case{"died and left", true, false, true, 0, 0}}) {
        SCOPED_TRACE(c.name);
        NewDevice();
        SecurePrefs::SetInt(BLUE, 7);
        SecurePrefs::SetInt(RED, 3);
        SecurePrefs::Save();
        ScoreManager& sm = Make({.singlePlayer = true});
        EXPECT_EQ(sm.teamBlueScore, 7);
        EXPECT_EQ(sm.teamRedScore, 3);
        sm.levelIsFinished = c.finished;
        sm.levelIsRestarted = c.restarted;
        sm.playerDied = c.died;
        device->Step();
        EXPECT_EQ(SecurePrefs::GetInt(BLUE), c.blue);
        EXPECT_EQ(SecurePrefs::GetInt(RED), c.red);
        // Leaving a level through levelIsFinished is not the same as winning or losing it at
        // fifty.
        EXPECT_FALSE(sm.IsFinished());
    }
}

TEST_F(ScoreManagerTest, AnOfflineLevelFinishesAtFiftyWithItsPayoutAndStopsTheGameThreeSecondsLater) {
    struct Case {
        bool won;
        const char* text;
        int xp, coins;
    };
    for (const Case& c : {Case{true, "Your team won !!! You received 2000 XP and 500 C", 2000, 500},
                          Case{false, "Your team lost !!! You received only 500 XP", 500, 0}}) {
        SCOPED_TRACE(c.won ? "won" : "lost");
        NewDevice();
        // On the last level already, so the payout brings no level bonus.
        SecurePrefs::SetInt(HIGH_SCORE, 5000);
        SecurePrefs::SetInt(ConstanteMoje::CURRENT_LEVEL, 27);
        SecurePrefs::SetInt(ConstanteMoje::COIN_SCORE, 100);
        // One point short of fifty. The win comes through a direct call, the loss through a flag
        // that the next frame picks up.
        SecurePrefs::SetInt(BLUE, c.won ? 49 : 10);
        SecurePrefs::SetInt(RED, c.won ? 10 : 49);
        SecurePrefs::Save();
        // The case before ends with the time scale at 0, so it is set back here.
        Time::SetTimeScale(1.0f);
        ScoreManager& sm = Make({.singlePlayer = true});
        // Taken after Make, so that only reports from the finish onwards count.
        const int reportsBefore = Services().CountCalls(GameServicesOperation::ReportScore);
        if (c.won) {
            sm.addKilledEnemies();
        } else {
            sm.playerDied = true;
        }
        device->Step();
        EXPECT_TRUE(sm.gameFinishedScreen->ActiveSelf());
        EXPECT_EQ(finishText->text, c.text);
        EXPECT_EQ(sm.blueWon, c.won);
        EXPECT_FALSE(rig->GetSwitchState(ScoreManager::GAMEPLAY_SWITCH));
        EXPECT_EQ(SecurePrefs::GetInt(HIGH_SCORE), 5000 + c.xp) << "the payout is stored in the same pass";
        EXPECT_EQ(SecurePrefs::GetInt(ConstanteMoje::COIN_SCORE), 100 + c.coins);
        // The default of -1 tells a stored zero from a missing key.
        EXPECT_EQ(SecurePrefs::GetInt(BLUE, -1), 0);
        EXPECT_EQ(SecurePrefs::GetInt(RED, -1), 0);
        // Still short of three seconds. The 0.3 s that follow carry the clock past them, to about
        // 3.1 s.
        device->RunFor(2.8);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        EXPECT_EQ(Services().CountCalls(GameServicesOperation::ReportScore), reportsBefore);
        device->RunFor(0.3);
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
        ASSERT_EQ(Services().CountCalls(GameServicesOperation::ReportScore), reportsBefore + 1);
        // The leaderboard gets the new total and not just the payout, and gets it when the game
        // stops.
        EXPECT_EQ(Services().LastCall(GameServicesOperation::ReportScore)->score, 5000 + c.xp);
        EXPECT_EQ(Services().LastCall(GameServicesOperation::ReportScore)->id, "total-xp");
    }
}

TEST_F(ScoreManagerTest, TwoDeathsInOneFrameAtFiftyFinishAndPayOnce) {
    SecurePrefs::SetInt(HIGH_SCORE, 5000);
    SecurePrefs::SetInt(ConstanteMoje::CURRENT_LEVEL, 27);
    SecurePrefs::SetInt(BLUE, 49);
    SecurePrefs::SetInt(RED, 49);
    SecurePrefs::Save();
    ScoreManager& sm = Make({.singlePlayer = true});
    sm.addKilledEnemies();  // the 50th and 51st enemy of one grenade
    sm.addKilledEnemies();
    sm.playerDied = true;  // and the enemies' 50th point in the same frame
    device->Step();
    // 5000 + 2000, paid once. The first kill brought blue to fifty and settled the match, so
    // neither the second kill nor red's point in the later step changes the result.
    EXPECT_EQ(sm.currentScore, 7000);
    EXPECT_EQ(sm.currentCoins, 500);
    EXPECT_TRUE(sm.blueWon);
    EXPECT_EQ(finishText->text, "Your team won !!! You received 2000 XP and 500 C");
    device->RunFor(3.5);
    // A finish handled twice would also have stopped the game twice and sent a second report.
    EXPECT_EQ(Services().CountCalls(GameServicesOperation::ReportScore), 1);
}

TEST_F(ScoreManagerTest, AFinishedLevelLeavesNoTeamScoresForTheNextOfflineLevel) {
    SecurePrefs::SetInt(BLUE, 49);
    SecurePrefs::Save();
    ScoreManager& sm = Make({.singlePlayer = true});
    sm.addKilledEnemies();
    device->Step();
    sm.playerDied = true;  // shot during the three seconds before the game stops
    device->Step();
    // The finish already cleared both scores. Storing red's late point would start the next level
    // at 0:1.
    EXPECT_EQ(SecurePrefs::GetInt(BLUE, -1), 0);
    EXPECT_EQ(SecurePrefs::GetInt(RED, -1), 0);
}

TEST_F(ScoreManagerTest, WithoutAFinishScreenItWarnsAndPaysNothingButStillStopsTheGame) {
    Time::SetTimeScale(1.0f);
    SecurePrefs::SetInt(BLUE, 49);
    SecurePrefs::Save();
    ScoreManager& sm = Make({.singlePlayer = true, .finishScreen = false});
    sm.addKilledEnemies();
    // No step has run yet: the finish is handled inside addKilledEnemies itself.
    EXPECT_TRUE(device->Log().Contains("Nije linkovana GameFinishedScreen u ScoreManageru za Singleplayer "));
    // The payout depends on the finish screen, but switching off the controls and stopping the
    // time do not.
    EXPECT_EQ(sm.currentScore, 0);
    EXPECT_FALSE(rig->GetSwitchState(ScoreManager::GAMEPLAY_SWITCH));
    device->RunFor(3.1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(ScoreManagerTest, WithoutARigItKeepsNothingAndNeverLowersTheStoredLevel) {
    SecurePrefs::SetInt(ConstanteMoje::CURRENT_LEVEL, 5);
    SecurePrefs::SetInt(HIGH_SCORE, 550);
    SecurePrefs::Save();
    ScoreManager& sm = Make({.rig = false});
    EXPECT_EQ(ScoreManager::InstanceSM.Get(), &sm) << "it still registers itself";
    // Had it counted these 100 XP from zero, the manager would have landed on level 1 and stored
    // that over the 5.
    sm.addScore(100);  // a kill reward reaching an inert manager
    sm.addCoins(50);
    // A request flag must not make it store anything either, hence the missing coin key below.
    sm.playerDied = true;
    device->RunFrames(2);
    EXPECT_EQ(SecurePrefs::GetInt(ConstanteMoje::CURRENT_LEVEL), 5);
    EXPECT_EQ(SecurePrefs::GetInt(HIGH_SCORE), 550);
    EXPECT_FALSE(SecurePrefs::HasKey(ConstanteMoje::COIN_SCORE));
    EXPECT_FALSE(Pending());
    EXPECT_TRUE(Reported().empty());
    EXPECT_TRUE(device->Log().Contains("100 XP not counted"));
}

TEST_F(ScoreManagerTest, XpStoredBehindTheStoredLevelNeverStepsTheLevelDown) {
    // Killed after a level-up was saved and before the XP was: level 3 with 250 XP.
    SecurePrefs::SetInt(ConstanteMoje::CURRENT_LEVEL, 3);
    SecurePrefs::SetInt(HIGH_SCORE, 250);
    SecurePrefs::Save();
    ScoreManager& sm = Make();
    // 250 XP lies below level 3's threshold of 300, so progress would be -0.5 and is held at 0.
    EXPECT_FLOAT_EQ(sm.currentRankValue, 0.0f);
    // 260 XP alone would mean level 2, but the stored level is kept. Levels move again once the
    // score passes the next threshold, 400.
    sm.addScore(10);
    EXPECT_EQ(sm.levelPos, 3);
    EXPECT_EQ(SecurePrefs::GetInt(ConstanteMoje::CURRENT_LEVEL), 3);
    sm.addScore(150);  // 410: level 4
    EXPECT_EQ(sm.levelPos, 4);
    EXPECT_EQ(Reported(), std::vector<std::string>{"ach-4"});
}

TEST_F(ScoreManagerTest, TheInstanceReadsAsGoneOnceItsSceneIsGone) {
    ScoreManager& sm = Make();
    ASSERT_TRUE(ScoreManager::InstanceSM);
    World::Current().Destroy(&sm.GetGameObject());
    // The instance is a static that outlives the scene. After the destruction takes effect it must
    // test as false, so callers can check it before use.
    device->Step();
    EXPECT_FALSE(ScoreManager::InstanceSM);
}

TEST_F(ScoreManagerTest, OpensTheFirstShootingRangeAndClosesTheOthersOnce) {
    // Range2 would start closed by default. Storing it as open beforehand shows that defaults go
    // to missing keys alone.
    SecurePrefs::SetInt("Range2", 1);
    SecurePrefs::Save();
    Make({.ranges = {"Range1", "Range2", "Range3"}});
    EXPECT_EQ(SecurePrefs::GetInt("Range1", -1), 1);
    EXPECT_EQ(SecurePrefs::GetInt("Range2", -1), 1) << "a stored key is kept";
    EXPECT_EQ(SecurePrefs::GetInt("Range3", -1), 0);
    EXPECT_FALSE(Pending());
}

TEST_F(ScoreManagerTest, LabelsFollowTheModeAndShowTheScoresEveryFrame) {
    struct Case {
        const char* name;
        bool single, multi;
        bool teams, win50, clock;
    };
    // The menu shows none of the match labels. Both match modes show the team scores, but the goal
    // label belongs to the offline match and the clock to the online one.
    for (const Case& c :
         {Case{"menu", false, false, false, false, false}, Case{"offline", true, false, true, true, false},
          Case{"online", false, true, true, false, true}}) {
        SCOPED_TRACE(c.name);
        NewDevice();
        SecurePrefs::SetInt(BLUE, 7);
        SecurePrefs::SetInt(RED, 3);
        SecurePrefs::Save();
        ScoreManager& sm = Make({.singlePlayer = c.single, .multiPlayer = c.multi});
        EXPECT_EQ(sm.teamRedScoreText->ActiveSelf(), c.teams);
        EXPECT_EQ(sm.teamBlueScoreText->ActiveSelf(), c.teams);
        EXPECT_EQ(sm.win50text->ActiveSelf(), c.win50);
        EXPECT_EQ(sm.timeText->IsEnabled(), c.clock);
        sm.addScore(40);
        sm.addCoins(30);
        // The labels are compared after a full frame, in which the manager writes the current
        // values into them.
        device->Step();
        EXPECT_EQ(sm.scoreXPText->text, "40 XP");
        EXPECT_EQ(sm.moneyText->text, "30 C");
        // The stored 3 and 7 are checked for the offline match, which loads its team scores from
        // the store.
        if (c.single) {
            EXPECT_EQ(sm.teamRedText->text, "3");
            EXPECT_EQ(sm.teamBlueText->text, "7");
        }
    }
}
