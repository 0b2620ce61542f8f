// The daily reward on the network time: which day can be claimed after which gap, what a claim stores
// and pays, what the window shows, and how it copes with no network time, a pause, a daylight-saving
// change, a debug panel and stored values it cannot use.

#include "meta/daily_rewards.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "meta/daily_rew_button_script.h"
#include "meta/daily_rewards_window.h"
#include "platform/engine/application_pause.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/world.h"
#include "platform/store/secure_prefs.h"
#include "platform/ui/canvas.h"
#include "shell/constante_moje.h"
#include "shell/game_manager.h"
#include "shell/network_time_source.h"
#include "tests/platform/net/scoped_time_zone.h"
#include "tests/shell/current_device.h"

namespace {

// The network time as a start-up measurement left it.
class MeasuredTime : public NetworkTimeSource {
public:
    // Kept as local time, because Start converts the UTC value before storing it.
    // DateTime::MinValue() stands for no measurement at all.
    DateTime measured;
    DateTime LastSyncedServerTime() const override { return measured; }
};

// Both the measured time and the age of a stored claim are counted from this one instant, so a gap
// such as 23 hours is exact and does not depend on the machine's clock.
const DateTime NETWORK_UTC = DateTime::FromDate(2024, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc);
// Index 0 is day 1. Day 4 pays the 1000 that brings up the wheel button, and the length of five is
// what the log texts about "the 5 days" refer to.
const std::vector<int> AMOUNTS = {100, 200, 300, 1000, 500};

// Builds the reward object and its window by hand, wired as the editor would do it. A test that
// needs an earlier claim stores it with Claimed before calling Start, and a test that runs several
// cases resets the device between them.
class DailyRewardsTest : public ::testing::Test {
protected:
    // The game manager with the given network time (none: no measurement), then the daily-reward object,
    // both started.
    void Start(std::optional<DateTime> networkUtc = NETWORK_UTC, bool keepOpen = true, bool debug = false) {
        World& world = World::Current();
        // Between BeginConstruction and EndConstruction the objects are put together without
        // waking, so the components find their fields already set when they start.
        world.BeginConstruction();
        auto gm = GameObject::Create("GameManager");
        gm->AddComponent<AudioSource>();
        // An absent time becomes the minimum date, which is how the source reports that nothing
        // was measured. The object still has a time source in that case.
        gm->AddComponent<MeasuredTime>()->measured =
            networkUtc ? networkUtc->ToLocalTime() : DateTime::MinValue();
        gm->AddComponent<GameManager>();
        world.EndConstruction();
        // One frame runs before the reward object is made, so the game manager has started by the
        // time the rewards look for the network time.
        device->Step();
        MakeRewardObject(keepOpen, debug);
        device->Step();
    }
    // Start calls this once. A second call in the same world makes a competing copy and points
    // `rewards` and `window` at it, so a test that still needs the first object must keep its own
    // pointer.
    void MakeRewardObject(bool keepOpen = true, bool debug = false) {
        World& world = World::Current();
        world.BeginConstruction();
        auto object = GameObject::Create("DailyRewards");
        object->SetTag(DailyRewards::TAG);
        rewards = object->AddComponent<DailyRewards>();
        rewards->keepOpen = keepOpen;
        for (int amount : AMOUNTS) rewards->rewards.push_back({amount, "Coins", "CoinsSprite"});
        window = object->AddComponent<DailyRewardsWindow>();
        window->isDebug = debug;
        auto canvas = GameObject::Create("DailyRewardCanvas");
        canvas->GetTransform().SetParent(&object->GetTransform());
        canvas->AddComponent<Canvas>();
        window->canvas = canvas;
        Transform* t = &canvas->GetTransform();
        window->btnClaim = Child<Button>("Claim", t);
        window->btnClose = Child<Button>("Close", t);
        window->textTimeDue = Child<Text>("TimeDue", t);
        for (size_t i = 0; i < AMOUNTS.size(); ++i) {
            auto* tile = Child<DailyRewardTile>("Day" + std::to_string(i + 1), t);
            tile->textDay = Child<Text>("DayText", &tile->GetTransform());
            tile->textReward = Child<Text>("RewardText", &tile->GetTransform());
            // Tiles are added in day order, and both the window and States() go by that position:
            // tiles[3] is day 4.
            window->tiles.emplace_back(tile);
        }
        auto panel = GameObject::Create("RewardPanel");
        panel->GetTransform().SetParent(t);
        window->panelReward = panel;
        window->textReward = Child<Text>("RewardText", &panel->GetTransform());
        window->btnClosePanel = Child<Button>("ClosePanel", &panel->GetTransform());
        window->btnSpinWheel = Child<Button>("SpinWheel", &panel->GetTransform());
        auto debugPanel = GameObject::Create("Debug");
        debugPanel->GetTransform().SetParent(t);
        window->panelDebug = debugPanel;
        window->btnAdvanceDay = Child<Button>("AdvanceDay", &debugPanel->GetTransform());
        window->btnAdvanceHour = Child<Button>("AdvanceHour", &debugPanel->GetTransform());
        window->btnReset = Child<Button>("Reset", &debugPanel->GetTransform());
        world.EndConstruction();
    }
    // Creates an object of its own for the component, under `parent`. The returned pointer does
    // not own anything; the component belongs to the world and goes with it.
    template <typename T>
    static T* Child(const std::string& name, Transform* parent) {
        auto object = GameObject::Create(name);
        object->GetTransform().SetParent(parent);
        return object->AddComponent<T>();
    }
    // A stored claim of `day`, `hoursAgo` hours before the network time.
    static void Claimed(int day, double hoursAgo) {
        // Writes the time and the day together, since a usable record needs both. Claimed(2, 23)
        // stores 2024-04-30 13:00 UTC with day 2.
        SecurePrefs::SetString(DailyRewards::LAST_REWARD_TIME,
                               NETWORK_UTC.AddHours(-hoursAgo).ToRoundTripString());
        SecurePrefs::SetInt(DailyRewards::LAST_REWARD, day);
    }
    // Reads the button's own flag only. A button inside a hidden panel still counts as shown if it
    // was not switched off itself.
    static bool Shown(const Ref<Button>& button) { return button->GetGameObject().ActiveSelf(); }
    // One letter per tile in day order, so a whole row compares as one string: "DDCUU" means days
    // 1 and 2 claimed, day 3 on offer. A state that is neither Claimable nor Claimed reads as 'U'.
    std::string States() const {
        std::string states;
        for (const Ref<DailyRewardTile>& tile : window->tiles) {
            states += tile->state == DailyRewardTileState::Claimable ? 'C'
                      : tile->state == DailyRewardTileState::Claimed ? 'D'
                                                                     : 'U';
        }
        return states;
    }
    static int Coins() { return SecurePrefs::GetInt(ConstanteMoje::COIN_SCORE); }

