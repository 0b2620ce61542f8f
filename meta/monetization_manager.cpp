/*
 * Creates a banner, an interstitial and a rewarded video in Start, and requests a new ad each time
 * one of the latter two closes. `enabled` becomes true only once the settings allow ads and an SDK
 * is found, and the methods that show an ad check it first. Requests for all three kinds come from
 * BuildRequest, which reads the consent choice at that moment. For rewarded videos, a flag set
 * before showing decides what the SDK's reward event pays, and the close event clears it.
 */
#include "meta/monetization_manager.h"

#include "platform/ads/ads_sdk.h"
#include "platform/core/log.h"
#include "platform/engine/world.h"
#include "platform/store/secure_prefs.h"
#include "shell/constante_moje.h"
#include "shell/game_manager.h"
#include "shell/game_store.h"
#include "shell/scene_names.h"

namespace {
void Log(const std::string& message) {
    Debug::Log(std::string(MonetizationManager::TAG) + message);
}
}  // namespace

DeviceInstance<MonetizationManager> MonetizationManager::instance;

// The first manager found is claimed and returned directly by later calls. A failed lookup claims
// nothing, so the next call looks again and logs again.
MonetizationManager* MonetizationManager::Current() {
    if (instance) return instance.Get();
    MonetizationManager* ads =
        GameManager::Instance ? GameManager::Instance->monetizationManager.As<MonetizationManager>().Get()
                              : nullptr;
    if (ads == nullptr) {
        Debug::LogError(std::string(TAG) + ": no advertising manager on the game manager.");
        return nullptr;
    }
    instance.Claim(ads);
    return ads;
}

bool MonetizationManager::NotPersonalizedAds() const {
    return SecurePrefs::GetInt(ConstanteMoje::PERSONALIZED_ADS, 0) != 1;
}

void MonetizationManager::Start() {
    GameStore::Init();
    velVoTestDevList.clear();
    if (!velvoSettings) {
        // A build that lost its settings must not show players ads it was never set up for.
        Debug::LogError(std::string(TAG) + ": no advertising settings linked; no ads in this run.");
        return;
    }
    for (const AndroidTestDev& device : Settings().velvoTestDevices)
        velVoTestDevList.push_back(device.deviceID);
    // Returning here leaves `enabled` false and the three ad objects null, which the show and hide
    // methods accept as "do nothing".
    if (!Settings().velVoEnabled) return;
    AdsSdk* sdk = AdsSdk::Current();
    if (sdk == nullptr) return;  // logged by the device: no ads in this run
    enabled = true;
    sdk->Initialize(nullptr);
    Debug::Log(NotPersonalizedAds() ? "MonetizationManager : Non personalized ads are active."
                                    : "MonetizationManager : Personalized ads are active.");
    SetUpBanner(*sdk);
    SetUpInterstitial(*sdk);
    SetUpRewardedVideo(*sdk);
}

// Test devices are named in every request, whatever the `test` setting says; that setting only
// chooses between the sample ad units and the game's own.
AdRequest MonetizationManager::BuildRequest() const {
    AdRequest::Builder builder;
    builder.AddTestDevice(AdRequest::TEST_DEVICE_SIMULATOR);
    for (const std::string& id : velVoTestDevList) builder.AddTestDevice(id);
    if (NotPersonalizedAds()) {
        builder.AddExtra(NON_PERSONALIZED_ADS_KEY, NON_PERSONALIZED_ADS_VALUE);
        Log("Non personalized ads are active.");
    }
    return builder.Build();
}

void MonetizationManager::SetUpBanner(AdsSdk& sdk) {
    const std::string unit = Settings().test ? AdsSdk::SAMPLE_BANNER_UNIT_ID : Settings().androidBannerId;
    bannerView = sdk.CreateBanner(unit, AD_SIZE_BANNER, AdPosition::TopRight);
    // The banner is requested only here; showBanner and hideBanner merely change whether it is
    // seen.
    bannerView->LoadAd(BuildRequest());
}

void MonetizationManager::showBanner() {
    if (enabled && bannerView) bannerView->Show();
}

void MonetizationManager::hideBanner() {
    if (bannerView) bannerView->Hide();
}

bool MonetizationManager::BannerVisible() const {
    return bannerView && !bannerView->IsHidden() && !bannerView->IsDestroyed();
}

