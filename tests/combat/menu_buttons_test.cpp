// The in-match menu: pause, resume, restart, back to menu and leaving the level, each acting once per press.

#include <gtest/gtest.h>

#include <string>

#include "combat/back_to_menu_button.h"
#include "combat/blur_when_paused.h"
#include "combat/in_game_menu.h"
#include "combat/mp_menu_from_game.h"
#include "combat/restart_game_button.h"
#include "combat/resume_game_button.h"
#include "match/hx_mp_connection.h"
#include "platform/store/secure_prefs.h"
#include "shell/score_manager.h"
#include "tests/combat/hud_fixture.h"

namespace {

// A connection that only counts the requests to leave.
class CountingConnection : public hx_MPConnection {
public:
    // The base version is not called, so nothing else follows from a request and the test can go
    // on pressing in the same level.
    void Disconnect() override { ++disconnects; }
    int disconnects = 0;
};

class MenuTest : public HudTest {
protected:
    MenuTest() { Build(); }

    // The rig with the pause button and the menu (inactive) holding its buttons, as the level has them.
    void Build() {
        MakeGameManager();
        MakeRig();
        pause = &MakeButton<BlurWhenPaused>("PauseButton", &rig->GetTransform());
        World::Current().BeginConstruction();
        menu = World::Current().CreateObject("InGameMenu", &rig->GetTransform());
        menu->AddComponent<InGameMenu>();
        World::Current().EndConstruction();
        // The menu is made after the pause button, so the button gets it here, still before the
        // first frame.
        pause->menuButtons = menu;
        resume = &MakeButton<ResumeGameButton>("ResumeButton", &menu->GetTransform());
        restart = &MakeButton<RestartGameButton>("RestartButton", &menu->GetTransform());
        // The buttons are put under the menu while it is active, and it is switched off before the
        // first frame.
        menu->SetActive(false);
        Step();
    }

    ScoreManager& MakeScoreManager(bool singlePlayer) {
        World::Current().BeginConstruction();
        auto* scores = GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
        // Exactly one of the two flags is set, and inside the construction, so the manager knows
        // its mode when it wakes.
        scores->isSinglePlayer = singlePlayer;
        scores->isMultiPlayer = !singlePlayer;
        World::Current().EndConstruction();
        Step();
        return *scores;
    }

    // Opens the menu with a tap of the pause button.
    void OpenMenu() {
        Touch(*pause).Tap();
        Step(2);
    }

    // The rig's switch and the object's active flag are separate, and the menu counts as shown
    // when both are on.
    bool MenuShown() const { return rig->GetSwitchState("ShowMenu") && menu->ActiveSelf(); }

    BlurWhenPaused* pause = nullptr;
    Ref<GameObject> menu;
    ResumeGameButton* resume = nullptr;
    RestartGameButton* restart = nullptr;
};

}  // namespace

TEST_F(MenuTest, HoldingPauseShowsTheMenuEachFrameButAsksOneInterstitialAPress) {
    EXPECT_FALSE(rig->GetSwitchState("ShowMenu"));
    Touch(*pause).Press();
    for (int frame = 0; frame < 4; ++frame) {
        Step();
        EXPECT_TRUE(MenuShown()) << "frame " << frame;
        // Whatever hides the menu meanwhile, the held button shows it again on the next frame.
        menu->SetActive(false);
    }
    EXPECT_EQ(ads->interstitials, 1);

    // The release gets a frame of its own so that the button sees the press end; the next press is
    // then a new one and asks for a second interstitial.
    Touch(*pause).Release();
    Step();
    Touch(*pause).Press();
    Step();
    EXPECT_EQ(ads->interstitials, 2);
}

