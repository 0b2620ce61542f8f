/*
 * Works out the claimable day, the time left and its text from the arguments alone.
 */
#include "meta/daily_reward_rule.h"

#include <cstdio>
#include <cstdlib>

DailyRewardAvailability DailyRewardRule::Check(const std::optional<DailyRewardClaim>& last, DateTime now,
                                               int dayCount) {
    if (!last) return {.availableReward = 1, .lastReward = 0};
    // The distance counts in either direction and is cut to whole days: 23:59 gives 0, 47:59 gives
    // 1 and 48:00 gives 2.
    const int64_t apart = std::llabs((now - last->time).Ticks());
    const int64_t days = apart / TimeSpan::TICKS_PER_DAY;
    if (days == 0) return {.availableReward = 0, .lastReward = last->day};
    if (days == 1) {
        // With 7 days, day 7 is followed by 8, which wraps to 1.
        const int next = last->day + 1;
        return {.availableReward = next > dayCount ? 1 : next, .lastReward = last->day};
    }
    return {.availableReward = 1, .lastReward = 0};
}

TimeSpan DailyRewardRule::TimeLeft(DateTime lastClaim, DateTime now) {
    // Negative once 24 hours have passed: 26 hours give minus 2.
    return TimeSpan::FromHours(HOURS_BETWEEN_CLAIMS) - (now - lastClaim);
}

std::string DailyRewardRule::Clock(TimeSpan span) {
    char text[32];
    // Whole hours, not the hours of the day, so a full day left reads 24:00:00 rather than 00:00:00.
    const long long hours = span.Days() * 24 + span.Hours();
    std::snprintf(text, sizeof text, "%02lld:%02d:%02d", hours, span.Minutes(), span.Seconds());
    return text;
}
