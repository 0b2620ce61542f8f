#pragma once
// The SDK's one shared rewarded-video object: each load names its ad unit; a show plays the loaded video and
// pays its reward when the player watched it to the end. A shown video is used up and must be loaded again.

#include <memory>
#include <string>

#include "platform/ads/ad_object.h"

class RewardedVideoAd : public AdObject {
public:
    void LoadAd(const AdRequest& request, std::string unitId);
    // Plays the loaded video; with nothing loaded it logs a warning and does nothing.
    void Show() { RequestShow(); }

    Event<> onAdStarted;  // right after opening
    Event<const AdReward&> onAdRewarded;

private:
    friend class AdsSdk;
    using AdObject::Destroy;  // the shared object lives as long as its SDK

    explicit RewardedVideoAd(std::weak_ptr<AdsBackend> sdkBackend)
        : AdObject(AdKind::RewardedVideo, std::string(), std::move(sdkBackend)) {}

    bool PaysRewards() const override { return true; }
    void OnOpened() override { onAdStarted.Invoke(); }
    void OnRewarded(const AdReward& reward) override { onAdRewarded.Invoke(reward); }
};
