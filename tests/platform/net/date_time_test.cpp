/*
 * Pins down a date-time value built from calendar fields: its round-trip text, its moves between
 * UTC and local time, and its arithmetic at the ends of the range. Every test runs with a device
 * in scope, and those that feed in bad or out-of-range values read its log to see whether the
 * problem was reported. Tests whose result depends on local time first set the process's zone for
 * their own scope, so the machine's setting does not matter.
 */
#include "platform/net/date_time.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/device_context.h"
#include "tests/platform/net/scoped_time_zone.h"

namespace {
class DateTimeTest : public ::testing::Test {
protected:
    DeviceContext device{"date-time-test"};
    DeviceScope scope{device};
};
}  // namespace

TEST_F(DateTimeTest, EpochsAndEndsSitWhereTheCalendarPutsThem) {
    EXPECT_EQ(DateTime::FromDate(1970, 1, 1).Ticks(), DateTime::UNIX_EPOCH_TICKS);
    EXPECT_EQ(DateTime::FromDate(1900, 1, 1).Ticks(), DateTime::NTP_EPOCH_TICKS);
    EXPECT_EQ(DateTime::MinValue().ToRoundTripString(), "0001-01-01T00:00:00.0000000");
    // The last tick before the year 10000: a tick is 100 ns, so the fraction of a second has seven
    // digits.
    EXPECT_EQ(DateTime::MaxValue().ToRoundTripString(), "9999-12-31T23:59:59.9999999");
    const DateTime leapDay = DateTime::FromDate(2024, 2, 29, 23, 59, 58, 7);
    EXPECT_EQ(leapDay.Year(), 2024);
    EXPECT_EQ(leapDay.Month(), 2);
    EXPECT_EQ(leapDay.Day(), 29);
    EXPECT_EQ(leapDay.Hour(), 23);
    EXPECT_EQ(leapDay.Minute(), 59);
    EXPECT_EQ(leapDay.Second(), 58);
    EXPECT_EQ(leapDay.Millisecond(), 7);
    EXPECT_EQ(leapDay.ToString(), "02/29/2024 23:59:58");
}

TEST_F(DateTimeTest, RefusesDatesThatDoNotExist) {
    struct Case {
        int year, month, day, hour;
    };
    // 2023 is no leap year, years 0 and 10000 lie just outside the range, and hour 24 does not
    // roll over to the next day.
    for (const Case& c : {Case{2023, 2, 29, 0}, Case{2024, 13, 1, 0}, Case{2024, 4, 31, 0}, Case{0, 1, 1, 0},
                          Case{10000, 1, 1, 0}, Case{2024, 1, 1, 24}, Case{2024, 0, 1, 0}}) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        device.Log().Clear();
        // The refusal value is itself a valid date, so it takes the logged error to tell the two
        // apart. The log is cleared for each case so that the count starts from zero.
        EXPECT_EQ(DateTime::FromDate(c.year, c.month, c.day, c.hour), DateTime::MinValue());
        EXPECT_EQ(device.Log().ErrorCount(), 1);
    }
}

