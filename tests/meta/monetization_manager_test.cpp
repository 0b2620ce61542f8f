/*
 * Runs MonetizationManager against the scripted ads SDK and reads the results from the SDK's call
 * record, the log, the stored coins and the game manager's next scene. With advertising enabled,
 * the start already requests a banner, an interstitial and a rewarded video, so load outcomes and
 * stored consent must be in place before MakeWithSettings. One more step delivers a load with the
 * default timing. Further frames play the opening, reward and closing of a shown ad, and the
 * closing requests a replacement.
 */
#include "meta/monetization_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "meta/ads_settings_button.h"
#include "meta/rewarded_ads_on_off.h"
#include "meta/watch_rev_video500.h"
#include "meta/watch_rev_wof.h"
#include "scenes/ui_builder.h"
#include "shell/constante_moje.h"
#include "shell/generic_dialog.h"
#include "tests/meta/meta_fixture.h"

namespace {

// Adds editor settings to the shared fixture, with short reads of the SDK's record. Loads counts
// requests, including those that fail to bring an ad.
class MonetizationManagerTest : public GameManagerObjectTest {
protected:
    // Settings as the editor holds them: the game's units, one test device->
    void MakeWithSettings(bool enabled = true, bool test = false) {
        // The lambda runs before the object wakes, so these settings replace the defaults that
        // Make linked before the manager starts. Capturing by reference works because Make calls
        // it before returning.
        Make([&] {
            auto* settings = World::Current().Assets().Create<VelvoSettings>("VelvoSettings");
            settings->velVoEnabled = enabled;
            settings->test = test;
            settings->velvoTestDevices = {{"Phone", "phone-1"}, {"Tablet", "tablet-2"}};
            settings->androidBannerId = "game/banner";
            settings->androidInterstitialId = "game/interstitial";
            settings->androidCoinsRewardedVideoId = "game/rewarded";
            ads->velvoSettings = settings;
        });
    }
    // Empty when no load of this kind was recorded, so a caller must know there was one before it
    // dereferences the result.
    std::optional<AdRequest> LastRequest(AdKind kind) const {
        const std::optional<AdCall> load = Ads().LastLoad(kind);
        return load ? std::optional<AdRequest>(load->request) : std::nullopt;
    }
    int Loads(AdKind kind) const { return Ads().CountCalls(AdOperation::Load, kind); }
    int Shows(AdKind kind) const { return Ads().CountCalls(AdOperation::Show, kind); }
};

}  // namespace

TEST_F(MonetizationManagerTest, OnlyAStoredOneAsksForPersonalisedAds) {
    struct Case {
        std::optional<int> stored;
        bool nonPersonalised;
    };
    // The 2 shows that the stored value is compared with one and not merely tested for non-zero. A
    // missing key counts as no consent.
    for (const Case& c : {Case{std::nullopt, true}, Case{0, true}, Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "no key");
        NewDevice();
        // Stored before the manager is built, because the three first requests are made during its
        // start.
        if (c.stored) SecurePrefs::SetInt(ConstanteMoje::PERSONALIZED_ADS, *c.stored);
        MakeWithSettings();
        EXPECT_EQ(ads->NotPersonalizedAds(), c.nonPersonalised);
        EXPECT_TRUE(device->Log().Contains(c.nonPersonalised
                                               ? "MonetizationManager : Non personalized ads are active."
                                               : "MonetizationManager : Personalized ads are active."));
        for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::RewardedVideo}) {
            SCOPED_TRACE(AdKindName(kind));
            const std::optional<AdRequest> request = LastRequest(kind);
            ASSERT_TRUE(request.has_value());
            EXPECT_EQ(request->AsksForNonPersonalizedAds(), c.nonPersonalised);
            // The simulator entry comes first, followed by the two devices from the settings in
            // their order.
            EXPECT_EQ(request->TestDevices(), (std::vector<std::string>{"SIMULATOR", "phone-1", "tablet-2"}));
        }
        // This text lacks the " : " of the message checked above, so the two don't match each
        // other. It is logged once for each request built: three kinds give 3 lines, or 0 with
        // consent.
        EXPECT_EQ(device->Log().Count("MonetizationManagerNon personalized ads are active."),
                  c.nonPersonalised ? 3 : 0);
    }
}

