/*
 * Asks the current ads manager for a video with the Coins reward; without a manager the click does
 * nothing.
 */
#include "meta/watch_rev_video500.h"

#include "meta/monetization_manager.h"

void WatchRevVideo500::ShowRewardedVideo() {
    if (MonetizationManager* ads = MonetizationManager::Current()) {
        ads->ShowRewardedVideo(MonetizationManager::RewardChoice::Coins);
    }
}
