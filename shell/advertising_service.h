#pragma once
// What the shell asks of the advertising manager that rides on the game manager's object.

#include "platform/engine/behaviour.h"

class AdvertisingService : public Behaviour {
public:
    virtual void ShowInterstitial() = 0;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
};
