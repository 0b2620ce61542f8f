/*
 * Asks the current ads manager for a video with the WheelSpin reward; without a manager the click
 * does nothing.
 */
#include "meta/watch_rev_wof.h"

#include "meta/monetization_manager.h"

void WatchRevWOF::SpinTheWheel() {
    if (MonetizationManager* ads = MonetizationManager::Current()) {
        ads->ShowRewardedVideo(MonetizationManager::RewardChoice::WheelSpin);
    }
}
