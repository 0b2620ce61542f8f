/*
 * Converts tick counts to and from calendar fields, time zones and text. Calendar work goes
 * through std::chrono as a day number counted from 0001-01-01, and the rest of the tick count is
 * the time of day. The private constructor takes ticks unchecked, so the code here validates or
 * clamps them first. Zone changes rest on LocalOffsetSeconds, which needs a UTC instant; text with
 * an offset is therefore turned into UTC before it becomes local time.
 */
#include "platform/net/date_time.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/core/log.h"

namespace {
// Day zero of the tick count. sys_days counts from 1970-01-01, so this is a negative count:
// subtract it to get a day number, add it to get a date.
constexpr std::chrono::sys_days YEAR_ONE =
    std::chrono::sys_days{std::chrono::year{1} / std::chrono::January / 1};
// One tick is 100 ns, so seven decimals of a second express it exactly.
constexpr int FRACTION_DIGITS = 7;

// Saturates silently; a caller that owes a warning logs it itself.
int64_t ClampTicks(int64_t ticks) {
    return ticks < 0 ? 0 : ticks > DateTime::MAX_TICKS ? DateTime::MAX_TICKS : ticks;
}

// Rounds toward minus infinity, where C++ division rounds toward zero. Half a second before the
// Unix epoch is -5,000,000 ticks: plain division by 10,000,000 gives second 0, this gives -1, the
// second that holds the instant. The divisor must be positive.
int64_t FloorDiv(int64_t value, int64_t divisor) {
    const int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// Ticks must not be negative, or the division would round to the wrong day. Day number 719162, for
// example, gives 1970-01-01.
std::chrono::year_month_day CalendarDate(int64_t ticks) {
    return std::chrono::year_month_day{YEAR_ONE + std::chrono::days{ticks / TimeSpan::TICKS_PER_DAY}};
}

// Seconds east of UTC that the process's time zone applies at the UTC instant `utcTicks`.
int64_t LocalOffsetSeconds(int64_t utcTicks) {
    const time_t unixSeconds =
        static_cast<time_t>(FloorDiv(utcTicks - DateTime::UNIX_EPOCH_TICKS, TimeSpan::TICKS_PER_SECOND));
    std::tm local{};
    // A failed conversion counts as offset 0, so the time is then treated as UTC.
    if (localtime_r(&unixSeconds, &local) == nullptr) return 0;
    return local.tm_gmtoff;
}

// Exactly `count` decimal digits at `pos`.
bool ReadDigits(std::string_view text, size_t& pos, size_t count, int& out) {
    // pos and out change only on success, so the fraction loop can probe for one more digit and
    // stop with pos still on the suffix.
    if (pos + count > text.size()) return false;
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    out = value;
    return true;
}

// Leaves pos in place on a mismatch, so it can also test for optional characters such as the dot
// and the Z.
bool ReadChar(std::string_view text, size_t& pos, char expected) {
    if (pos >= text.size() || text[pos] != expected) return false;
    ++pos;
    return true;
}

// The reading as written: the offset is kept beside the ticks and not yet applied to them.
struct ParsedText {
    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
    int64_t offsetMinutes = 0;  // east of UTC, for text with an offset
};

std::optional<ParsedText> ParseRoundTripText(std::string_view text) {
    size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    const bool fieldsRead =
        ReadDigits(text, pos, 4, year) && ReadChar(text, pos, '-') && ReadDigits(text, pos, 2, month) &&
        ReadChar(text, pos, '-') && ReadDigits(text, pos, 2, day) && ReadChar(text, pos, 'T') &&
        ReadDigits(text, pos, 2, hour) && ReadChar(text, pos, ':') && ReadDigits(text, pos, 2, minute) &&
        ReadChar(text, pos, ':') && ReadDigits(text, pos, 2, second);
    if (!fieldsRead) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // Digits cannot be negative and four of them cannot exceed 9999, so only year 0 needs its own
    // test. Month 0, day 0 and dates such as February 30 fail date.ok().
    if (year < 1 || !date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;

    int64_t fraction = 0;
    if (ReadChar(text, pos, '.')) {
        int digits = 0;
        int digit = 0;
        while (digits < FRACTION_DIGITS && ReadDigits(text, pos, 1, digit)) {
            fraction = fraction * 10 + digit;
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        // Scales a short fraction to ticks: ".5" reads as 5 and six more factors of ten make
        // 5,000,000 ticks, half a second.
        for (int i = digits; i < FRACTION_DIGITS; ++i) fraction *= 10;
    }

    ParsedText parsed;
    const int64_t dayNumber = (std::chrono::sys_days{date} - YEAR_ONE).count();
    parsed.ticks =
        dayNumber * TimeSpan::TICKS_PER_DAY + TimeSpan::FromHms(hour, minute, second).Ticks() + fraction;
    if (ReadChar(text, pos, 'Z')) {
        parsed.kind = DateTimeKind::Utc;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        const int sign = text[pos] == '-' ? -1 : 1;
        ++pos;
        int offsetHours = 0, offsetMinutes = 0;
        if (!ReadDigits(text, pos, 2, offsetHours) || !ReadChar(text, pos, ':') ||
            !ReadDigits(text, pos, 2, offsetMinutes) || offsetHours > 14 || offsetMinutes > 59) {
            return std::nullopt;
        }
        parsed.kind = DateTimeKind::Local;
        // The sign covers hours and minutes together: "-05:30" gives -330, not -270.
        parsed.offsetMinutes = sign * (offsetHours * 60 + offsetMinutes);
    }
    // Trailing text fails the whole parse, including an eighth fraction digit, which the loop
    // above leaves unread.
    if (pos != text.size()) return std::nullopt;
    return parsed;
}
}  // namespace

DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind) {
    if (ticks < 0 || ticks > MAX_TICKS) {
        Debug::LogWarning("DateTime: " + std::to_string(ticks) +
                          " ticks is outside 0001-01-01 to 9999-12-31, clamped");
    }
    return DateTime(ClampTicks(ticks), kind);
}

DateTime DateTime::FromDate(int year, int month, int day, int hour, int minute, int second, int millisecond,
                            DateTimeKind kind) {
    const std::chrono::year_month_day date{std::chrono::year{year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    const bool timeValid = hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 &&
                           second < 60 && millisecond >= 0 && millisecond < 1000;
    // The lower bounds on month and day are tested apart from date.ok(), because a negative number
    // cast to unsigned is not reliably seen as invalid there.
    if (year < 1 || year > 9999 || month < 1 || day < 1 || !date.ok() || !timeValid) {
        char text[96];
        std::snprintf(text, sizeof text, "DateTime: %d-%d-%d %d:%d:%d.%d is not a valid date and time", year,
                      month, day, hour, minute, second, millisecond);
        Debug::LogError(text);
        return MinValue();
    }
    // Each field is in range by now, so the sum needs no clamp.
    const int64_t dayNumber = (std::chrono::sys_days{date} - YEAR_ONE).count();
    return DateTime(dayNumber * TimeSpan::TICKS_PER_DAY + TimeSpan::FromHms(hour, minute, second).Ticks() +
                        millisecond * TimeSpan::TICKS_PER_MILLISECOND,
                    kind);
}

int DateTime::Year() const {
    return static_cast<int>(CalendarDate(ticks).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDate(ticks).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDate(ticks).day()));
}
int DateTime::Hour() const {
    return static_cast<int>(TimeOfDayTicks() / TimeSpan::TICKS_PER_HOUR);
}
int DateTime::Minute() const {
    return TimeSpan(TimeOfDayTicks()).Minutes();
}
int DateTime::Second() const {
    return TimeSpan(TimeOfDayTicks()).Seconds();
}
int DateTime::Millisecond() const {
    return TimeSpan(TimeOfDayTicks()).Milliseconds();
}

// Suppose a zone moves from +1 to +2 hours at 01:00 UTC. A local 01:30 is first looked up as if it
// were UTC and gets +2, so the guess is 23:30 the day before; the offset there is +1, and the
// result is the correct 00:30.
DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) return *this;
    // The offset belongs to the UTC instant; guess it from the local reading, then correct the guess once
    // (which settles every zone whose offset does not change twice within a few hours).
    const int64_t guess = ticks - LocalOffsetSeconds(ticks) * TimeSpan::TICKS_PER_SECOND;
    // Clamped because an offset can push a time near either end of the range past it.
    return DateTime(ClampTicks(ticks - LocalOffsetSeconds(guess) * TimeSpan::TICKS_PER_SECOND),
                    DateTimeKind::Utc);
}

// The ticks already stand for a UTC instant here, so one offset lookup is enough and no guess is
// needed.
DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) return *this;
    return DateTime(ClampTicks(ticks + LocalOffsetSeconds(ticks) * TimeSpan::TICKS_PER_SECOND),
                    DateTimeKind::Local);
}

