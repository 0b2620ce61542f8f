#pragma once
// What the SDK's ad objects share: the ad unit, the loaded state, the events every kind of ad raises, and the
// load and show requests, which are recorded and answered from the script on later Ticks. Ads are made by
// AdsSdk and held by shared pointer; an event still due when its ad is destroyed or released is dropped.

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_request.h"
#include "platform/ads/ad_types.h"
#include "platform/core/event.h"

struct AdsBackend;

class AdObject : public std::enable_shared_from_this<AdObject> {
public:
    virtual ~AdObject() = default;
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    AdKind Kind() const { return kind; }
    const std::string& AdUnitId() const { return adUnitId; }
    bool IsLoaded() const { return loaded; }  // an ad has loaded and was not shown yet
    bool IsShowing() const { return showing; }
    bool IsDestroyed() const { return destroyed; }

    // Frees the ad: later calls are refused and events still due are dropped.
    void Destroy();

    Event<> onAdLoaded;
    Event<const std::string&> onAdFailedToLoad;  // the SDK's reason
    Event<> onAdOpening;
    Event<> onAdClosed;
    Event<> onAdLeavingApplication;

protected:
    AdObject(AdKind adKind, std::string unitId, std::weak_ptr<AdsBackend> sdkBackend);

    void SetAdUnitId(std::string unitId) { adUnitId = std::move(unitId); }
    // Records the load and schedules its scripted result.
    void RequestLoad(const AdRequest& request);
    // Records the show; when an ad is loaded it is used up and the scripted show plays. False when refused.
    bool RequestShow();
    // Records a call that only changes the ad's own state; false when refused.
    bool RecordCall(AdOperation operation);

    // For the rewarded video: whether its shows pay, and its extra events.
    virtual bool PaysRewards() const { return false; }
    virtual void OnOpened() {}
    virtual void OnRewarded(const AdReward&) {}

private:
    // The SDK's shared state, or null (with a warning) when the SDK is gone.
    std::shared_ptr<AdsBackend> LockBackend(AdOperation operation) const;
    void Record(AdsBackend& backend, AdOperation operation, const AdRequest* request, bool accepted) const;
    bool Refuse(AdsBackend& backend, AdOperation operation, const std::string& reason) const;
    // Runs `fire` on this ad `frames` Ticks from now, unless the ad is released or destroyed by then.
    void Schedule(AdsBackend& backend, int frames, std::function<void(AdObject&)> fire);

    AdKind kind;
    std::string adUnitId;
    std::weak_ptr<AdsBackend> backend;
    bool loaded = false;
    bool showing = false;
    bool destroyed = false;
};