TEST_F(MenuTest, AToggledPauseButtonAsksOnceUntilItIsToggledAgain) {
    Touch(*pause).toggle = true;
    // With the toggle on, the tap leaves the button on after the finger is gone, so the five
    // frames that follow are like a long hold and must still ask once.
    Touch(*pause).Tap();
    Step(5);
    EXPECT_TRUE(Touch(*pause).Toggled());
    EXPECT_EQ(ads->interstitials, 1);
    Touch(*pause).Tap();  // untoggled; the finger is still down for this frame
    Step(2);
    // The count over the three taps goes 1, 1, 2: the tap that untoggles asks for nothing, and
    // this one toggles the button on again.
    Touch(*pause).Tap();
    Step(2);
    EXPECT_EQ(ads->interstitials, 2);
}

TEST_F(MenuTest, ResumeClosesTheMenuAndTheMatchGoesOn) {
    OpenMenu();
    ASSERT_TRUE(MenuShown());
    const float before = Time::time();
    Touch(*resume).Press();
    Step(3);
    EXPECT_FALSE(rig->GetSwitchState("ShowMenu"));
    EXPECT_FALSE(menu->ActiveSelf());
    // The clock has moved on, and no scene load was asked for, so it is the same match that
    // continues.
    EXPECT_GT(Time::time(), before);
    EXPECT_EQ(Loads(), 0);
}

TEST_F(MenuTest, ResumeClosesTheMenuEachTimeItIsOpened) {
    // A press remembered from an earlier round would leave the menu open in the second or third.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Shown between frames and pressed at once: the press that closed it last time is long over.
        menu->SetActive(true);
        Touch(*resume).Tap();
        Step(2);
        EXPECT_FALSE(menu->ActiveSelf());
    }
}

TEST_F(MenuTest, RestartKeepsThePlayerWhereTheyAreAndZeroesTheOfflineScores) {
    ScoreManager& scores = MakeScoreManager(true);
    scores.teamBlueScore = 12;
    scores.teamRedScore = 30;
    Ref<GameObject> player = GameObject::Create("Player");
    player->GetTransform().SetPosition(Vector3(4.0f, 0.0f, -7.0f));
    OpenMenu();

    Touch(*restart).Press();
    Step(3);
    EXPECT_EQ(scores.teamBlueScore, 0);
    EXPECT_EQ(scores.teamRedScore, 0);
    // The default of -1 tells a stored zero from a key that was never written.
    EXPECT_EQ(SecurePrefs::GetInt(scores.keyBlueScore, -1), 0);
    EXPECT_EQ(SecurePrefs::GetInt(scores.keyRedScore, -1), 0);
    ASSERT_TRUE(player);
    // The player object is still there and has not moved, so restarting neither reloads the level
    // nor respawns the player.
    EXPECT_EQ(player->GetTransform().Position(), Vector3(4.0f, 0.0f, -7.0f));
    EXPECT_FALSE(MenuShown());
    EXPECT_EQ(Loads(), 0);
}

TEST_F(MenuTest, HoldingRestartAsksTheScoreManagerOnce) {
    ScoreManager& scores = MakeScoreManager(true);
    // Outside the menu's object, so closing the menu does not deactivate the held button.
    auto& held = MakeButton<RestartGameButton>("RestartOutsideTheMenu", &rig->GetTransform());
    Step();
    scores.teamBlueScore = 12;
    Touch(held).Press();
    Step(2);
    EXPECT_EQ(scores.teamBlueScore, 0);
    // A new score is set while the button is still down. A restart that acted on each held frame
    // would turn this 5 back into 0.
    scores.teamBlueScore = 5;
    Step(3);
    EXPECT_EQ(scores.teamBlueScore, 5) << "a held restart zeroed the scores again";
}

