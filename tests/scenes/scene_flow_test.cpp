// The start-up road and the menu flow, on the game's own scenes.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <vector>

#include "meta/monetization_manager.h"
#include "platform/store/secure_prefs.h"
#include "shell/constante_moje.h"
#include "shell/game_manager.h"
#include "shell/game_store.h"
#include "shell/generic_dialog.h"
#include "shell/loading_bars.h"
#include "shell/menu_manager.h"
#include "shell/scene_loader.h"
#include "shell/scene_names.h"
#include "tests/scenes/scene_fixture.h"

namespace {

// Drives a device through the game's own scenes and checks which scenes load, in what order, and
// what the loading bar, music, banner and dialogs do on the way. The fixture stores the accepted
// terms, boots, and appends the name of each loaded scene to `loaded`, which tests clear before
// the trip they want to measure. A trip is started through the game manager, the scene loader or
// the scene manager, and RunUntilScene then steps the device until the target is active.
// Preferences and object lookups act on the current device, so a DeviceScope must be alive around
// them. The restart test builds its own two devices in turn, because it needs one profile
// directory shared by two launches.
class SceneFlowTest : public ::testing::Test {
protected:
    SceneFlowTest() : device(GameDeviceSettings("flow")), scope(device) {
        // Subscribed before Boot so that the start-up scenes are recorded too; otherwise
        // "SplashScene" could be missing from the first list a test compares.
        watch = device.GetWorld().Scenes().sceneLoaded.Add(
            [this](const Scene& s, LoadSceneMode) { loaded.push_back(s.name); });
        GameStore::Init();
        // Written before Boot, so the start-up scenes already find the terms accepted.
        SecurePrefs::SetInt(ConstanteMoje::USER_ACCEPTED_TERMS, 1);
        SecurePrefs::Save();
        device.Boot();
    }

    GenericDialog* Dialog() { return World::Current().FindObjectOfType<GenericDialog>(); }
    // Dereferences GameManager::Instance without a check, so call it after the start-up has
    // created the manager; the tests here reach the menu first.
    MonetizationManager& Ads() {
        return *GameManager::Instance->monetizationManager.As<MonetizationManager>();
    }

    // The declaration order matters. The scope needs a built device, and destruction runs
    // backwards: the subscription goes first, while the vector its callback writes to still
    // exists, and the device goes last.
    Device device;
    DeviceScope scope;
    std::vector<std::string> loaded;
    Subscription watch;
};

}  // namespace

TEST_F(SceneFlowTest, FirstMenuTripPassesTheFirstTimeLoadingSceneAndLaterOnesTheLoadingScene) {
    ASSERT_TRUE(RunUntilScene(device, SceneNames::MENU));
    EXPECT_EQ(loaded,
              (std::vector<std::string>{"SplashScene", "SignInScene", "FirstLoadingScene", "MenuScene"}));
    EXPECT_TRUE(GameManager::Instance->firstLoadPassed);
    // Drops the four start-up names, so the next comparison covers just the two later trips: a
    // loading scene and a target for each, four names again.
    loaded.clear();
    GameManager::Instance->GoToNextScene(SceneNames::SINGLE_MODE_MENU);
    ASSERT_TRUE(RunUntilScene(device, SceneNames::SINGLE_MODE_MENU));
    GameManager::Instance->GoToNextScene(SceneNames::MENU);
    ASSERT_TRUE(RunUntilScene(device, SceneNames::MENU));
    EXPECT_EQ(loaded,
              (std::vector<std::string>{"LoadingScene", "SingleModeMenu", "LoadingScene", "MenuScene"}));
}

// Stops at the sign-in scene to start the first menu trip itself, through SceneLoader instead of
// the start-up's own road.
TEST_F(SceneFlowTest, ChangedLoaderSendsTheFirstMenuTripThroughTheStartUpLoadingScene) {
    ASSERT_TRUE(RunUntilScene(device, SceneNames::SIGN_IN));
    SceneLoader::LoadScene(SceneNames::MENU);
    // No frame is stepped between the call and this check, so the target must be stored by
    // LoadScene itself, for the loading scene to use later.
    EXPECT_EQ(GameManager::Instance->nivo, SceneNames::MENU);
    ASSERT_TRUE(RunUntilScene(device, SceneNames::MENU));
    // Searches for the two loading scenes instead of comparing the whole list: which one was used
    // is the point here, not what else loaded.
    EXPECT_NE(std::find(loaded.begin(), loaded.end(), "StartUpLoadingScene"), loaded.end());
    EXPECT_EQ(std::find(loaded.begin(), loaded.end(), "FirstLoadingScene"), loaded.end());
    loaded.clear();
    // The command object must take the same road as a direct call. The first menu trip is over by
    // now, so the ordinary loading scene is expected.
    SceneLoader::LoadSceneCommand().Invoke(SceneNames::CHOOSE_SHOOTING_RANGE);
    ASSERT_TRUE(RunUntilScene(device, SceneNames::CHOOSE_SHOOTING_RANGE));
    EXPECT_EQ(loaded, (std::vector<std::string>{"LoadingScene", "ChooseSceneShootingRange"}));
}

