/*
 * The unit is set before the load so that the record names it.
 */
#include "platform/ads/rewarded_video_ad.h"

void RewardedVideoAd::LoadAd(const AdRequest& request, std::string unitId) {
    SetAdUnitId(std::move(unitId));
    RequestLoad(request);
}
