#pragma once
// One ad request: the devices that must be served test ads and the extras passed to the ad service, such as
// the request for non-personalised ads. Built with AdRequest::Builder; a built request does not change.

#include <map>
#include <string>
#include <string_view>
#include <vector>

class AdRequest {
public:
    static constexpr const char* TEST_DEVICE_SIMULATOR = "SIMULATOR";  // every emulator and simulator
    static constexpr const char* NON_PERSONALIZED_ADS_KEY = "npa";
    static constexpr const char* NON_PERSONALIZED_ADS_VALUE = "1";

    using Extras = std::map<std::string, std::string, std::less<>>;

    class Builder {
    public:
        Builder& AddTestDevice(std::string deviceId);
        // A second value for the same key replaces the first; an empty key is refused with a warning.
        Builder& AddExtra(std::string key, std::string value);
        AdRequest Build() const;

    private:
        std::vector<std::string> testDevices;
        Extras extras;
    };

    AdRequest() = default;

    const std::vector<std::string>& TestDevices() const { return testDevices; }
    const Extras& GetExtras() const { return extras; }
    bool HasTestDevice(std::string_view deviceId) const;
    // The extra's value, or empty when the request has none under `key`.
    std::string Extra(std::string_view key) const;
    bool AsksForNonPersonalizedAds() const {
        return Extra(NON_PERSONALIZED_ADS_KEY) == NON_PERSONALIZED_ADS_VALUE;
    }

    bool operator==(const AdRequest&) const = default;

private:
    std::vector<std::string> testDevices;
    Extras extras;
};
