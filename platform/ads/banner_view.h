#pragma once
// A banner of a given size at a given place on the screen. It appears as soon as an ad has loaded into it,
// unless it is hidden; Show and Hide only switch that, whether or not an ad is loaded.

#include <memory>
#include <string>

#include "platform/ads/ad_object.h"

class BannerView : public AdObject {
public:
    AdSize Size() const { return size; }
    AdPosition Position() const { return position; }

    void LoadAd(const AdRequest& request) { RequestLoad(request); }
    void Show();
    void Hide();
    bool IsHidden() const { return hidden; }
    // On the screen: loaded, not hidden and not destroyed.
    bool IsVisible() const { return IsLoaded() && !hidden && !IsDestroyed(); }

private:
    friend class AdsSdk;
    BannerView(std::string unitId, AdSize bannerSize, AdPosition bannerPosition,
               std::weak_ptr<AdsBackend> sdkBackend)
        : AdObject(AdKind::Banner, std::move(unitId), std::move(sdkBackend)),
          size(bannerSize),
          position(bannerPosition) {}

    AdSize size;
    AdPosition position;
    bool hidden = false;
};
