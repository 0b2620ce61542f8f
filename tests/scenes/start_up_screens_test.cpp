// The road from launch to the menu: splash, sign-in scene, silent sign-in or the terms dialog.

#include "shell/start_up_screens.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "platform/services/game_services_sdk.h"
#include "platform/store/secure_prefs.h"
#include "platform/ui/execute_events.h"
#include "platform/ui/pointer_click_handler.h"
#include "shell/constante_moje.h"
#include "shell/game_manager.h"
#include "shell/game_store.h"
#include "shell/scene_names.h"
#include "shell/sign_in_dialog.h"
#include "tests/scenes/scene_fixture.h"

namespace {

// Launches of the game on one profile; each launch is a new device that sees the saved data only.
class StartUpTest : public ::testing::Test {
protected:
    // The process id in the directory name keeps test programs that run at the same time apart.
    // Anything already there is deleted, because leftover data would turn a first launch into a
    // later one.
    StartUpTest()
        : profile(std::filesystem::temp_directory_path() / ("zelmo-startup-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(profile);
    }
    ~StartUpTest() override {
        // The scope was built on the device, so it goes first. The directory goes last, when no
        // device is left that uses it.
        scope.reset();
        device.reset();
        std::filesystem::remove_all(profile);
    }

    // The profile directory is kept between calls, so a second call in one test sees what the
    // first one saved, while the device and the list of loaded scenes start anew.
    void Launch(bool termsAcceptedBefore = false) {
        // Assigning the new device below destroys the old one, so the scope that refers to it must
        // be gone by then.
        scope.reset();
        device = std::make_unique<Device>(GameDeviceSettings("startup", profile));
        scope = std::make_unique<DeviceScope>(*device);
        loaded.clear();
        // Subscribed before Boot, so that the first scene of the launch is recorded too.
        watch = device->GetWorld().Scenes().sceneLoaded.Add(
            [this](const Scene& s, LoadSceneMode) { loaded.push_back(s.name); });
        GameStore::Init();
        // When false, the key is left as it is and not cleared, so a relaunch depends on what the
        // earlier launch stored. The write comes before Boot, so the start-up screens find it.
        if (termsAcceptedBefore) {
            SecurePrefs::SetInt(ConstanteMoje::USER_ACCEPTED_TERMS, 1);
            SecurePrefs::Save();
        }
        device->Boot();
    }
    // Runs until the dialog shows; the seconds since the sign-in scene appeared, or a negative value.
    double UntilDialogShown() {
        // Both failures return -1, the scene never reached and the dialog not shown within 3 s, so
        // callers only need to check for a value above 0.
        if (!RunUntilScene(*device, SceneNames::SIGN_IN)) return -1.0;
        const double since = device->GetWorld().Clock().unscaledTime;
        while (device->GetWorld().Clock().unscaledTime - since < 3.0) {
            device->Step();
            // Instance is tested first because it can be empty while the scene is starting.
            if (SignInDialog::Instance && SignInDialog::Instance->Visible) {
                return device->GetWorld().Clock().unscaledTime - since;
            }
        }
        return -1.0;
    }
    // Dereferences Instance unchecked, so call it only once the sign-in scene has been reached.
    SignInDialog& Dialog() { return *SignInDialog::Instance.Get(); }
    bool Contains(const char* scene) const {
        return std::find(loaded.begin(), loaded.end(), scene) != loaded.end();
    }

    std::filesystem::path profile;
    std::unique_ptr<Device> device;
    std::unique_ptr<DeviceScope> scope;
    std::vector<std::string> loaded;
    Subscription watch;
};

}  // namespace

TEST_F(StartUpTest, FirstLaunchShowsTheTermsDialogAfterTheTwoWaitsWithSignInNotUsable) {
    Launch();
    ASSERT_TRUE(RunUntilScene(*device, SceneNames::SIGN_IN));
    EXPECT_NEAR(device->GetWorld().Clock().unscaledTime, 1.0, 0.05) << "the splash waits 1 s";
    EXPECT_FALSE(Dialog().Visible);
    EXPECT_FLOAT_EQ(Dialog().cg->alpha, 0.0f) << "it starts hidden";
    EXPECT_FALSE(Dialog().cg->blocksRaycasts);
    // Counted from the sign-in scene and not from launch: with the splash's second before it, the
    // dialog shows about 2 s after the start.
    const double shownAfter = UntilDialogShown();
    EXPECT_NEAR(shownAfter, 1.0, 0.05);
    // Half a second outlasts the 0.3 s fade, so the checks below see the settled dialog.
    device->RunFor(0.5);
    EXPECT_TRUE(Dialog().closeButton->IsInteractable());
    EXPECT_FALSE(Dialog().kavoBtn->IsInteractable()) << "the terms toggle starts off";
    EXPECT_TRUE(Dialog().acceptWarning->GetGameObject().ActiveSelf());
    EXPECT_EQ(Dialog().agreeToTCandPP->text,
              "By signing in, you agree to our <link=https://zelmo.example/terms><color=#0066ff><u>Terms of "
              "Use</u></color></link> and that you have read our "
              "<link=https://zelmo.example/privacy><color=#0066ff>"
              "<u>Privacy Policy</u></color></link>.");
}

TEST_F(StartUpTest, TermsAcceptedBeforeSignInSilentlyAndGoOnToTheMenu) {
    Launch(true);
    ASSERT_TRUE(RunUntilScene(*device, SceneNames::MENU));
    // Comparing the whole list also catches a scene that is loaded twice or out of order.
    EXPECT_EQ(loaded,
              (std::vector<std::string>{"SplashScene", "SignInScene", "FirstLoadingScene", "MenuScene"}));
    EXPECT_FALSE(device->Log().Contains("SignIn hided")) << "the dialog was never shown or hidden";
    EXPECT_EQ(SecurePrefs::GetInt(ConstanteMoje::KAVO_LOGIN), 1);
}

TEST_F(StartUpTest, ClosingWithoutAcceptingOpensTheMenuAndTheNextLaunchAsksAgain) {
    Launch();
    ASSERT_GT(UntilDialogShown(), 0.0);
    device->RunFor(0.5);
    ASSERT_TRUE(Dialog().closeButton->Click());
    EXPECT_TRUE(device->Log().Contains("SignIn hided"));
    ASSERT_TRUE(RunUntilScene(*device, SceneNames::MENU));
    EXPECT_TRUE(Contains("FirstLoadingScene"));
    // Closing must leave no key at all, not a stored 0.
    EXPECT_FALSE(SecurePrefs::HasKey(ConstanteMoje::USER_ACCEPTED_TERMS));
    // Same profile and no argument: the dialog returns because nothing was recorded as accepted.
    Launch();
    EXPECT_GT(UntilDialogShown(), 0.0);
}

TEST_F(StartUpTest, AcceptingSignsInAndTheNextLaunchNeverShowsTheDialog) {
    Launch();
    ASSERT_GT(UntilDialogShown(), 0.0);
    device->RunFor(0.5);
    ASSERT_TRUE(Dialog().acceptTermsAndConditionsToggle->Click());
    EXPECT_TRUE(Dialog().kavoBtn->IsInteractable());
    EXPECT_FALSE(Dialog().acceptWarning->GetGameObject().ActiveSelf());
    ASSERT_TRUE(Dialog().kavoBtn->Click());
    EXPECT_TRUE(device->Log().Contains("DrennicSignIn Pressed"));
    // Visible turns false with the click itself, before the fade out has run.
    EXPECT_FALSE(Dialog().Visible);
    ASSERT_TRUE(RunUntilScene(*device, SceneNames::MENU));
    EXPECT_EQ(SecurePrefs::GetInt(ConstanteMoje::KAVO_LOGIN), 1);
    // Launched without the argument, so the acceptance can only come from what the first launch
    // saved.
    Launch();
    ASSERT_TRUE(RunUntilScene(*device, SceneNames::MENU)) << "no dialog waits for the player";
    EXPECT_FALSE(device->Log().Contains("SignIn hided"));
}

TEST_F(StartUpTest, TheTermsAreNeverRecordedWithoutTheToggle) {
    Launch();
    ASSERT_GT(UntilDialogShown(), 0.0);
    device->RunFor(0.5);
    // Set directly, past the toggle, so DrennicSignIn has to check the toggle itself and cannot
    // rely on the button being disabled.
    Dialog().kavoBtn->interactable = true;  // a panel whose button was left usable
    Dialog().DrennicSignIn();
    EXPECT_FALSE(SecurePrefs::HasKey(ConstanteMoje::USER_ACCEPTED_TERMS));
    EXPECT_TRUE(Dialog().Visible);
    EXPECT_EQ(GameManager::Instance->nivo, "") << "nothing goes on";
    // Two clicks leave the toggle off. The warning and the button must follow each change, not
    // just the first.
    ASSERT_TRUE(Dialog().acceptTermsAndConditionsToggle->Click());
    ASSERT_TRUE(Dialog().acceptTermsAndConditionsToggle->Click());  // off again
    EXPECT_TRUE(Dialog().acceptWarning->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Dialog().kavoBtn->IsInteractable());
}

TEST_F(StartUpTest, AFailedSignInStillReachesTheMenu) {
    Launch(true);
    // Set once Launch has made the device, and before the test runs on to the menu, so that the
    // sign-in request meets the failure.
    GameServicesSdk::Current()->Script().SetFallback(ServiceRequest::SignIn, ServiceOutcome::Fails());
    ASSERT_TRUE(RunUntilScene(*device, SceneNames::MENU));
    device->RunFrames(2);
    // The default of -1 tells a stored 0, the failed sign-in, from a key that was never written.
    EXPECT_EQ(SecurePrefs::GetInt(ConstanteMoje::KAVO_LOGIN, -1), 0);
    EXPECT_FALSE(device->Log().Contains("SignIn hided"));
}

TEST_F(StartUpTest, AClickOnALinkOfTheSentenceOpensItsAddress) {
    Launch();
    ASSERT_GT(UntilDialogShown(), 0.0);
    Text& sentence = *Dialog().agreeToTCandPP;
    // Positions found in this string go to CharacterCenter, so they must count the characters on
    // display, without the link and colour tags.
    const std::string shown = sentence.Shown();
    // The dialog's text lies on no canvas, so the click is delivered to it as a hit at the text's world
    // point.
    auto clickAtPoint = [&](Vector2 point) {
        // Press and release share one point, as in a tap without a drag.
        const PointerEventData click{.position = point, .pressPosition = point};
        // The result is null when no object from the text upwards takes the click, which makes the
        // helper return false.
        return ExecuteEvents::ExecuteHierarchy<PointerClickHandler>(
                   sentence.GetGameObject(), [&](PointerClickHandler& h) { h.OnPointerClick(click); }) !=
               nullptr;
    };
    auto clickAt = [&](size_t index) {
        return clickAtPoint(sentence.CharacterCenter(static_cast<int>(index)));
    };
    // A reference, so it shows the addresses opened by the later clicks as well.
    const std::vector<std::string>& opened = device->GetWorld().App().openedUrls;
    EXPECT_TRUE(clickAt(shown.find("Terms of Use") + 2)) << "the click on the text reaches the dialog";
    clickAt(shown.find("agree"));
    clickAt(shown.find("Privacy Policy"));
    clickAt(shown.find("Policy") + 5);  // the link's last character, past the first line
    // Between the links, and above the text: no link.
    clickAt(shown.find(" and "));
    clickAtPoint(sentence.CharacterCenter(0) + Vector2(0.0f, 1000.0f));
    // Six clicks leave three entries: one on the first link and two on the second. The clicks on
    // "agree", between the links and above the text add nothing.
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://zelmo.example/terms", "https://zelmo.example/privacy",
                                        "https://zelmo.example/privacy"}));
    Dialog().Hide();
    // Touches are blocked until the fade out ends, so the dialog has to be fully gone before the
    // next click.
    device->RunFor(1.0);
    EXPECT_FALSE(clickAt(shown.find("Terms of Use"))) << "a hidden dialog lets touches through";
    EXPECT_EQ(opened.size(), 3u);
}
