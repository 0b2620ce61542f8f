#pragma once
// The advertising SDK of one device (in-process stand-in): it makes banners and interstitials, owns the
// shared rewarded video, answers every load and show from its script and records every call. Events fire from
// Tick, which the device calls once per frame on the main thread, never inside the call that caused them.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ads_backend.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/rewarded_video_ad.h"

class AdsSdk {
public:
    // The SDK's published sample ad units, which always serve test ads.
    static constexpr const char* SAMPLE_BANNER_UNIT_ID = "sample-ad-unit/banner";
    static constexpr const char* SAMPLE_INTERSTITIAL_UNIT_ID = "sample-ad-unit/interstitial";
    static constexpr const char* SAMPLE_REWARDED_VIDEO_UNIT_ID = "sample-ad-unit/rewarded-video";

    AdsSdk();
    AdsSdk(const AdsSdk&) = delete;
    AdsSdk& operator=(const AdsSdk&) = delete;

    // The SDK of the current device (DevicePiece): null, logged once per device, when it has none.
    static AdsSdk* Current();

    // Completes on a later Tick; ads can be loaded before it completes.
    void Initialize(std::function<void()> onComplete);
    bool IsInitialized() const { return initialized; }
    int InitializeCount() const { return initializeCount; }

    std::shared_ptr<BannerView> CreateBanner(std::string adUnitId, AdSize size, AdPosition position);
    std::shared_ptr<InterstitialAd> CreateInterstitial(std::string adUnitId);
    // The one rewarded-video object of this device.
    const std::shared_ptr<RewardedVideoAd>& RewardedVideo() const { return rewardedVideo; }

    // Fires the events that are due.
    void Tick();

    AdsScript& Script() { return backend->script; }
    const std::vector<AdCall>& Calls() const { return backend->calls; }
    int CountCalls(AdOperation operation, AdKind kind) const;
    std::optional<AdCall> LastLoad(AdKind kind) const;
    size_t PendingEventCount() const { return backend->events.PendingCount(); }

private:
    void RecordCreate(AdKind kind, const std::string& adUnitId);

    std::shared_ptr<AdsBackend> backend;
    std::shared_ptr<RewardedVideoAd> rewardedVideo;
    bool initialized = false;
    int initializeCount = 0;
};