TEST_F(DateTimeTest, RoundTripTextKeepsTicksAndKind) {
    const ScopedTimeZone zone("XST-2");
    const DateTime noonUtc =
        DateTime::FromDate(2024, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc).Add(TimeSpan(1234567));
    struct Case {
        DateTime value;
        const char* text;
    };
    // The suffix carries the kind: Z for UTC, an offset for local time, nothing for an unspecified
    // value such as FromTicks makes here.
    for (const Case& c : {Case{noonUtc, "2024-05-01T12:00:00.1234567Z"},
                          Case{noonUtc.ToLocalTime(), "2024-05-01T14:00:00.1234567+02:00"},
                          Case{DateTime::FromTicks(noonUtc.Ticks()), "2024-05-01T12:00:00.1234567"},
                          Case{DateTime::MinValue(), "0001-01-01T00:00:00.0000000"},
                          Case{DateTime::MaxValue(), "9999-12-31T23:59:59.9999999"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.ToRoundTripString(), c.text);
        const std::optional<DateTime> parsed = DateTime::ParseRoundTrip(c.text);
        // Has to be an ASSERT: the lines below dereference the optional, which is undefined when
        // it is empty.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->Ticks(), c.value.Ticks());
        EXPECT_EQ(parsed->Kind(), c.value.Kind());
    }
}

TEST_F(DateTimeTest, ParsesShortFractionsAndForeignOffsetsIntoLocalTime) {
    const ScopedTimeZone zone("XST-2");
    struct Case {
        const char* text;
        DateTime expected;
    };
    // Z keeps the value in UTC, while a numeric offset is converted to the zone set above: 12:00
    // at -05:30 is 17:30 UTC, so 19:30 here. The fraction .5 means 500 ms, not five ticks.
    for (const Case& c :
         {Case{"2024-05-01T12:00:00Z", DateTime::FromDate(2024, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc)},
          Case{"2024-05-01T12:00:00.5Z", DateTime::FromDate(2024, 5, 1, 12, 0, 0, 500, DateTimeKind::Utc)},
          Case{"2024-05-01T12:00:00-05:30",
               DateTime::FromDate(2024, 5, 1, 19, 30, 0, 0, DateTimeKind::Local)},
          Case{"2024-05-01T00:30:00+02:00",
               DateTime::FromDate(2024, 5, 1, 0, 30, 0, 0, DateTimeKind::Local)}}) {
        SCOPED_TRACE(c.text);
        const std::optional<DateTime> parsed = DateTime::ParseRoundTrip(c.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.expected);
        EXPECT_EQ(parsed->Kind(), c.expected.Kind());
    }
}

TEST_F(DateTimeTest, RejectsTextThatIsNotRoundTripText) {
    // The last two have valid fields but name an instant outside the range: 23:00 at -05:00 is
    // 04:00 UTC in the year 10000, and 00:30 at +01:00 is 23:30 UTC on the day before year 1.
    for (const char* text :
         {"", "2024-05-01", "2024-05-01 12:00:00Z", "2024-13-01T00:00:00Z", "2023-02-29T00:00:00Z",
          "2024-05-01T24:00:00Z", "2024-05-01T12:60:00Z", "0000-01-01T00:00:00Z", "2024-05-01T12:00:00.Z",
          "2024-05-01T12:00:00.12345678Z", "2024-05-01T12:00:00Zjunk", "2024-05-01T12:00:00+2:00",
          "2024-05-01T12:00:00+15:00", "+024-05-01T12:00:00Z", "2024-05-01T12:00:-1Z",
          "9999-12-31T23:00:00-05:00", "0001-01-01T00:30:00+01:00"}) {
        SCOPED_TRACE(text);
        device.Log().Clear();
        EXPECT_FALSE(DateTime::ParseRoundTrip(text).has_value());
        EXPECT_TRUE(device.Log().Contains("DateTime: '"));
    }
}

TEST_F(DateTimeTest, ConvertsBetweenUtcAndLocalTimeAcrossDaylightSaving) {
    // One hour east of UTC in winter, two in summer (last Sunday of March to last Sunday of October).
    const ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    struct Case {
        DateTime utc;
        DateTime local;
    };
    // The third case falls half an hour after the spring change: at 01:00 UTC clocks jump from
    // 02:00 to 03:00, so 01:30 UTC reads 03:30. No case lies in the hour October repeats, where
    // the way back would be ambiguous.
    for (const Case& c : {Case{DateTime::FromDate(2024, 1, 15, 12, 0, 0, 0, DateTimeKind::Utc),
                               DateTime::FromDate(2024, 1, 15, 13, 0, 0, 0, DateTimeKind::Local)},
                          Case{DateTime::FromDate(2024, 7, 15, 12, 0, 0, 0, DateTimeKind::Utc),
                               DateTime::FromDate(2024, 7, 15, 14, 0, 0, 0, DateTimeKind::Local)},
                          Case{DateTime::FromDate(2024, 3, 31, 1, 30, 0, 0, DateTimeKind::Utc),
                               DateTime::FromDate(2024, 3, 31, 3, 30, 0, 0, DateTimeKind::Local)}}) {
        SCOPED_TRACE(c.utc.ToRoundTripString());
        const DateTime local = c.utc.ToLocalTime();
        EXPECT_EQ(local, c.local);
        EXPECT_EQ(local.Kind(), DateTimeKind::Local);
        const DateTime back = local.ToUniversalTime();
        EXPECT_EQ(back, c.utc);
        EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
    }
    // An unspecified value counts as UTC on the way to local time, and as local time on the way back.
    const DateTime unspecified = DateTime::FromDate(2024, 1, 15, 12);
    EXPECT_EQ(unspecified.ToLocalTime(), DateTime::FromDate(2024, 1, 15, 13));
    EXPECT_EQ(unspecified.ToUniversalTime(), DateTime::FromDate(2024, 1, 15, 11));
}

TEST_F(DateTimeTest, LocalTimeOfTheMinimumStaysInRange) {
    const ScopedTimeZone zone("YST+5");
    // Five hours west of UTC the result would fall before year 1, so it stops at the minimum,
    // without a log line. Equality leaves the kind out: a Local value equals the unspecified
    // minimum.
    EXPECT_EQ(DateTime::MinValue().ToLocalTime(), DateTime::MinValue());
    EXPECT_EQ(DateTime::MinValue().ToLocalTime().Kind(), DateTimeKind::Local);
    EXPECT_EQ(device.Log().Count("DateTime"), 0);
}

TEST_F(DateTimeTest, ArithmeticSaturatesAtTheEndsOfTheRange) {
    EXPECT_EQ(DateTime::MinValue() - TimeSpan(1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    // 1e300 days is far more than a 64-bit tick count can hold, so this covers a span that
    // overflows by itself, not just the sum.
    EXPECT_EQ(DateTime::MaxValue().Add(TimeSpan::FromDays(1e300)), DateTime::MaxValue());
    EXPECT_EQ(device.Log().Count("clamped"), 3);
}

TEST_F(DateTimeTest, DifferencesCountWholeHoursAndWhatIsLeftOfADay) {
    const DateTime claim = DateTime::FromDate(2024, 5, 1, 20, 15, 0, 0, DateTimeKind::Local);
    const DateTime now = claim.AddHours(23).AddSeconds(0.25);
    EXPECT_EQ(static_cast<int>((now - claim).TotalHours()), 23);
    // 24 h less 23:00:00.25 leaves 00:59:59.75, and the parts are cut, not rounded. Had AddSeconds
    // lost the quarter second, a full hour would be left and Hours would be 1.
    const TimeSpan left = TimeSpan::FromHours(24) - (now - claim);
    EXPECT_EQ(left.Hours(), 0);
    EXPECT_EQ(left.Minutes(), 59);
    EXPECT_EQ(left.Seconds(), 59);
    EXPECT_EQ((claim - now).Duration(), now - claim);
    EXPECT_EQ(now.Kind(), DateTimeKind::Local);
}
