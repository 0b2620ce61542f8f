/*
 * Collects test devices and extras in a builder and copies them into a request, which then answers
 * lookups by exact match.
 */
#include "platform/ads/ad_request.h"

#include <algorithm>

#include "platform/core/log.h"

// Duplicates are kept; HasTestDevice only needs one match.
AdRequest::Builder& AdRequest::Builder::AddTestDevice(std::string deviceId) {
    testDevices.push_back(std::move(deviceId));
    return *this;
}

AdRequest::Builder& AdRequest::Builder::AddExtra(std::string key, std::string value) {
    if (key.empty()) {
        Debug::LogWarning("AdRequest: an extra needs a key; the value '" + value + "' was left out");
        return *this;
    }
    extras[std::move(key)] = std::move(value);
    return *this;
}

// Copies both collections, so the builder can be changed and built again without touching earlier
// requests.
AdRequest AdRequest::Builder::Build() const {
    AdRequest request;
    request.testDevices = testDevices;
    request.extras = extras;
    return request;
}

bool AdRequest::HasTestDevice(std::string_view deviceId) const {
    return std::find(testDevices.begin(), testDevices.end(), deviceId) != testDevices.end();
}

std::string AdRequest::Extra(std::string_view key) const {
    // The transparent comparator of Extras lets find take the string_view without building a
    // string.
    const auto it = extras.find(key);
    return it == extras.end() ? std::string() : it->second;
}
