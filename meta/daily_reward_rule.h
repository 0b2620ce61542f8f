#pragma once
// The daily reward's rule on plain values: a reward can be claimed once every 24 hours, consecutive claims
// walk through the days, and a gap of two days or more starts the run again at day 1. Times are UTC, so a
// change of the clocks for daylight saving moves nothing.

#include <optional>
#include <string>

#include "platform/net/date_time.h"

struct DailyRewardClaim {
    DateTime time;  // UTC
    int day = 0;    // 1 = the first day
};

struct DailyRewardAvailability {
    int availableReward = 0;  // the day that can be claimed; 0: none
    int lastReward = 0;       // the run's last day, 0 once the run is broken
};

namespace DailyRewardRule {
inline constexpr int HOURS_BETWEEN_CLAIMS = 24;

// What can be claimed at `now` (UTC) after `last`, with `dayCount` days in the list.
DailyRewardAvailability Check(const std::optional<DailyRewardClaim>& last, DateTime now, int dayCount);
// 24 hours less the time since the last claim.
TimeSpan TimeLeft(DateTime lastClaim, DateTime now);
// "HH:MM:SS" of a span: its whole hours, then the minutes and seconds.
std::string Clock(TimeSpan span);
}  // namespace DailyRewardRule