TEST_F(SceneFlowTest, LinearBarShowsWholePercentagesOfTheLoad) {
    ASSERT_TRUE(RunUntilScene(device, SceneNames::MENU));
    GameManager::Instance->GoToNextScene(SceneNames::WEAPON_SHOP_MENU);
    ASSERT_TRUE(RunUntilScene(device, SceneNames::LOADING));
    // Held in a Ref because the bar goes away with its scene while the hook is still subscribed;
    // the test inside the hook then skips the sample.
    Ref<LinearProgressBar> bar(World::Current().FindObjectOfType<LinearProgressBar>());
    ASSERT_TRUE(bar);
    std::vector<std::string> shown;
    std::vector<bool> labelShown;
    // Sample what the bar shows in each frame, after its routine ran and before the frame ends.
    Subscription hook = device.GetWorld().onAnimate.Add([&](double) {
        if (!bar) return;
        shown.push_back(bar->TextIndicator->text);
        labelShown.push_back(bar->TextLoading->ActiveSelf());
    });
    ASSERT_TRUE(RunUntilScene(device, SceneNames::WEAPON_SHOP_MENU));
    // Ends the sampling before the lists are compared, so no further frame can add to them.
    hook.Reset();
    // Two frames of progress (0.45, then 0.9) before the load completes.
    EXPECT_EQ(shown, (std::vector<std::string>{"0%", "50%", "100%"}));
    // One entry per sampled frame, in step with the texts above. Progress 0.45 reads "50%" and 0.9
    // reads "100%", so 0.9 counts as the full bar, and the label must be hidden in that same
    // frame.
    EXPECT_EQ(labelShown, (std::vector<bool>{true, true, false}));
}

TEST_F(SceneFlowTest, TheDisconnectLoadingSceneLoadsTheMenuWhateverTheTarget) {
    ASSERT_TRUE(RunUntilScene(device, SceneNames::MENU));
    GameManager::Instance->nivo = SceneNames::WEAPON_SHOP_MENU;  // the last target of the menus
    loaded.clear();
    // Loaded directly, not through GoToNextScene, so `nivo` still names the weapon shop. Arriving
    // at the menu shows that this scene does not follow it.
    SceneManager::LoadScene(DISCONNECT_LOADING_SCENE);
    ASSERT_TRUE(RunUntilScene(device, SceneNames::MENU));
    EXPECT_EQ(loaded, (std::vector<std::string>{DISCONNECT_LOADING_SCENE, "MenuScene"}));
}

TEST_F(SceneFlowTest, MenuMusicAndBannerFollowTheTarget) {
    ASSERT_TRUE(RunUntilScene(device, SceneNames::MENU));
    EXPECT_TRUE(Ads().BannerVisible());
    EXPECT_TRUE(GameManager::Instance->MusicSource()->IsPlaying());
    GameManager::Instance->GoToNextScene("SPMap1U");
    // Checked before any frame is stepped: banner and music must stop in the GoToNextScene call,
    // not when the level appears.
    EXPECT_FALSE(Ads().BannerVisible());
    EXPECT_FALSE(GameManager::Instance->MusicSource()->IsPlaying());
    ASSERT_TRUE(RunUntilScene(device, "SPMap1U"));
    EXPECT_TRUE(GameManager::Instance) << "the game manager survives every scene change";
}

