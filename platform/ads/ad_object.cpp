/*
 * Runs the life of one ad as three flags (loaded, showing, destroyed) that requests check and
 * scheduled events change. A request first locks the SDK's shared state, then is either refused or
 * recorded, and a load or show then takes its outcome from the script. The resulting events go
 * into the SDK's queue through Schedule, which ties them weakly to this ad.
 */
#include "platform/ads/ad_object.h"

#include <algorithm>

#include "platform/ads/ads_backend.h"
#include "platform/core/log.h"

AdObject::AdObject(AdKind adKind, std::string unitId, std::weak_ptr<AdsBackend> sdkBackend)
    : kind(adKind), adUnitId(std::move(unitId)), backend(std::move(sdkBackend)) {}

void AdObject::Destroy() {
    const std::shared_ptr<AdsBackend> sdk = LockBackend(AdOperation::Destroy);
    if (sdk == nullptr) return;
    if (destroyed) {
        Refuse(*sdk, AdOperation::Destroy, "it is destroyed already");
        return;
    }
    destroyed = true;
    loaded = false;
    showing = false;
    Record(*sdk, AdOperation::Destroy, nullptr, true);
}

// Neither a loaded nor a showing ad blocks a new load, so the next ad can be requested while this
// one plays.
void AdObject::RequestLoad(const AdRequest& request) {
    const std::shared_ptr<AdsBackend> sdk = LockBackend(AdOperation::Load);
    if (sdk == nullptr) return;
    if (destroyed) {
        Refuse(*sdk, AdOperation::Load, "it is destroyed");
        return;
    }
    Record(*sdk, AdOperation::Load, &request, true);
    // The outcome is taken when the load is requested, so scripted outcomes match the order of
    // requests, not the order in which they finish.
    const AdLoadOutcome outcome = sdk->script.NextLoad(kind);
    Schedule(*sdk, outcome.frames, [outcome](AdObject& ad) {
        // Set before the events so that a handler already sees the new IsLoaded. A failed load
        // also clears an ad that was loaded earlier.
        ad.loaded = outcome.loaded;
        if (outcome.loaded) {
            ad.onAdLoaded.Invoke();
        } else {
            ad.onAdFailedToLoad.Invoke(outcome.failureMessage);
        }
    });
}

bool AdObject::RequestShow() {
    const std::shared_ptr<AdsBackend> sdk = LockBackend(AdOperation::Show);
    if (sdk == nullptr) return false;
    if (destroyed) return Refuse(*sdk, AdOperation::Show, "it is destroyed");
    if (showing) return Refuse(*sdk, AdOperation::Show, "it is showing already");
    if (!loaded) return Refuse(*sdk, AdOperation::Show, "nothing is loaded");
    Record(*sdk, AdOperation::Show, nullptr, true);
    Debug::Log(std::string("AdsSdk: showing the ") + AdKindName(kind) + " '" + adUnitId + "'");
    // The ad is used up at the request, before it opens, so a second show is refused from here on.
    loaded = false;
    showing = true;

    const AdShowOutcome outcome = sdk->script.NextShow(kind);
    // Reward and closing count from the clamped opening. With the defaults (1, 1, 2) the ad opens
    // on Tick 1, pays on Tick 2 and closes on Tick 3; a negative closedFrames closes it on the
    // opening Tick.
    const int opening = std::max(outcome.openingFrames, 1);
    const int closing = opening + std::max(outcome.closedFrames, 0);
    Schedule(*sdk, opening, [](AdObject& ad) {
        ad.onAdOpening.Invoke();
        ad.OnOpened();
    });
    if (PaysRewards() && outcome.rewarded) {
        Schedule(*sdk, opening + std::max(outcome.rewardFrames, 0),
                 [reward = outcome.reward](AdObject& ad) { ad.OnRewarded(reward); });
    }
    if (outcome.leavesApplication) {
        Schedule(*sdk, closing, [](AdObject& ad) { ad.onAdLeavingApplication.Invoke(); });
    }
    Schedule(*sdk, closing, [](AdObject& ad) {
        // Cleared before onAdClosed so that a handler can show again at once if another ad has
        // loaded meanwhile.
        ad.showing = false;
        ad.onAdClosed.Invoke();
    });
    return true;
}

bool AdObject::RecordCall(AdOperation operation) {
    const std::shared_ptr<AdsBackend> sdk = LockBackend(operation);
    if (sdk == nullptr) return false;
    if (destroyed) return Refuse(*sdk, operation, "it is destroyed");
    Record(*sdk, operation, nullptr, true);
    return true;
}

// The caller keeps the returned pointer for its whole call, so the shared state cannot go away
// halfway through.
std::shared_ptr<AdsBackend> AdObject::LockBackend(AdOperation operation) const {
    std::shared_ptr<AdsBackend> sdk = backend.lock();
    if (sdk == nullptr) {
        Debug::LogWarning(std::string("AdsSdk: ") + AD_OPERATION_NAMES[static_cast<size_t>(operation)] +
                          " of the " + AdKindName(kind) + " '" + adUnitId + "' ignored: the SDK is gone");
    }
    return sdk;
}

void AdObject::Record(AdsBackend& sdk, AdOperation operation, const AdRequest* request, bool accepted) const {
    sdk.calls.push_back({operation, kind, adUnitId, request != nullptr ? *request : AdRequest(), accepted});
}

// Always returns false, which lets callers refuse and return in one statement.
bool AdObject::Refuse(AdsBackend& sdk, AdOperation operation, const std::string& reason) const {
    Record(sdk, operation, nullptr, false);
    Debug::LogWarning(std::string("AdsSdk: cannot ") + AD_OPERATION_NAMES[static_cast<size_t>(operation)] +
                      " the " + AdKindName(kind) + " '" + adUnitId + "': " + reason);
    return false;
}

void AdObject::Schedule(AdsBackend& sdk, int frames, std::function<void(AdObject&)> fire) {
    // The queue holds only a weak pointer, so a waiting event does not keep its ad alive. The
    // destroyed check runs when the event is due, which covers a Destroy made after scheduling.
    sdk.events.Schedule(frames, [self = weak_from_this(), fire = std::move(fire)] {
        const std::shared_ptr<AdObject> ad = self.lock();
        if (ad != nullptr && !ad->destroyed) fire(*ad);
    });
}
