#include "platform/core/device_context.h"

#include <gtest/gtest.h>

namespace {
DeviceLocal<int> counter;
}

TEST(DeviceLocal, EachDeviceHasItsOwnValue) {
    DeviceContext a("a");
    DeviceContext b("b");
    {
        DeviceScope scope(a);
        counter = 5;
        Debug::Log("on a");
    }
    {
        DeviceScope scope(b);
        EXPECT_EQ(counter.Get(), 0);
        counter = 7;
    }
    DeviceScope scope(a);
    EXPECT_EQ(counter.Get(), 5);
    EXPECT_TRUE(a.Log().Contains("on a"));
    EXPECT_FALSE(b.Log().Contains("on a"));
}
