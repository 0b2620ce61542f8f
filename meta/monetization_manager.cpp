#include "meta/monetization_manager.h"

#include "platform/core/log.h"

namespace {
constexpr const char* TAG = "MonetizationManager";
}

void MonetizationManager::ShowInterstitial() {
    ++interstitialRequests;
    Debug::Log(std::string(TAG) + "Interstitial ad requested.");
}

void MonetizationManager::showBanner() {
    bannerVisible = true;
    Debug::Log(std::string(TAG) + "Banner shown.");
}

void MonetizationManager::hideBanner() {
    bannerVisible = false;
    Debug::Log(std::string(TAG) + "Banner hidden.");
}
