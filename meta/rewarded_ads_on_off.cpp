/*
 * The loaded flag is read once, in Start, so a video that finishes loading later does not bring
 * the button up.
 */
#include "meta/rewarded_ads_on_off.h"

#include "meta/monetization_manager.h"

void RewardedAdsOnOff::Start() {
    if (!rewardedButton) return;
    const MonetizationManager* ads = MonetizationManager::Current();
    if (ads != nullptr && ads->rewardedIsLoaded) rewardedButton->SetActive(true);
}
