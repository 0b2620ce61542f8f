/*
 * Builds requests through the builder with a repeated key and an empty key, then checks what the
 * finished request holds. A current device is needed, because the refused extra is reported in its
 * log.
 */
#include "platform/ads/ad_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/device_context.h"

TEST(AdRequest, CarriesTestDevicesAndTheNonPersonalisedAdsExtra) {
    DeviceContext device("ad-request-test");
    DeviceScope scope(device);
    const AdRequest request = AdRequest::Builder()
                                  .AddTestDevice("SIMULATOR")
                                  .AddTestDevice("device-1")
                                  .AddExtra("npa", "0")
                                  .AddExtra("npa", "1")
                                  .AddExtra("", "lost")
                                  .Build();
    EXPECT_EQ(request.TestDevices(), (std::vector<std::string>{"SIMULATOR", "device-1"}));
    EXPECT_TRUE(request.HasTestDevice("device-1"));
    EXPECT_FALSE(request.HasTestDevice("device-2"));
    // The later value of a repeated key wins, so "npa" ends as "1" after "0", and the extra
    // without a key is dropped.
    EXPECT_EQ(request.GetExtras(), (AdRequest::Extras{{"npa", "1"}}));
    EXPECT_TRUE(request.AsksForNonPersonalizedAds());
    EXPECT_TRUE(device.Log().Contains("AdRequest: an extra needs a key"));
    EXPECT_FALSE(AdRequest::Builder().AddTestDevice("SIMULATOR").Build().AsksForNonPersonalizedAds());
}
