/*
 * Holds one signed 64-bit tick count and converts it to and from days, hours, minutes, seconds and
 * milliseconds. The fractional factories share FromUnits, which rounds and saturates, while
 * FromHms and the operators are plain integer arithmetic. Readers come in two kinds: the Total
 * functions give the whole span as a fraction of a unit, and the component functions give one
 * field of it. A span of 90 minutes has TotalHours 1.5, Hours 1 and Minutes 30.
 */
#pragma once
// A signed length of time in ticks of 100 ns, the unit of DateTime. Conversions from fractional units round
// to the nearest tick; values beyond the tick range saturate.

#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>

class TimeSpan {
public:
    static constexpr int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr int64_t TICKS_PER_SECOND = 1'000 * TICKS_PER_MILLISECOND;
    static constexpr int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t spanTicks) : ticks(spanTicks) {}
    // The parts are simply summed, so they may be negative or exceed 59: FromHms(0, 90, 0) equals
    // FromHms(1, 30, 0). The total must fit in 64-bit ticks, about 10.6 million days.
    static constexpr TimeSpan FromHms(int64_t hours, int64_t minutes, int64_t seconds) {
        return TimeSpan(hours * TICKS_PER_HOUR + minutes * TICKS_PER_MINUTE + seconds * TICKS_PER_SECOND);
    }
    static TimeSpan FromDays(double days) { return FromUnits(days, TICKS_PER_DAY); }
    static TimeSpan FromHours(double hours) { return FromUnits(hours, TICKS_PER_HOUR); }
    static TimeSpan FromMinutes(double minutes) { return FromUnits(minutes, TICKS_PER_MINUTE); }
    static TimeSpan FromSeconds(double seconds) { return FromUnits(seconds, TICKS_PER_SECOND); }
    static TimeSpan FromMilliseconds(double milliseconds) {
        return FromUnits(milliseconds, TICKS_PER_MILLISECOND);
    }

    constexpr int64_t Ticks() const { return ticks; }
    double TotalDays() const { return static_cast<double>(ticks) / TICKS_PER_DAY; }
    double TotalHours() const { return static_cast<double>(ticks) / TICKS_PER_HOUR; }
    double TotalMinutes() const { return static_cast<double>(ticks) / TICKS_PER_MINUTE; }
    double TotalSeconds() const { return static_cast<double>(ticks) / TICKS_PER_SECOND; }
    double TotalMilliseconds() const { return static_cast<double>(ticks) / TICKS_PER_MILLISECOND; }

    // Components of the span, each truncated toward zero and carrying the span's sign (-1:30 has -1 h, -30
    // min).
    constexpr int64_t Days() const { return ticks / TICKS_PER_DAY; }
    // The division drops the smaller units and the remainder drops whole days: 49.5 hours gives
    // Days 2, Hours 1, Minutes 30.
    constexpr int Hours() const { return static_cast<int>(ticks / TICKS_PER_HOUR % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks / TICKS_PER_MINUTE % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks / TICKS_PER_SECOND % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks / TICKS_PER_MILLISECOND % 1000); }

    // Negation needs a count above the lowest int64_t, which has no positive counterpart.
    constexpr TimeSpan Duration() const { return TimeSpan(ticks < 0 ? -ticks : ticks); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks + other.ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks - other.ticks); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    // Multiplies in double, then rounds, with halves going away from zero: 1.5 seconds becomes
    // 15,000,000 ticks. NaN gives a zero span, since llround has no usable result for it.
    static TimeSpan FromUnits(double value, int64_t ticksPerUnit) {
        const double spanTicks = value * static_cast<double>(ticksPerUnit);
        if (std::isnan(spanTicks)) return TimeSpan();
        // 2^63 is exactly representable; anything at or past it saturates.
        constexpr double LIMIT = 9.2233720368547758e18;
        if (spanTicks >= LIMIT) return TimeSpan(std::numeric_limits<int64_t>::max());
        // Saturates at minus the maximum rather than the lowest int64_t, so the result can still
        // be negated or passed through Duration.
        if (spanTicks <= -LIMIT) return TimeSpan(-std::numeric_limits<int64_t>::max());
        return TimeSpan(std::llround(spanTicks));
    }

    int64_t ticks = 0;
};