TEST_F(MonetizationManagerTest, ANewConsentChoiceAppliesFromTheNextRequest) {
    MakeWithSettings();
    device->Step();  // the interstitial loads
    // The banner and the first interstitial were requested before this change, so both still ask
    // for non-personalised ads.
    SecurePrefs::SetInt(ConstanteMoje::PERSONALIZED_ADS, 1);
    ads->ShowInterstitial();
    device->RunFrames(4);  // opened, closed, and a new request
    // A count of 2 guarantees that the last request below is the replacement and not the one from
    // the start.
    ASSERT_EQ(Loads(AdKind::Interstitial), 2);
    EXPECT_FALSE(LastRequest(AdKind::Interstitial)->AsksForNonPersonalizedAds());
    EXPECT_TRUE(LastRequest(AdKind::Banner)->AsksForNonPersonalizedAds())
        << "the loaded banner keeps its request";
}

TEST_F(MonetizationManagerTest, AnInterstitialShownWithNothingLoadedLoadsOneForTheNextTime) {
    // Queued before the manager exists, since its start makes the request that takes this outcome.
    Ads().Script().QueueLoad(AdKind::Interstitial, AdLoadOutcome::Failed("No fill"));
    MakeWithSettings();
    device->Step();
    EXPECT_TRUE(device->Log().Contains("MonetizationManagerInterstitial failed to load. Message:No fill"));
    EXPECT_FALSE(ads->IsInterstitialLoaded());
    // With nothing loaded the call turns into a load: no show is recorded and the load count goes
    // from 1 to 2.
    ads->ShowInterstitial();
    EXPECT_EQ(Shows(AdKind::Interstitial), 0);
    EXPECT_EQ(Loads(AdKind::Interstitial), 2);
    device->Step();
    EXPECT_TRUE(device->Log().Contains("MonetizationManagerInterstitial ad loaded."));
    ads->ShowInterstitial();
    EXPECT_EQ(Shows(AdKind::Interstitial), 1);
    device->RunFrames(3);
    EXPECT_TRUE(device->Log().Contains("MonetizationManagerInterstitial opened."));
    EXPECT_TRUE(device->Log().Contains("MonetizationManagerInterstitial ad closed. Zahtevam novi load."));
    // The three loads are the one at the start, the one made by the show that had nothing to play,
    // and the one after closing.
    EXPECT_EQ(Loads(AdKind::Interstitial), 3) << "a closed interstitial is replaced";
    // This number matches the two ShowInterstitial calls, not the three loads.
    EXPECT_EQ(ads->InterstitialRequests(), 2);
}

