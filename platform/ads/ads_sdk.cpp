/*
 * Owns the state that its ads share and makes those ads. Creations are recorded here, while loads
 * and shows are recorded by the ads in the same list, which CountCalls and LastLoad search.
 * Nothing scheduled happens until Tick advances the queue.
 */
#include "platform/ads/ads_sdk.h"

#include <algorithm>

#include "platform/core/device_context.h"
#include "platform/core/log.h"

AdsSdk::AdsSdk()
    : backend(std::make_shared<AdsBackend>()),
      rewardedVideo(new RewardedVideoAd(std::weak_ptr<AdsBackend>(backend))) {}

AdsSdk* AdsSdk::Current() {
    return DevicePiece<AdsSdk>();
}

// Each call counts and schedules its own completion, even when the SDK is initialised already.
void AdsSdk::Initialize(std::function<void()> onComplete) {
    ++initializeCount;
    backend->events.Schedule(backend->script.InitializeFrames(), [this, onComplete = std::move(onComplete)] {
        initialized = true;
        if (onComplete) onComplete();
    });
}

std::shared_ptr<BannerView> AdsSdk::CreateBanner(std::string adUnitId, AdSize size, AdPosition position) {
    // One bad value replaces both size and position: 0x50 at the bottom becomes 320x50 at the top.
    if (size.width <= 0 || size.height <= 0 || position >= AdPosition::Count || position < AdPosition::Top) {
        Debug::LogWarning("AdsSdk: banner '" + adUnitId + "' asked for size " + std::to_string(size.width) +
                          "x" + std::to_string(size.height) + " at position " +
                          std::to_string(static_cast<int>(position)) +
                          "; using the standard banner at the top");
        size = AD_SIZE_BANNER;
        position = AdPosition::Top;
    }
    // Recorded before the id is moved into the banner, since the move may leave the string empty.
    RecordCreate(AdKind::Banner, adUnitId);
    return std::shared_ptr<BannerView>(new BannerView(std::move(adUnitId), size, position, backend));
}

std::shared_ptr<InterstitialAd> AdsSdk::CreateInterstitial(std::string adUnitId) {
    RecordCreate(AdKind::Interstitial, adUnitId);
    return std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(adUnitId), backend));
}

void AdsSdk::Tick() {
    backend->events.Tick();
}

int AdsSdk::CountCalls(AdOperation operation, AdKind kind) const {
    return static_cast<int>(
        std::count_if(backend->calls.begin(), backend->calls.end(), [&](const AdCall& call) {
            // Refused calls stay in the record but are not counted.
            return call.operation == operation && call.kind == kind && call.accepted;
        }));
}

std::optional<AdCall> AdsSdk::LastLoad(AdKind kind) const {
    // Searches from the newest call back, so the first match is the latest accepted load.
    const auto found = std::find_if(backend->calls.rbegin(), backend->calls.rend(), [&](const AdCall& call) {
        return call.operation == AdOperation::Load && call.kind == kind && call.accepted;
    });
    if (found == backend->calls.rend()) return std::nullopt;
    // Returned as a copy, which stays valid when later calls make the list grow.
    return *found;
}

void AdsSdk::RecordCreate(AdKind kind, const std::string& adUnitId) {
    // A missing id only warns; the ad is still recorded and made.
    if (adUnitId.empty())
        Debug::LogWarning(std::string("AdsSdk: a ") + AdKindName(kind) + " without an ad unit id");
    backend->calls.push_back({AdOperation::Create, kind, adUnitId, AdRequest(), true});
}
