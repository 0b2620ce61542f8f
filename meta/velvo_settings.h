#pragma once
// The advertising settings (editor data): whether ads run at all, test mode with the SDK's sample ad units,
// the devices that receive test ads, and the game's own ad units.

#include <string>
#include <vector>

#include "platform/engine/resources.h"

// A device that is served test ads.
struct AndroidTestDev {
    std::string deviceName;  // a label
    std::string deviceID;    // the SDK's id of the device
};

class VelvoSettings : public ScriptableObject {
public:
    bool velVoEnabled = true;
    bool test = true;  // the SDK's sample units instead of the game's, whatever these hold
    std::vector<AndroidTestDev> velvoTestDevices;
    std::string androidBannerId;
    std::string androidInterstitialId;
    std::string androidCoinsRewardedVideoId;
};