TEST_F(MonetizationManagerTest, RewardedVideosPayCoinsOrOpenTheWheelAndAnEarlyCloseNothing) {
    struct Case {
        const char* name;
        MonetizationManager::RewardChoice choice;
        AdShowOutcome show;
        int coins;
        std::string scene;
    };
    // The last case also chooses coins but closes before the reward, so the 120 coins stay and no
    // scene is set. The wheel case leaves the coins alone and only changes the scene.
    const Case cases[] = {
        {"coins", MonetizationManager::RewardChoice::Coins, AdShowOutcome::Watched(), 120 + 500,
         "WeaponShopMenu"},
        {"wheel", MonetizationManager::RewardChoice::WheelSpin, AdShowOutcome::Watched(), 120, "WofScene"},
        {"closed early", MonetizationManager::RewardChoice::Coins, AdShowOutcome::ClosedEarly(), 120, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewDevice();
        SecurePrefs::SetInt(ConstanteMoje::COIN_SCORE, 120);
        // Saving the starting coins here means that pending changes found later can only come from
        // the reward.
        SecurePrefs::Save();
        Ads().Script().QueueShow(AdKind::RewardedVideo, c.show);
        MakeWithSettings();
        device->Step();
        ASSERT_TRUE(ads->rewardedIsLoaded);
        ads->ShowRewardedVideo(c.choice);
        // With the default timing the reward comes two ticks after the show and the closing three
        // ticks after it, so four frames cover both.
        device->RunFrames(4);
        EXPECT_EQ(SecurePrefs::GetInt(ConstanteMoje::COIN_SCORE), c.coins);
        EXPECT_FALSE(device->Store().HasPendingChanges());
        EXPECT_EQ(manager->nivo, c.scene);
        // Both choices must be cleared even when the video closed early, or the next video would
        // pay for this one.
        EXPECT_FALSE(ads->win500isPressed || ads->winWOFisPressed);
        EXPECT_EQ(Loads(AdKind::RewardedVideo), 2) << "a closed video is replaced";
    }
}

TEST_F(MonetizationManagerTest, AChoiceMadeWhenNoVideoCouldPlayDoesNotRideOnTheNextVideo) {
    // The load takes three ticks, which leaves time for a click before the video is there.
    Ads().Script().QueueLoad(AdKind::RewardedVideo, AdLoadOutcome::Loaded(3));
    MakeWithSettings();
    SecurePrefs::SetInt(ConstanteMoje::COIN_SCORE, 0);
    // The widget is a bare temporary without a GameObject, so it has to reach the manager without
    // help from an object of its own.
    WatchRevVideo500().ShowRewardedVideo();  // nothing loaded yet: nothing plays
    EXPECT_FALSE(ads->win500isPressed);
    device->RunFrames(3);
    ASSERT_TRUE(ads->rewardedIsLoaded);
    // Only this second choice may count: the video that now plays leads to the wheel and leaves
    // the coins at 0.
    WatchRevWOF().SpinTheWheel();
    device->RunFrames(4);
    EXPECT_EQ(manager->nivo, "WofScene");
    EXPECT_EQ(SecurePrefs::GetInt(ConstanteMoje::COIN_SCORE), 0) << "the earlier coins choice paid nothing";
}

TEST_F(MonetizationManagerTest, AFailedRewardedLoadIsKeptWithItsMessage) {
    Ads().Script().QueueLoad(AdKind::RewardedVideo, AdLoadOutcome::Failed("Network error"));
    MakeWithSettings();
    device->Step();
    EXPECT_FALSE(ads->rewardedIsLoaded);
    EXPECT_TRUE(ads->rewardedFailToLoad);
    EXPECT_EQ(ads->rewardedFailedMessage, "Rewarded failed to load because : Network error");
    ads->ShowRewardedVideo();
    EXPECT_EQ(Shows(AdKind::RewardedVideo), 0);
    // Unlike an interstitial, a rewarded video that failed is not requested again by a show, so
    // the count stays at the one load from the start.
    EXPECT_EQ(Loads(AdKind::RewardedVideo), 1) << "not asked for again in this run";
}

TEST_F(MonetizationManagerTest, TestModeUsesTheSampleUnitsWhateverTheSettingsHold) {
    struct Case {
        bool test;
        const char *banner, *interstitial, *rewarded;
    };
    // The settings hold the "game/..." ids in both cases, so only the test flag decides which
    // units are requested.
    for (const Case& c : {Case{true, AdsSdk::SAMPLE_BANNER_UNIT_ID, AdsSdk::SAMPLE_INTERSTITIAL_UNIT_ID,
                               AdsSdk::SAMPLE_REWARDED_VIDEO_UNIT_ID},
                          Case{false, "game/banner", "game/interstitial", "game/rewarded"}}) {
        SCOPED_TRACE(c.test);
        NewDevice();
        MakeWithSettings(true, c.test);
        EXPECT_EQ(Ads().LastLoad(AdKind::Banner)->adUnitId, c.banner);
        EXPECT_EQ(Ads().LastLoad(AdKind::Interstitial)->adUnitId, c.interstitial);
        EXPECT_EQ(Ads().LastLoad(AdKind::RewardedVideo)->adUnitId, c.rewarded);
        EXPECT_EQ(ads->bannerView->Size(), AD_SIZE_BANNER);
        EXPECT_EQ(ads->bannerView->Position(), AdPosition::TopRight);
    }
}

TEST_F(MonetizationManagerTest, DisabledOrMissingSettingsMakeNoRequestsAndShowNothing) {
    struct Case {
        const char* name;
        bool settingsLinked;  // with advertising switched off in them
        bool errorLogged;
    };
    // Both cases end with advertising disabled, but only the missing link is logged as an error;
    // switching it off is a normal choice.
    for (const Case& c : {Case{"advertising off", true, false}, Case{"no settings linked", false, true}}) {
        SCOPED_TRACE(c.name);
        NewDevice();
        if (c.settingsLinked) {
            MakeWithSettings(false);
        } else {
            // Make links default settings itself, so they are removed in the edit step, before the
            // object wakes.
            Make([&] { ads->velvoSettings = nullptr; });
        }
        EXPECT_FALSE(ads->IsEnabled());
        // With advertising disabled no banner view may be relied on, so each of these calls has to
        // return without touching the SDK.
        ads->showBanner();
        ads->hideBanner();
        ads->ShowInterstitial();
        ads->ShowRewardedVideo(MonetizationManager::RewardChoice::Coins);
        device->RunFrames(3);
        // The SDK records the creation of an ad too, so an empty record means that not even a
        // banner was created.
        EXPECT_TRUE(Ads().Calls().empty());
        EXPECT_EQ(Ads().InitializeCount(), 0);
        EXPECT_FALSE(ads->BannerVisible());
        EXPECT_EQ(device->Log().Contains(
                      "MonetizationManager: no advertising settings linked; no ads in this run."),
                  c.errorLogged);
        EXPECT_EQ(device->Log().ErrorCount(), c.errorLogged ? 1 : 0);
    }
}

TEST_F(MonetizationManagerTest, TheBannerFollowsShowAndHide) {
    MakeWithSettings();
    // A banner becomes visible only once its load has arrived, which takes this step.
    device->Step();
    EXPECT_TRUE(ads->bannerView->IsVisible());
    ads->hideBanner();
    // The manager's own state and the SDK's view are checked separately, because the two have to
    // stay in agreement.
    EXPECT_FALSE(ads->BannerVisible());
    EXPECT_FALSE(ads->bannerView->IsVisible());
    ads->showBanner();
    EXPECT_TRUE(ads->bannerView->IsVisible());
}

TEST_F(MonetizationManagerTest, TheWidgetsShowTheVideoButtonAndReopenTheConsentDialog) {
    MakeWithSettings();
    device->Step();
    // Nothing wakes until EndConstruction, so rewardedButton can be set after its component is
    // added and still be there at the start.
    World::Current().BeginConstruction();
    Transform* canvas = &GameObject::Create("Canvas")->GetTransform();
    GenericDialog* dialog = ui_builder::MakeGenericDialog(canvas);
    Button* settings = ui_builder::MakeButton("AdsSettings", canvas, "Ads settings");
    settings->GetGameObject().AddComponent<AdsSettingsButton>();
    auto videoButton = GameObject::Create("WatchVideo");
    // Starts inactive, so that finding it active later proves the component switched it on for the
    // loaded video.
    videoButton->SetActive(false);
    GameObject::Create("RewardedAdsOnOff")->AddComponent<RewardedAdsOnOff>()->rewardedButton = videoButton;
    World::Current().EndConstruction();
    SecurePrefs::SetInt(ConstanteMoje::GDPR_CONSENT_OFFERED, 1);
    device->Step();
    EXPECT_TRUE(videoButton->ActiveSelf());
    ASSERT_TRUE(settings->Click());
    EXPECT_TRUE(dialog->IsVisible()) << "asked again, though it was offered before";
}
