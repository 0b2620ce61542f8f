#pragma once
// What the game manager asks of the advertising manager on its object, recorded instead of shown: the shell
// tests run without the ads code that implements it.

#include "shell/advertising_service.h"

class FakeAdvertisingService : public AdvertisingService {
public:
    void ShowInterstitial() override {}
    void showBanner() override { bannerVisible = true; }
    void hideBanner() override { bannerVisible = false; }

    bool BannerVisible() const { return bannerVisible; }

private:
    bool bannerVisible = false;
};
