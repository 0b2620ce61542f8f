#pragma once
// The advertising manager on the game manager's object: banners and interstitials.

#include "shell/advertising_service.h"

class MonetizationManager : public AdvertisingService {
public:
    void ShowInterstitial() override;
    void showBanner() override;
    void hideBanner() override;

    bool BannerVisible() const { return bannerVisible; }
    int InterstitialRequests() const { return interstitialRequests; }

private:
    bool bannerVisible = false;
    int interstitialRequests = 0;
};