TEST_F(SceneFlowTest, ConsentIsOfferedOnTheFirstMenuVisitOnlyAndAgainOnRequest) {
    ASSERT_TRUE(RunUntilScene(device, SceneNames::MENU));
    device.Step();
    GenericDialog* dialog = Dialog();
    ASSERT_TRUE(dialog->IsVisible());
    EXPECT_EQ(dialog->title->text, "Your privacy matters");
    EXPECT_FLOAT_EQ(dialog->message->fontSize, 24.0f);
    EXPECT_FALSE(dialog->acceptButton->GetGameObject().ActiveSelf()) << "the accept button is not used";
    device.RunFor(0.5);
    ASSERT_TRUE(dialog->neutralButton->Click());
    EXPECT_FALSE(dialog->IsVisible());
    // The default of -1 tells a stored answer from a missing one. The neutral button stores 1 and,
    // further down, the decline button stores 0.
    EXPECT_EQ(SecurePrefs::GetInt(ConstanteMoje::PERSONALIZED_ADS, -1), 1);

    GameManager::Instance->GoToNextScene(SceneNames::SINGLE_MODE_MENU);
    ASSERT_TRUE(RunUntilScene(device, SceneNames::SINGLE_MODE_MENU));
    GameManager::Instance->GoToNextScene(SceneNames::MENU);
    ASSERT_TRUE(RunUntilScene(device, SceneNames::MENU));
    device.RunFor(0.5);
    EXPECT_FALSE(Dialog()->IsVisible()) << "a later menu visit does not offer it";

    // The dialog was already offered and answered in this run; passing true shows it regardless,
    // and without waiting for a frame.
    GameManager::Instance->ShowGDPRConsentDialog(true);
    EXPECT_TRUE(Dialog()->IsVisible());
    device.RunFor(0.5);
    ASSERT_TRUE(Dialog()->declineButton->Click());
    EXPECT_EQ(SecurePrefs::GetInt(ConstanteMoje::PERSONALIZED_ADS, -1), 0);
}

TEST_F(SceneFlowTest, BackKeyOpensTheExitDialogThenAsksForAnInterstitial) {
    ASSERT_TRUE(RunUntilScene(device, SceneNames::MENU));
    device.RunFor(0.5);
    Dialog()->declineButton->Click();  // answer the consent question first
    device.RunFor(0.5);
    // Counted after the consent answer, so requests made on the way to the menu do not blur the
    // one expected from the back key.
    const int before = Ads().InterstitialRequests();
    device.GetWorld().Keys().Tap(KeyCode::ESCAPE);
    device.RunFrames(2);
    GenericDialog* dialog = Dialog();
    ASSERT_TRUE(dialog->IsVisible());
    EXPECT_EQ(dialog->title->text, "Exit ZELMO?");
    EXPECT_EQ(dialog->message->text, "Are you sure you want to exit ZELMO?");
    EXPECT_EQ(Ads().InterstitialRequests(), before + 1);
    device.RunFor(0.5);
    ASSERT_TRUE(dialog->declineButton->Click());  // "Cancel"
    EXPECT_FALSE(dialog->IsVisible());
    device.RunFor(1.0);
    EXPECT_FALSE(device.Ended());

    // Opens the same exit dialog from the on-screen button's path. The scene has not changed since
    // the dialog was looked up, so the pointer is still good.
    MenuManager::Instance->BackPressedFromUI();
    device.RunFor(0.5);
    ASSERT_TRUE(dialog->acceptButton->Click());  // "OK"
    EXPECT_TRUE(device.GetWorld().App().quitRequested);
    EXPECT_TRUE(device.GetWorld().App().processKilled);
}

TEST(SceneFlowRestart, UnsavedConsentFlagIsLostWhenTheGameIsKilledWithoutASave) {
    // The process id keeps test runs that overlap from sharing a profile, and the directory is
    // emptied first in case an earlier run left one behind.
    const auto profile =
        std::filesystem::temp_directory_path() / ("zelmo-restart-" + std::to_string(::getpid()));
    std::filesystem::remove_all(profile);
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch);
        // Built and destroyed inside the loop body, so the second launch knows only what the first
        // one wrote to the profile directory.
        Device device(GameDeviceSettings("restart", profile));
        DeviceScope scope(device);
        GameStore::Init();
        SecurePrefs::SetInt(ConstanteMoje::USER_ACCEPTED_TERMS, 1);
        // With a nickname stored, the options screen's name field stores (and saves) nothing.
        SecurePrefs::SetString(ConstanteMoje::PLAYER_NAME, "Ana");
        SecurePrefs::Save();
        device.Boot();
        ASSERT_TRUE(RunUntilScene(device, SceneNames::MENU));
        device.Step();
        EXPECT_TRUE(World::Current().FindObjectOfType<GenericDialog>()->IsVisible())
            << "offered on every launch";
        // The flag is set in the running game on both launches. It was set after the Save above,
        // and the dialog's return on the second launch shows that it did not reach the profile.
        EXPECT_EQ(SecurePrefs::GetInt(ConstanteMoje::GDPR_CONSENT_OFFERED), 1);
    }
    std::filesystem::remove_all(profile);
}
