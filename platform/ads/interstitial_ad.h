#pragma once
// A full-screen ad for one ad unit: load it, then show it once; a shown ad is used up and must be loaded
// again.

#include <memory>
#include <string>

#include "platform/ads/ad_object.h"

class InterstitialAd : public AdObject {
public:
    void LoadAd(const AdRequest& request) { RequestLoad(request); }
    // Plays the loaded ad (opening, closed on later Ticks); with nothing loaded it logs a warning and does
    // nothing.
    void Show() { RequestShow(); }

private:
    friend class AdsSdk;
    InterstitialAd(std::string unitId, std::weak_ptr<AdsBackend> sdkBackend)
        : AdObject(AdKind::Interstitial, std::move(unitId), std::move(sdkBackend)) {}
};
