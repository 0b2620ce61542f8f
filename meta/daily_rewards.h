#pragma once
// The daily reward, one per device, kept across scene changes (a second copy destroys itself). Its clock
// is the network time the game measured at start-up, run on from there by the engine's unscaled clock, so
// neither the device's clock nor a pause winds it back; until a network time is known nothing can be
// claimed. Its state lives in the encrypted store ("LastRewardTime" as round-trip text in UTC,
// "LastReward", "DebugTime"), and a claim adds the day's coins to "CoinsScore", all saved together.

#include <optional>
#include <string>
#include <vector>

#include "meta/daily_reward_rule.h"
#include "platform/core/device_context.h"
#include "platform/core/event.h"
#include "platform/core/subscription.h"
#include "platform/engine/behaviour.h"
#include "platform/net/date_time.h"

struct DailyReward {
    int reward = 0;      // the amount
    std::string unit;    // what is given ("Coins")
    std::string sprite;  // its picture
};

class DailyRewards : public Behaviour {
public:
    static constexpr const char* TAG = "DailyRewardSingletone";
    static constexpr const char* LAST_REWARD_TIME = "LastRewardTime";
    static constexpr const char* LAST_REWARD = "LastReward";
    static constexpr const char* DEBUG_TIME = "DebugTime";
    static DeviceInstance<DailyRewards> instance;

    std::vector<DailyReward> rewards;  // day d uses entry d - 1
    bool isSingleton = true;
    bool keepOpen = true;  // the window opens by itself and stays open after a claim

    Event<> onInitialize;     // the component has taken its time
    Event<int> onClaimPrize;  // a claim of that day was stored

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    bool IsInitialized() const { return initialized; }
    // Whether a network time was measured; without one nothing can be claimed.
    bool TimeKnown() const { return timeKnown; }
    // The running network time plus the debug offset, in UTC.
    DateTime EffectiveTime() const;
    int AvailableReward() const { return availableReward; }
    int LastReward() const { return lastReward; }
    const std::optional<DailyRewardClaim>& LastClaim() const { return lastClaim; }
    int DebugHours() const { return debugHours; }
    // How long until the next claim; nothing while the time is unknown or no claim was made.
    std::optional<TimeSpan> TimeUntilNext() const;

    void CheckRewards();
    void ClaimPrize();
    // Debug aids: move the clock on (and store nothing until a claim), or forget every claim.
    void AddDebugHours(int hours);
    void Reset();

private:
    void TakeNetworkTime();
    void OnApplicationPause(bool paused);
    void LoadClaim();
    double Clock() const;

    bool initialized = false;
    bool timeKnown = false;
    DateTime measured;         // the network time as the game handed it out, to tell a new measurement
    DateTime syncedUtc;        // that time in UTC
    double syncedAtClock = 0;  // the unscaled clock when it was taken
    std::optional<DailyRewardClaim> lastClaim;
    std::string refusedText;  // the last unreadable "LastRewardTime", logged once
    int lastReward = 0;
    int availableReward = 0;
    int debugHours = 0;
};
