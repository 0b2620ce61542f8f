/*
 * Decides which day's reward can be claimed and pays it out. Start and, later, a return from a
 * pause take the game manager's network time, then CheckRewards reloads the stored claim and
 * applies DailyRewardRule to it. ClaimPrize pays the day the last CheckRewards found, saves,
 * checks again and raises onClaimPrize. The stored claim is the source of truth: lastClaim,
 * lastReward and availableReward are rebuilt from it at every check.
 */
#include "meta/daily_rewards.h"

#include "platform/core/log.h"
#include "platform/engine/application_pause.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/store/secure_prefs.h"
#include "shell/constante_moje.h"
#include "shell/game_manager.h"
#include "shell/game_store.h"
#include "shell/single_instance.h"

DeviceInstance<DailyRewards> DailyRewards::instance;

void DailyRewards::Awake() {
    if (!isSingleton) return;
    if (!ClaimSingleInstance(instance, this)) return;
    GetGameObject().OwnerWorld().DontDestroyOnLoad(&GetGameObject());
}

void DailyRewards::OnEnable() {
    WhileEnabled(ApplicationPause::OnApplicationPause.Register(this, &DailyRewards::OnApplicationPause));
}

void DailyRewards::OnDestroy() {
    instance.Release(this);
}

void DailyRewards::Start() {
    // A surplus copy stays uninitialised, so OnApplicationPause does nothing on it either.
    if (isSingleton && instance != this) return;
    GameStore::Init();
    debugHours = SecurePrefs::GetInt(DEBUG_TIME, 0);
    TakeNetworkTime();
    CheckRewards();
    // Set after the first check and before the event, so that listeners find IsInitialized true
    // and the reward already worked out.
    initialized = true;
    onInitialize.Invoke();
}

double DailyRewards::Clock() const {
    return GetGameObject().OwnerWorld().Clock().unscaledTime;
}

void DailyRewards::TakeNetworkTime() {
    GameManager* manager = GameManager::Instance.Get();
    const DateTime given = manager != nullptr ? manager->GetInternetDateTime() : DateTime::MinValue();
    if (given == DateTime::MinValue()) {
        if (!timeKnown)
            Debug::LogWarning(
                "DailyRewards: no network time is known yet; no reward can be claimed until one is.");
        return;  // a clock that runs on from an earlier measurement keeps running
    }
    // Syncing twice to one measurement would turn the clock back: taken at 10:00 and run on to
    // 10:05, it would read 10:00 again.
    if (timeKnown && given == measured) return;  // the same measurement: the running clock is ahead of it
    measured = given;
    syncedUtc = given.ToUniversalTime();
    syncedAtClock = Clock();
    timeKnown = true;
}

void DailyRewards::OnApplicationPause(bool paused) {
    if (paused || !initialized) return;
    TakeNetworkTime();
    CheckRewards();
}

DateTime DailyRewards::EffectiveTime() const {
    if (!timeKnown) return DateTime::MinValue();
    // A sync at 10:00 with the engine clock at 50 s reads 10:01 at 110 s, before the debug hours
    // are added.
    return syncedUtc.AddSeconds(Clock() - syncedAtClock).AddHours(debugHours);
}

void DailyRewards::LoadClaim() {
    // Cleared first, so that each early return below means no claim.
    lastClaim.reset();
    if (!SecurePrefs::HasKey(LAST_REWARD_TIME)) return;
    const std::string text = SecurePrefs::GetString(LAST_REWARD_TIME);
    const std::optional<DateTime> time = DateTime::ParseRoundTrip(text);
    if (!time) {
        if (text != refusedText) {
            refusedText = text;
            Debug::LogWarning("DailyRewards: the stored \"" + std::string(LAST_REWARD_TIME) +
                              "\" is not a date and time; it counts as no claim.");
        }
        return;
    }
    int day = SecurePrefs::GetInt(LAST_REWARD, 0);
    if (day < 0 || day > static_cast<int>(rewards.size())) {
        Debug::LogWarning("DailyRewards: the stored \"" + std::string(LAST_REWARD) + "\" " +
                          std::to_string(day) + " is not one of the " + std::to_string(rewards.size()) +
                          " days; it counts as 0.");
        // The claim time still counts with day 0: nothing for the first 24 hours, then day 1.
        day = 0;
    }
    // Our own text is UTC ("Z"); a text with an offset is converted, one without counts as UTC.
    const DateTime utc = time->Kind() == DateTimeKind::Local
                             ? time->ToUniversalTime()
                             : DateTime::FromTicks(time->Ticks(), DateTimeKind::Utc);
    lastClaim = DailyRewardClaim{.time = utc, .day = day};
}

void DailyRewards::CheckRewards() {
    LoadClaim();
    // Set ahead of the early return, so that the claimed days are still known while the time is
    // not.
    lastReward = lastClaim ? lastClaim->day : 0;
    if (!timeKnown || rewards.empty()) {
        availableReward = 0;
        return;
    }
    const DailyRewardAvailability found =
        DailyRewardRule::Check(lastClaim, EffectiveTime(), static_cast<int>(rewards.size()));
    availableReward = found.availableReward;
    lastReward = found.lastReward;
}

std::optional<TimeSpan> DailyRewards::TimeUntilNext() const {
    if (!timeKnown || !lastClaim) return std::nullopt;
    return DailyRewardRule::TimeLeft(lastClaim->time, EffectiveTime());
}

void DailyRewards::ClaimPrize() {
    if (availableReward < 1 || availableReward > static_cast<int>(rewards.size())) {
        Debug::Log("DailyRewards: no reward to claim now.");
        return;
    }
    // Copied because CheckRewards below works out availableReward anew, and the listeners need the
    // day just claimed.
    const int day = availableReward;
    const DailyReward& prize = rewards[static_cast<size_t>(day - 1)];
    // The coins and the claim record go to the file in one save, so no moment holds one without the other.
    SecurePrefs::SetInt(ConstanteMoje::COIN_SCORE,
                        SecurePrefs::GetInt(ConstanteMoje::COIN_SCORE, 0) + prize.reward);
    SecurePrefs::SetInt(LAST_REWARD, day);
    SecurePrefs::SetString(LAST_REWARD_TIME, EffectiveTime().ToRoundTripString());
    // The claim time above includes the debug hours, so they are saved with it; otherwise the
    // clock would start behind the claim next time.
    SecurePrefs::SetInt(DEBUG_TIME, debugHours);
    SecurePrefs::Save();
    Debug::Log("DailyRewards: day " + std::to_string(day) + " claimed: " + std::to_string(prize.reward) +
               " " + prize.unit + ".");
    CheckRewards();
    onClaimPrize.Invoke(day);
}

void DailyRewards::AddDebugHours(int hours) {
    debugHours += hours;
    CheckRewards();
}

// Coins already paid stay. With the time known and a list of rewards, day 1 can be claimed again
// at once.
void DailyRewards::Reset() {
    SecurePrefs::DeleteKey(LAST_REWARD_TIME);
    SecurePrefs::DeleteKey(LAST_REWARD);
    SecurePrefs::DeleteKey(DEBUG_TIME);
    debugHours = 0;
    CheckRewards();
}
