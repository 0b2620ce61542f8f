#pragma once
// The game's date-time: ticks of 100 ns since 0001-01-01 00:00:00 and a kind that says whether the value is
// UTC, the device's local time or unspecified. The range is 0001-01-01 to 9999-12-31; arithmetic that would
// leave it saturates at the ends with a warning. Equality and order compare the ticks only, not the kind.
// Local time uses the process's time zone (TZ). The round-trip text is ISO 8601 with seven fraction digits
// and the kind as suffix: "Z" for UTC, the offset ("+02:00") for local time, none when unspecified.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/time_span.h"

enum class DateTimeKind { Unspecified, Utc, Local, Count };

constexpr const char* DATE_TIME_KIND_NAMES[] = {"Unspecified", "Utc", "Local"};
static_assert(std::size(DATE_TIME_KIND_NAMES) == static_cast<size_t>(DateTimeKind::Count));

class DateTime {
public:
    static constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999;       // 9999-12-31T23:59:59.9999999
    static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;  // 1970-01-01T00:00:00
    static constexpr int64_t NTP_EPOCH_TICKS = 599'266'080'000'000'000;   // 1900-01-01T00:00:00

    constexpr DateTime() = default;  // the minimum value
    static constexpr DateTime MinValue() { return DateTime(); }
    static constexpr DateTime MaxValue() { return DateTime(MAX_TICKS, DateTimeKind::Unspecified); }

    // Ticks outside the range are clamped to it, with a warning.
    static DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // A calendar date and time of day; a date that does not exist logs an error and gives the minimum value.
    static DateTime FromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                             int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);

    constexpr int64_t Ticks() const { return ticks; }
    constexpr DateTimeKind Kind() const { return kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;

    // An unspecified value counts as local time for ToUniversalTime and as UTC for ToLocalTime.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    DateTime Add(TimeSpan span) const;
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    DateTime AddMilliseconds(double milliseconds) const {
        return Add(TimeSpan::FromMilliseconds(milliseconds));
    }
    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks - other.ticks); }

    constexpr bool operator==(const DateTime& other) const { return ticks == other.ticks; }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const { return ticks <=> other.ticks; }

    // "2024-05-01T12:00:00.5000000Z", "2024-05-01T14:00:00.5000000+02:00" or "0001-01-01T00:00:00.0000000".
    std::string ToRoundTripString() const;
    // Reads the round-trip text (1 to 7 fraction digits, or none). A text with an offset gives local time.
    // Anything else logs a warning and gives nothing.
    [[nodiscard]] static std::optional<DateTime> ParseRoundTrip(std::string_view text);

    // The invariant general form for log lines: "05/01/2024 12:00:00".
    std::string ToString() const;

private:
    constexpr DateTime(int64_t valueTicks, DateTimeKind valueKind) : ticks(valueTicks), kind(valueKind) {}
    int64_t TimeOfDayTicks() const { return ticks % TimeSpan::TICKS_PER_DAY; }

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};