DateTime DateTime::Add(TimeSpan span) const {
    int64_t sum = 0;
    // The overflow test must come first, since a huge span could wrap the sum back into the valid
    // range.
    if (__builtin_add_overflow(ticks, span.Ticks(), &sum) || sum < 0 || sum > MAX_TICKS) {
        Debug::LogWarning("DateTime: " + ToRoundTripString() + " plus " + std::to_string(span.Ticks()) +
                          " ticks leaves 0001-01-01 to 9999-12-31, clamped");
        // Ticks are never negative, so the sign of the span alone tells which end was passed.
        return DateTime(span.Ticks() < 0 ? 0 : MAX_TICKS, kind);
    }
    return DateTime(sum, kind);
}

std::string DateTime::ToRoundTripString() const {
    char text[48];
    const long long fraction = TimeOfDayTicks() % TimeSpan::TICKS_PER_SECOND;
    int length = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", Year(), Month(),
                               Day(), Hour(), Minute(), Second(), fraction);
    if (kind == DateTimeKind::Utc) {
        std::snprintf(text + length, sizeof text - static_cast<size_t>(length), "Z");
    } else if (kind == DateTimeKind::Local) {
        // The offset is found by converting to UTC and taking the difference, so it is the one in
        // force at this time, not today's. The sign is split off because / and % on a negative
        // count would print a minus in both parts: -330 minutes becomes '-', 05 and 30.
        const int64_t offsetMinutes = (ticks - ToUniversalTime().ticks) / TimeSpan::TICKS_PER_MINUTE;
        const long long magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        std::snprintf(text + length, sizeof text - static_cast<size_t>(length), "%c%02lld:%02lld",
                      offsetMinutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
    }
    return text;
}