void MonetizationManager::SetUpInterstitial(AdsSdk& sdk) {
    const std::string unit =
        Settings().test ? AdsSdk::SAMPLE_INTERSTITIAL_UNIT_ID : Settings().androidInterstitialId;
    interstitial = sdk.CreateInterstitial(unit);
    // Each subscription is kept in adListeners, which ties the handlers to this manager's
    // lifetime; those that capture `this` depend on that.
    adListeners.push_back(interstitial->onAdLoaded.Add(this, [] { Log("Interstitial ad loaded."); }));
    // A failed load is not retried at once. The next request comes from ShowInterstitial when it
    // finds nothing loaded.
    adListeners.push_back(interstitial->onAdFailedToLoad.Add(this, [](const std::string& message) {
        Debug::LogError(std::string(TAG) + "Interstitial failed to load. Message:" + message);
    }));
    adListeners.push_back(interstitial->onAdOpening.Add(this, [] { Log("Interstitial opened."); }));
    adListeners.push_back(interstitial->onAdClosed.Add(this, [this] {
        Log("Interstitial ad closed. Zahtevam novi load.");
        RequestInterstitial();
    }));
    adListeners.push_back(
        interstitial->onAdLeavingApplication.Add(this, [] { Log("Interstitial left the application."); }));
    // Requested after the handlers are attached, so that the first load's result reaches them.
    RequestInterstitial();
}

void MonetizationManager::RequestInterstitial() {
    if (interstitial) interstitial->LoadAd(BuildRequest());
}

bool MonetizationManager::IsInterstitialLoaded() const {
    return enabled && interstitial && interstitial->IsLoaded();
}

// Counts every call, even with ads off. When no ad is loaded, the call shows nothing and requests
// one that a later call can show.
void MonetizationManager::ShowInterstitial() {
    ++interstitialRequests;
    if (!enabled || !interstitial) return;
    if (interstitial->IsLoaded()) {
        interstitial->Show();
    } else {
        RequestInterstitial();
    }
}

void MonetizationManager::SetUpRewardedVideo(AdsSdk& sdk) {
    rewardAd = sdk.RewardedVideo();
    // This flag only records the event; ShowRewardedVideo asks the ad itself whether it is loaded.
    adListeners.push_back(rewardAd->onAdLoaded.Add(this, [this] { rewardedIsLoaded = true; }));
    adListeners.push_back(rewardAd->onAdFailedToLoad.Add(this, [this](const std::string& message) {
        rewardedIsLoaded = false;
        rewardedFailToLoad = true;
        rewardedFailedMessage = "Rewarded failed to load because : " + message;
    }));
    adListeners.push_back(rewardAd->onAdRewarded.Add(this, [this](const AdReward&) { PayReward(); }));
    // Closing the video drops the choice, so one closed before its reward pays nothing and leaves
    // nothing for the next. PayReward has to run before this handler, since it would otherwise
    // find both flags false.
    adListeners.push_back(rewardAd->onAdClosed.Add(this, [this] {
        win500isPressed = false;
        winWOFisPressed = false;
        RequestRewardedVideo();
    }));
    RequestRewardedVideo();
}

void MonetizationManager::RequestRewardedVideo() {
    const std::string unit =
        Settings().test ? AdsSdk::SAMPLE_REWARDED_VIDEO_UNIT_ID : Settings().androidCoinsRewardedVideoId;
    // The shared video takes its ad unit with each load, while the banner and the interstitial get
    // theirs when they are created.
    if (rewardAd) rewardAd->LoadAd(BuildRequest(), unit);
}

void MonetizationManager::ShowRewardedVideo() {
    if (enabled && rewardAd && rewardAd->IsLoaded()) {
        rewardAd->Show();
        return;
    }
    // Nothing plays, so this choice must not ride on a later video.
    if (win500isPressed || winWOFisPressed) Log("No rewarded video is loaded; the reward choice is dropped.");
    win500isPressed = false;
    winWOFisPressed = false;
}

// Both flags are assigned, so a choice left from before is replaced: Coins gives true and false,
// WheelSpin false and true. They must be set before the call below, which clears them again if no
// video can be shown.
void MonetizationManager::ShowRewardedVideo(RewardChoice choice) {
    win500isPressed = choice == RewardChoice::Coins;
    winWOFisPressed = choice == RewardChoice::WheelSpin;
    ShowRewardedVideo();
}

// Each flag is cleared before its reward is given, so a repeated reward event for the same video
// pays nothing more. With 1200 coins stored and watchReward at 500, the coin choice stores 1700
// and then opens the weapon shop. With neither flag set, the event pays nothing.
void MonetizationManager::PayReward() {
    if (win500isPressed) {
        win500isPressed = false;
        SecurePrefs::SetInt(ConstanteMoje::COIN_SCORE,
                            SecurePrefs::GetInt(ConstanteMoje::COIN_SCORE, 0) + watchReward);
        // Saved before the scene change, so the new balance is already stored when the shop opens.
        SecurePrefs::Save();
        if (GameManager::Instance) GameManager::Instance->GoToNextScene(SceneNames::WEAPON_SHOP_MENU);
    }
    if (winWOFisPressed) {
        winWOFisPressed = false;
        if (GameManager::Instance) GameManager::Instance->GoToNextScene(SceneNames::WOF);
    }
}