TEST_F(MenuTest, BackToMenuLoadsItsTargetOnceHoweverLongItIsHeld) {
    struct Case {
        bool isSinglePlayerMode;
        std::string target;
    };
    for (const Case& c : {Case{false, "ChooseSceneShootingRange"}, Case{true, "MenuScene"}}) {
        SCOPED_TRACE(c.target);
        NewDevice();
        // The new device drops the objects of the previous row, so the rig, the game manager and
        // the buttons are built afresh.
        Build();
        // Starting from 2 makes the reset to 0 visible below.
        PlainPrefs::SetInt(BackToMenuButton::GAME_TYPE_KEY, 2);
        auto& back = MakeButton<BackToMenuButton>(
            "BackButton", &rig->GetTransform(),
            [&](BackToMenuButton& b) { b.isSinglePlayerMode = c.isSinglePlayerMode; });
        Step();
        Touch(back).Press();
        Step(10);  // long enough for every load asked for to be done
        EXPECT_EQ(GameManager::Instance->getNivo(), c.target);
        EXPECT_EQ(Loads(), 1);
        EXPECT_EQ(ads->interstitials, 1);
        EXPECT_EQ(PlainPrefs::GetInt(BackToMenuButton::GAME_TYPE_KEY, -1), 0);
    }
}

TEST_F(MenuTest, LeavingAMatchTwiceDisconnectsOnce) {
    // Passing false makes it a multiplayer match, the case in which leaving goes through the
    // connection.
    MakeScoreManager(false);
    World::Current().BeginConstruction();
    auto* connection = GameObject::Create("Connection")->AddComponent<CountingConnection>();
    World::Current().EndConstruction();
    Ref<GameObject> black = GameObject::Create("BlackLoadingCamera");
    black->SetActive(false);
    Ref<GameObject> wheelButton = GameObject::Create("ShowWheelButton");
    auto& leave = MakeButton<MPMenuFromGame>("LeaveButton", &rig->GetTransform(), [&](MPMenuFromGame& b) {
        b.isMultiplay = true;
        b.blackLoadingCamera = black;
        b.buttonShowWheel = wheelButton;
    });
    Step();

    Touch(leave).Press();
    Step(3);
    Touch(leave).Release();
    Step();
    // This second press is a complete new one, after a release the button has seen, so it is the
    // button's own disconnected flag that has to hold it back.
    Touch(leave).Press();
    Step(2);
    EXPECT_EQ(connection->disconnects, 1);
    EXPECT_TRUE(leave.disconnected);
    EXPECT_TRUE(black->ActiveSelf());
    EXPECT_FALSE(wheelButton->ActiveSelf());
    // Leaving through the connection asks for no scene load from the button itself.
    EXPECT_EQ(Loads(), 0);
}

TEST_F(MenuTest, LeavingAnOfflineLevelGoesToTheSinglePlayerMenuOnce) {
    ScoreManager& scores = MakeScoreManager(true);
    scores.teamBlueScore = 9;
    const std::string blueKey = scores.keyBlueScore;  // the manager goes with the level
    // The multiplayer option is left at its default and no connection exists, so this press takes
    // the offline way out.
    auto& leave = MakeButton<MPMenuFromGame>("LeaveButton", &rig->GetTransform());
    Step();
    Touch(leave).Press();
    Step(10);  // long enough for every load asked for to be done
    EXPECT_EQ(GameManager::Instance->getNivo(), SceneNames::SINGLE_MODE_MENU);
    EXPECT_EQ(Loads(), 1);
    EXPECT_EQ(SecurePrefs::GetInt(blueKey, -1), 0);
}

TEST_F(MenuTest, ButtonsWithoutARigSayWhyAndStillDoNotCrash) {
    NewDevice();
    MakeGameManager();
    auto& lonePause = MakeButton<BlurWhenPaused>("PauseButton", nullptr);
    auto& loneResume = MakeButton<ResumeGameButton>("ResumeButton", nullptr);
    Step();
    // One line for each of the two buttons, written by the first frame.
    EXPECT_EQ(Log().Count("InputRig is null"), 2);
    Touch(lonePause).Tap();
    Touch(loneResume).Tap();
    Step(2);
    EXPECT_EQ(ads->interstitials, 0);
}