    CurrentDevice device{"daily"};
    // These point into the current world. After device.Reset() they are stale until the next Start
    // sets them again.
    DailyRewards* rewards = nullptr;
    DailyRewardsWindow* window = nullptr;
};

}  // namespace

TEST_F(DailyRewardsTest, TheGapSinceTheLastClaimDecidesTheDayOnOffer) {
    struct Case {
        const char* name;
        // Without a value nothing is stored and hoursAgo is not used.
        std::optional<int> lastDay;
        double hoursAgo;
        int available;
        const char* states;  // C claimable, D claimed, U not yet
        const char* timeText;
    };
    // The rows stand on both sides of the limits: at 23 hours nothing is due, at 30 the following
    // day is, at 50 the run starts over and the old claims are shown as not yet made. After day 5
    // the offer goes round to day 1 while the other four tiles stay claimed.
    const Case cases[] = {
        {"no claim yet", std::nullopt, 0, 1, "CUUUU", "Claim your reward!"},
        {"23 hours", 2, 23, 0, "DDUUU", "Come back in 01:00:00 for your next reward"},
        {"30 hours", 2, 30, 3, "DDCUU", "Claim your reward!"},
        {"50 hours: the run is broken", 3, 50, 1, "CUUUU", "Claim your reward!"},
        {"after the last day", 5, 30, 1, "CDDDD", "Claim your reward!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs an empty profile and world. Without the reset, the next Start would add a
        // second reward object beside the old one, and such a copy destroys itself.
        device.Reset();
        if (c.lastDay) Claimed(*c.lastDay, c.hoursAgo);
        Start();
        EXPECT_EQ(rewards->AvailableReward(), c.available);
        EXPECT_TRUE(window->IsShown());
        // Claim and Close exclude each other: a day on offer hides the close button, so the player
        // meets the claim first.
        EXPECT_EQ(Shown(window->btnClaim), c.available > 0);
        EXPECT_EQ(Shown(window->btnClose), c.available == 0);
        EXPECT_EQ(window->textTimeDue->text, c.timeText);
        EXPECT_EQ(States(), c.states);
        EXPECT_EQ(window->tiles[0]->textDay->text, "Day 1");
        EXPECT_EQ(window->tiles[3]->textReward->text, "1000");
    }
}

TEST_F(DailyRewardsTest, TheCountdownRunsOnTheEnginesClockAndOffersTheDayWhenItEnds) {
    // 24 hours less 2/3600 of an hour have passed, which leaves two seconds of the waiting time.
    Claimed(1, 24.0 - 2.0 / 60.0 / 60.0);  // two seconds to go
    Start();
    EXPECT_EQ(window->textTimeDue->text, "Come back in 00:00:02 for your next reward");
    // Sixty frames make one second, so the text has to move by exactly one.
    for (int frame = 0; frame < 60; ++frame) device->Step();
    EXPECT_EQ(window->textTimeDue->text, "Come back in 00:00:01 for your next reward");
    // Together with the first 60 this makes 121 frames, one more than the two seconds need, so the
    // countdown has ended whichever way the last frame rounds.
    for (int frame = 0; frame < 61; ++frame) device->Step();
    EXPECT_EQ(rewards->AvailableReward(), 2);
    EXPECT_TRUE(Shown(window->btnClaim));
    EXPECT_EQ(window->textTimeDue->text, "Claim your reward!");
}

TEST_F(DailyRewardsTest, AClaimAddsToTheCoinsOfThatMomentAndSavesItsRecordWithThem) {
    Start();
    // Set after the window has started, so a balance remembered from the start would show up here:
    // 250 + 100 gives 350, while a stale balance would lose the 250.
    SecurePrefs::SetInt(ConstanteMoje::COIN_SCORE, 250);  // earned since the window opened
    window->btnClaim->Click();
    EXPECT_EQ(Coins(), 350);
    EXPECT_EQ(SecurePrefs::GetInt(DailyRewards::LAST_REWARD), 1);
    // The fallback of -1 tells a stored 0 from a missing key: the claim has to write the debug
    // offset too.
    EXPECT_EQ(SecurePrefs::GetInt(DailyRewards::DEBUG_TIME, -1), 0);
    const std::string stored = SecurePrefs::GetString(DailyRewards::LAST_REWARD_TIME);
    // No frame runs between the click and these checks, so the clock stands still and the stored
    // text can be compared to the last digit. It is in UTC, marked by the Z.
    EXPECT_EQ(stored, "2024-05-01T12:00:00.0000000Z");
    const std::optional<DateTime> readBack = DateTime::ParseRoundTrip(stored);
    ASSERT_TRUE(readBack);
    EXPECT_EQ(*readBack, rewards->EffectiveTime()) << "the round-trip text gives the time back";
    EXPECT_FALSE(DevicePiece<PreferenceStore>()->HasPendingChanges()) << "coins and record in one save";
    EXPECT_EQ(rewards->AvailableReward(), 0);
    EXPECT_TRUE(window->panelReward->ActiveSelf());
    EXPECT_EQ(window->textReward->text, "Recieved 100 Coins!");
    EXPECT_TRUE(Shown(window->btnClosePanel));
    EXPECT_FALSE(Shown(window->btnSpinWheel));
    EXPECT_TRUE(Shown(window->btnClose));
    // The full wait is written as 24 hours; it does not turn over to a day and 00:00:00.
    EXPECT_EQ(window->textTimeDue->text, "Come back in 24:00:00 for your next reward");

    window->btnClaim->Click();  // hidden, but a second press pays nothing
    // This call goes past the window, so the refusal has to come from the reward object itself and
    // not from the hidden button.
    rewards->ClaimPrize();
    EXPECT_EQ(Coins(), 350);
}

TEST_F(DailyRewardsTest, ADayWorthAThousandOffersTheWheelInsteadOfTheClose) {
    for (bool keepOpen : {true, false}) {
        SCOPED_TRACE(keepOpen);
        device.Reset();
        // Day 3 claimed 30 hours ago puts day 4 on offer, the one worth 1000.
        Claimed(3, 30);
        Start(NETWORK_UTC, keepOpen);
        ASSERT_EQ(rewards->AvailableReward(), 4);
        window->btnClaim->Click();
        EXPECT_EQ(window->textReward->text, "Recieved 1000 Coins!");
        EXPECT_TRUE(Shown(window->btnSpinWheel));
        EXPECT_FALSE(Shown(window->btnClosePanel));
        window->btnSpinWheel->Click();
        EXPECT_FALSE(window->panelReward->ActiveSelf());
        // After the claim nothing is left to collect, so keepOpen alone decides whether the window
        // outlives its reward panel.
        EXPECT_EQ(window->IsShown(), keepOpen);
    }
}

TEST_F(DailyRewardsTest, WithoutANetworkTimeNothingCanBeClaimedAndTheWindowSaysSo) {
    Start(std::nullopt);
    EXPECT_FALSE(rewards->TimeKnown());
    EXPECT_EQ(rewards->AvailableReward(), 0) << "the minimum date must not offer day 1";
    EXPECT_FALSE(Shown(window->btnClaim));
    EXPECT_EQ(window->textTimeDue->text, "Come back in --:--:-- for your next reward");
    // Claims are tried both before and after the pause, because a resume is a moment at which the
    // time could be taken anew.
    rewards->ClaimPrize();
    ApplicationPause::Set(true);
    ApplicationPause::Set(false);  // offline and back: still no measurement
    rewards->ClaimPrize();
    device->Step();
    EXPECT_EQ(rewards->AvailableReward(), 0);
    // The keys themselves are checked, since a stored zero would also be a write that must not
    // happen.
    EXPECT_FALSE(SecurePrefs::HasKey(DailyRewards::LAST_REWARD_TIME));
    EXPECT_FALSE(SecurePrefs::HasKey(ConstanteMoje::COIN_SCORE));
    EXPECT_TRUE(device->Log().Contains("no network time is known yet"));
}

TEST_F(DailyRewardsTest, AResumeDoesNotWindTheClockBackToTheStartUpTime) {
    Start();
    const DateTime started = rewards->EffectiveTime();
    // 600 frames are ten seconds of play. The time source still reports the start-up value, so a
    // resume that simply took it again would lose these ten seconds.
    for (int frame = 0; frame < 600; ++frame) device->Step();
    ApplicationPause::Set(true);
    device->Step();
    ApplicationPause::Set(false);
    // At least ten seconds, not exactly ten: the frame stepped during the pause may count as well.
    EXPECT_GE(rewards->EffectiveTime(), started.AddSeconds(10.0));
}

TEST_F(DailyRewardsTest, TheDayIsTwentyFourHoursOfUtcAcrossADaylightSavingChange) {
    // Set before Start, which converts the network time to local time and must do so under these
    // rules.
    ScopedTimeZone zone{"CET-1CEST,M3.5.0,M10.5.0/3"};  // clocks go forward on 2024-03-31 at 02:00
    // Claimed at noon local time on the Saturday, as an older build wrote it (with its offset).
    SecurePrefs::SetString(DailyRewards::LAST_REWARD_TIME, "2024-03-30T12:00:00.0000000+01:00");
    SecurePrefs::SetInt(DailyRewards::LAST_REWARD, 1);
    // 12:30 local on the Sunday: 24.5 hours on the wall clock, 23.5 hours of real time.
    Start(DateTime::FromDate(2024, 3, 31, 10, 30, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(rewards->AvailableReward(), 0);
    // Noon at +01:00 is 11:00 UTC, so the next day opens at 11:00 UTC on the Sunday, 30 minutes
    // after the network time of 10:30. Counting local hours would give 24.5 and offer day 2 too
    // early.
    EXPECT_EQ(window->textTimeDue->text, "Come back in 00:30:00 for your next reward");
}

TEST_F(DailyRewardsTest, StoredValuesItCannotUseCountAsNoClaimWithALogLineAndNothingElseIsLost) {
    struct Case {
        const char* name;
        // A null time keeps the valid one written by Claimed, so only the day is wrong in that
        // row.
        const char* time;
        int day;
        const char* logged;
    };
    const Case cases[] = {
        {"unreadable time", "yesterday", 3, "is not a date and time"},
        {"day beyond the list", nullptr, 42, "\"LastReward\" 42 is not one of the 5 days"},
        {"negative day", nullptr, -2, "\"LastReward\" -2 is not one of the 5 days"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device.Reset();
        Claimed(c.day, 30);
        if (c.time != nullptr) SecurePrefs::SetString(DailyRewards::LAST_REWARD_TIME, c.time);
        SecurePrefs::SetInt(ConstanteMoje::COIN_SCORE, 70);
        Start();
        // The claim is 30 hours old, so a record taken as valid with day 3 would offer day 4. Day
        // 1 shows that the whole record was set aside.
        EXPECT_EQ(rewards->AvailableReward(), 1);
        EXPECT_TRUE(device->Log().Contains(c.logged));
        EXPECT_EQ(Coins(), 70);
        EXPECT_EQ(SecurePrefs::GetInt(DailyRewards::LAST_REWARD), c.day) << "kept until a claim replaces it";
        EXPECT_TRUE(SecurePrefs::HasKey(DailyRewards::LAST_REWARD_TIME));
    }
}

TEST_F(DailyRewardsTest, TheDebugPanelExistsOnlyBehindTheDebugSetting) {
    // One hour short of the next day, so a single press that took effect would already change the
    // offer.
    Claimed(1, 23);
    Start();
    EXPECT_FALSE(window->panelDebug->ActiveSelf());
    window->panelDebug->SetActive(true);  // shown by other means, its buttons still give nothing
    window->btnAdvanceDay->Click();
    window->btnAdvanceHour->Click();
    device->Step();
    EXPECT_EQ(rewards->DebugHours(), 0);
    EXPECT_EQ(rewards->AvailableReward(), 0);

    device.Reset();
    Claimed(1, 23);
    Start(NETWORK_UTC, true, true);
    EXPECT_TRUE(window->panelDebug->ActiveSelf());
    window->btnAdvanceHour->Click();
    // 23 hours and the added one make 24, which is already enough for day 2. The offer changes
    // within the click, without a frame in between.
    EXPECT_EQ(rewards->AvailableReward(), 2);
    window->btnReset->Click();
    EXPECT_FALSE(SecurePrefs::HasKey(DailyRewards::LAST_REWARD));
    // With the record deleted the window is back to a player who has not claimed yet, so day 1 is
    // on offer and not day 2.
    EXPECT_EQ(rewards->AvailableReward(), 1);
}

TEST_F(DailyRewardsTest, TheMenuButtonOpensTheClosedWindowAndASecondObjectGoesAway) {
    Claimed(1, 2);
    Start(NETWORK_UTC, false);
    EXPECT_FALSE(window->IsShown()) << "nothing to claim and not kept open";
    World::Current().BeginConstruction();
    auto* button = GameObject::Create("DailyRewardButton")->AddComponent<DailyRewButtonScript>();
    World::Current().EndConstruction();
    device->Step();
    button->EnableCanvas();
    device->Step();
    EXPECT_TRUE(window->IsShown());
    // Only the fixed 13 characters are compared, because the frames stepped so far have moved the
    // countdown behind them.
    EXPECT_EQ(window->textTimeDue->text.substr(0, 13), "Come back in ");

    // Kept here because MakeRewardObject overwrites `rewards` with the second copy.
    DailyRewards* first = rewards;
    MakeRewardObject();
    // A Ref turns empty when its object is destroyed, which a plain pointer could not show.
    const Ref<DailyRewards> second(rewards);
    device->Step();
    device->Step();
    EXPECT_FALSE(second) << "the second copy destroyed itself";
    EXPECT_EQ(DailyRewards::instance.Get(), first);
}
