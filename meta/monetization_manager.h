#pragma once
// Runs the game's advertising through the ad SDK, on the game manager's object for the whole run: the menu
// banner, interstitials when a level is left or restarted or the exit dialog opens, and rewarded videos that
// pay coins or open a wheel spin. Every request carries the stored consent choice, read anew each time:
// only "personalized_ads" = 1 asks for personalised ads; anything else (0, another value, no key yet) asks
// for non-personalised ones. A reward choice lasts for one video: it is dropped when no video can be shown.

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "meta/velvo_settings.h"
#include "platform/ads/ad_request.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/rewarded_video_ad.h"
#include "platform/core/device_context.h"
#include "shell/advertising_service.h"

class AdsSdk;

class MonetizationManager : public AdvertisingService {
public:
    enum class RewardChoice { Coins, WheelSpin, Count };
    static constexpr const char* REWARD_CHOICE_NAMES[] = {"coins", "wheel spin"};
    static_assert(std::size(REWARD_CHOICE_NAMES) == static_cast<size_t>(RewardChoice::Count));

    // The game manager's advertising manager, claimed on first use; null, with an error, when it has none.
    static MonetizationManager* Current();

    static constexpr const char* TAG = "MonetizationManager";  // written directly before each message
    static constexpr const char* NON_PERSONALIZED_ADS_KEY = AdRequest::NON_PERSONALIZED_ADS_KEY;
    static constexpr const char* NON_PERSONALIZED_ADS_VALUE = AdRequest::NON_PERSONALIZED_ADS_VALUE;

    Ref<VelvoSettings> velvoSettings;           // editor value; without one no ads run
    std::vector<std::string> velVoTestDevList;  // built at start from the settings' test devices
    std::shared_ptr<BannerView> bannerView;
    std::shared_ptr<InterstitialAd> interstitial;
    std::shared_ptr<RewardedVideoAd> rewardAd;  // the SDK's shared rewarded video
    bool win500isPressed = false;               // the next rewarded video pays watchReward coins
    bool winWOFisPressed = false;               // the next rewarded video opens the wheel of fortune
    int watchReward = 500;
    bool rewardedIsLoaded = false;
    bool rewardedFailToLoad = false;
    std::string rewardedFailedMessage;

    void Start() override;

    void ShowInterstitial() override;
    void showBanner() override;
    void hideBanner() override;
    // Shows the loaded rewarded video; with none, drops the reward choice that asked for it.
    void ShowRewardedVideo();
    // Makes `choice` the only reward of the next video, then shows it.
    void ShowRewardedVideo(RewardChoice choice);

    bool NotPersonalizedAds() const;
    bool IsInterstitialLoaded() const;
    bool GetInterstitialShownCarryOn() const { return false; }

    // Whether advertising runs in this game (set up at start from the settings).
    bool IsEnabled() const { return enabled; }
    // Whether the banner is up, or will be as soon as an ad has loaded into it.
    bool BannerVisible() const;
    // ShowInterstitial calls so far.
    int InterstitialRequests() const { return interstitialRequests; }

private:
    static DeviceInstance<MonetizationManager> instance;
    const VelvoSettings& Settings() const { return *velvoSettings; }
    AdRequest BuildRequest() const;
    void SetUpBanner(AdsSdk& sdk);
    void SetUpInterstitial(AdsSdk& sdk);
    void SetUpRewardedVideo(AdsSdk& sdk);
    void RequestInterstitial();
    void RequestRewardedVideo();
    void PayReward();

    bool enabled = false;
    int interstitialRequests = 0;
    // On the interstitial and on the shared video, which outlives this manager; they go with it.
    std::vector<Subscription> adListeners;
};
