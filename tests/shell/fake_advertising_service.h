#pragma once
// What the game manager asks of the advertising manager on its object, recorded instead of shown: the shell
// tests run without the ads code that implements it.

#include <functional>

#include "shell/advertising_service.h"

class FakeAdvertisingService : public AdvertisingService {
public:
    void ShowInterstitial() override {
        ++interstitials;
        if (onInterstitial) onInterstitial();
    }
    void showBanner() override { bannerVisible = true; }
    void hideBanner() override { bannerVisible = false; }

    bool BannerVisible() const { return bannerVisible; }

    int interstitials = 0;                 // ShowInterstitial calls so far
    std::function<void()> onInterstitial;  // runs inside each call, to see what came before it

private:
    bool bannerVisible = false;
};
