/*
 * Checks how time spans split into components by truncation with one shared sign, and how
 * fractional units are rounded or clamped when converted to whole ticks.
 */
#include "platform/net/time_span.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(TimeSpan, ComponentsTruncateTowardZeroAndKeepTheSign) {
    const TimeSpan span = TimeSpan::FromHms(-26, -30, -15) - TimeSpan::FromMilliseconds(250);
    EXPECT_EQ(span.Days(), -1);
    EXPECT_EQ(span.Hours(), -2);
    EXPECT_EQ(span.Minutes(), -30);
    EXPECT_EQ(span.Seconds(), -15);
    EXPECT_EQ(span.Milliseconds(), -250);
    EXPECT_DOUBLE_EQ(span.Duration().TotalHours(), 26.50423611111111);
}

TEST(TimeSpan, FractionalUnitsRoundToTheNearestTickAndSaturate) {
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00006).Ticks(), 1);  // 0.6 ticks
    // At 0.4 ticks this falls to zero.
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00004).Ticks(), 0);
    EXPECT_EQ(TimeSpan::FromMilliseconds(-0.00006).Ticks(), -1);
    EXPECT_EQ(TimeSpan::FromHours(1.5).Ticks(), 90 * TimeSpan::TICKS_PER_MINUTE);
    EXPECT_EQ(TimeSpan::FromDays(1e300).Ticks(), std::numeric_limits<int64_t>::max());
    // The negative limit is -max, one tick above the int64_t minimum, so negating either limit
    // stays in range.
    EXPECT_EQ(TimeSpan::FromDays(-1e300).Ticks(), -std::numeric_limits<int64_t>::max());
    EXPECT_EQ(TimeSpan::FromDays(std::nan("")).Ticks(), 0);
}