std::optional<DateTime> DateTime::ParseRoundTrip(std::string_view text) {
    const std::optional<ParsedText> parsed = ParseRoundTripText(text);
    if (!parsed) {
        Debug::LogWarning("DateTime: '" + std::string(text) + "' is not a round-trip date and time");
        return std::nullopt;
    }
    // The field checks already keep these ticks in range, so no clamp is needed.
    if (parsed->kind != DateTimeKind::Local) return DateTime(parsed->ticks, parsed->kind);
    // The offset is east of UTC, so it is subtracted: 14:00+02:00 is 12:00 UTC.
    const int64_t utcTicks = parsed->ticks - parsed->offsetMinutes * TimeSpan::TICKS_PER_MINUTE;
    if (utcTicks < 0 || utcTicks > MAX_TICKS) {
        Debug::LogWarning("DateTime: '" + std::string(text) + "' lies outside 0001-01-01 to 9999-12-31 UTC");
        return std::nullopt;
    }
    // The instant is kept, not the written reading: in a process zone of +01:00, 14:00+02:00 comes
    // back as 13:00.
    return DateTime(utcTicks, DateTimeKind::Utc).ToLocalTime();
}

// Drops the fraction and the kind, so ParseRoundTrip cannot read this text back.
std::string DateTime::ToString() const {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", Month(), Day(), Year(), Hour(),
                  Minute(), Second());
    return text;
}
