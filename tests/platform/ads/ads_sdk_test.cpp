/*
 * Drives the ads SDK by hand, without the game around it. A test queues outcomes in the script,
 * loads or shows an ad and calls Tick; EventLog writes down each event with the tick it fired on.
 * Expected lines such as "2:opening" therefore fix the order and the delay at once. The rest
 * covers refused calls, ads that are destroyed or outlive the SDK, banner visibility and
 * initialization.
 */
#include "platform/ads/ads_sdk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/device_context.h"

namespace {
// Writes every event of an ad as "tick:event", so a test can assert order and timing together.
class EventLog {
public:
    // Keeps a reference to the counter and not a copy, so each note reads the current tick. The
    // counter must outlive the log.
    explicit EventLog(const int& currentTick) : tick(currentTick) {}

    // The handlers capture this log, so it must not be moved or destroyed while they can still
    // fire. Their subscriptions are kept in watches.
    void Watch(AdObject& ad) {
        watches.push_back(ad.onAdLoaded.Add([this] { Note("loaded"); }));
        watches.push_back(
            ad.onAdFailedToLoad.Add([this](const std::string& message) { Note("failed: " + message); }));
        watches.push_back(ad.onAdOpening.Add([this] { Note("opening"); }));
        watches.push_back(ad.onAdLeavingApplication.Add([this] { Note("left"); }));
        watches.push_back(ad.onAdClosed.Add([this] { Note("closed"); }));
    }
    void Watch(RewardedVideoAd& video) {
        // The cast selects the overload for the base class; without it the method would call
        // itself endlessly.
        Watch(static_cast<AdObject&>(video));
        watches.push_back(video.onAdStarted.Add([this] { Note("started"); }));
        watches.push_back(video.onAdRewarded.Add([this](const AdReward& reward) {
            // The cast keeps the line to a whole number, as in "rewarded 500 coins".
            Note("rewarded " + std::to_string(static_cast<int>(reward.amount)) + " " + reward.type);
        }));
    }

    std::vector<std::string> lines;

private:
    void Note(const std::string& event) { lines.push_back(std::to_string(tick) + ":" + event); }
    const int& tick;
    std::vector<Subscription> watches;
};

class AdsSdkTest : public ::testing::Test {
protected:
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the SDK runs, so the events of the first Tick are labelled 1.
            ++tick;
            sdk->Tick();
        }
    }
    static AdRequest NonPersonalisedRequest() {
        return AdRequest::Builder()
            .AddTestDevice(AdRequest::TEST_DEVICE_SIMULATOR)
            .AddTestDevice("device-1")
            .AddExtra(AdRequest::NON_PERSONALIZED_ADS_KEY, AdRequest::NON_PERSONALIZED_ADS_VALUE)
            .Build();
    }

    DeviceContext device{"ads-test"};
    // Makes the device current, so that the SDK's messages arrive in the log the tests read.
    DeviceScope scope{device};
    std::unique_ptr<AdsSdk> sdk = std::make_unique<AdsSdk>();
    int tick = 0;
    // Declared after the counter it refers to, and destroyed before both the counter and the SDK.
    EventLog events{tick};
};
}  // namespace

TEST_F(AdsSdkTest, LoadsAnswerFromTheScriptOnLaterTicksForEveryKind) {
    const std::shared_ptr<BannerView> banner = sdk->CreateBanner("b", AD_SIZE_BANNER, AdPosition::TopRight);
    const std::shared_ptr<InterstitialAd> interstitial = sdk->CreateInterstitial("i");
    RewardedVideoAd& video = *sdk->RewardedVideo();
    struct Case {
        AdKind kind;
        AdObject& ad;
        std::function<void()> load;
    };
    // The load is wrapped in a lambda because the calls differ: a banner and an interstitial get
    // their unit when created, the rewarded video with each request.
    const Case cases[] = {{AdKind::Banner, *banner, [&] { banner->LoadAd(AdRequest()); }},
                          {AdKind::Interstitial, *interstitial, [&] { interstitial->LoadAd(AdRequest()); }},
                          {AdKind::RewardedVideo, video, [&] { video.LoadAd(AdRequest(), "r"); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(AdKindName(c.kind));
        events.lines.clear();
        events.Watch(c.ad);
        // Only the first load takes this failure, which arrives on the second tick.
        sdk->Script().QueueLoad(c.kind, AdLoadOutcome::Failed("No fill", 2));
        // The counter runs on from one kind to the next, so the expected ticks are relative.
        // Banner events fall on ticks 2 and 3, and interstitial events, starting at 3, on ticks 5
        // and 6.
        const int start = tick;

        c.load();
        EXPECT_TRUE(events.lines.empty()) << "nothing fires inside the request";
        Tick();
        EXPECT_TRUE(events.lines.empty());
        Tick();
        EXPECT_FALSE(c.ad.IsLoaded());
        c.load();  // the queue is empty now: the fallback loads on the next Tick
        Tick();
        EXPECT_TRUE(c.ad.IsLoaded());
        EXPECT_EQ(events.lines, (std::vector<std::string>{std::to_string(start + 2) + ":failed: No fill",
                                                          std::to_string(start + 3) + ":loaded"}));
        EXPECT_EQ(sdk->CountCalls(AdOperation::Load, c.kind), 2);
    }
}

TEST_F(AdsSdkTest, RecordsEachRequestWithItsUnitTestDevicesAndExtras) {
    const std::shared_ptr<InterstitialAd> interstitial = sdk->CreateInterstitial("interstitial-unit");
    interstitial->LoadAd(NonPersonalisedRequest());
    sdk->RewardedVideo()->LoadAd(AdRequest::Builder().AddTestDevice("SIMULATOR").Build(), "rewarded-unit");

    const std::optional<AdCall> lastInterstitial = sdk->LastLoad(AdKind::Interstitial);
    ASSERT_TRUE(lastInterstitial.has_value());
    EXPECT_EQ(lastInterstitial->adUnitId, "interstitial-unit");
    EXPECT_TRUE(lastInterstitial->request.AsksForNonPersonalizedAds());
    EXPECT_EQ(lastInterstitial->request.TestDevices(), (std::vector<std::string>{"SIMULATOR", "device-1"}));
    const std::optional<AdCall> lastVideo = sdk->LastLoad(AdKind::RewardedVideo);
    ASSERT_TRUE(lastVideo.has_value());
    EXPECT_EQ(lastVideo->adUnitId, "rewarded-unit");
    EXPECT_EQ(sdk->RewardedVideo()->AdUnitId(), "rewarded-unit");
    EXPECT_FALSE(lastVideo->request.AsksForNonPersonalizedAds());
    EXPECT_FALSE(sdk->LastLoad(AdKind::Banner).has_value());
    // One creation and two loads: fetching the rewarded video leaves no record.
    ASSERT_EQ(sdk->Calls().size(), 3u);
    EXPECT_EQ(sdk->Calls()[0].operation, AdOperation::Create);
    // The SDK has a single rewarded video and returns the same object on each call, so handlers
    // added to it see every later load.
    EXPECT_EQ(sdk->RewardedVideo(), sdk->RewardedVideo());
}

TEST_F(AdsSdkTest, ShowsPlayTheirScriptedEventsInOrder) {
    struct Case {
        const char* name;
        AdKind kind;
        AdShowOutcome outcome;
        std::vector<std::string> lines;  // after the loaded event of tick 1 and the show right after it
    };
    AdShowOutcome leaves;
    leaves.leavesApplication = true;
    AdShowOutcome paysAfterClosing = AdShowOutcome::Watched({"spins", 1});
    // Reward and closing are both counted from the opening. It opens on tick 2, so closing after 1
    // frame falls on tick 3 and the reward after 3 frames on tick 5.
    paysAfterClosing.rewardFrames = 3;
    paysAfterClosing.closedFrames = 1;
    AdShowOutcome allAtOnce = AdShowOutcome::Watched();
    // Zero does not mean inside Show: the events still wait for the next tick, and there they keep
    // the order opening, started, rewarded, closed.
    allAtOnce.openingFrames = 0;
    allAtOnce.rewardFrames = 0;
    allAtOnce.closedFrames = 0;
    const std::vector<Case> cases = {
        {"interstitial", AdKind::Interstitial, {}, {"2:opening", "4:closed"}},
        {"interstitial left for another app",
         AdKind::Interstitial,
         leaves,
         {"2:opening", "4:left", "4:closed"}},
        {"video watched",
         AdKind::RewardedVideo,
         AdShowOutcome::Watched({"coins", 500}),
         {"2:opening", "2:started", "3:rewarded 500 coins", "4:closed"}},
        {"video closed early",
         AdKind::RewardedVideo,
         AdShowOutcome::ClosedEarly(),
         {"2:opening", "2:started", "4:closed"}},
        {"video pays after closing",
         AdKind::RewardedVideo,
         paysAfterClosing,
         {"2:opening", "2:started", "3:closed", "5:rewarded 1 spins"}},
        {"everything on the next tick",
         AdKind::RewardedVideo,
         allAtOnce,
         {"2:opening", "2:started", "2:rewarded 10 coins", "2:closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new SDK gives each case an empty script, an empty record and a rewarded video without
        // leftovers. The counter goes back to 0 so that the expected ticks hold.
        sdk = std::make_unique<AdsSdk>();
        tick = 0;
        events.lines.clear();
        std::shared_ptr<InterstitialAd> interstitial = sdk->CreateInterstitial("i");
        AdObject& ad =
            c.kind == AdKind::Interstitial ? static_cast<AdObject&>(*interstitial) : *sdk->RewardedVideo();
        // Passing ad instead would pick the base overload and miss the started and rewarded
        // events, since the overload depends on the static type.
        c.kind == AdKind::Interstitial ? events.Watch(*interstitial) : events.Watch(*sdk->RewardedVideo());
        sdk->Script().QueueShow(c.kind, c.outcome);
        c.kind == AdKind::Interstitial ? interstitial->LoadAd(AdRequest())
                                       : sdk->RewardedVideo()->LoadAd(AdRequest(), "r");
        Tick();
        c.kind == AdKind::Interstitial ? interstitial->Show() : sdk->RewardedVideo()->Show();
        // The ad is used up as soon as Show accepts it, before the opening event on the next tick.
        EXPECT_FALSE(ad.IsLoaded()) << "a shown ad is used up";
        EXPECT_TRUE(ad.IsShowing());
        // Runs to tick 6, one past the latest event in the table, so anything fired too late would
        // show up too.
        Tick(5);
        EXPECT_FALSE(ad.IsShowing());
        std::vector<std::string> expected = {"1:loaded"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(events.lines, expected);
        EXPECT_EQ(sdk->CountCalls(AdOperation::Show, c.kind), 1);
    }
}

TEST_F(AdsSdkTest, RefusesToShowWhatIsNotLoadedOrAlreadyShowing) {
    const std::shared_ptr<InterstitialAd> interstitial = sdk->CreateInterstitial("i");
    events.Watch(*interstitial);
    // The first of three refusals: nothing loaded here, already showing at the second attempt in a
    // row, and used up after closing.
    interstitial->Show();
    EXPECT_TRUE(device.Log().Contains("AdsSdk: cannot show the interstitial 'i': nothing is loaded"));
    interstitial->LoadAd(AdRequest());
    Tick();
    interstitial->Show();
    interstitial->Show();
    EXPECT_TRUE(device.Log().Contains("cannot show the interstitial 'i': it is showing already"));
    Tick(3);
    interstitial->Show();
    Tick(3);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"1:loaded", "2:opening", "4:closed"}));
    // Four Show calls were made, but this count covers only the accepted one. The refused ones
    // remain in the record with accepted set to false.
    EXPECT_EQ(sdk->CountCalls(AdOperation::Show, AdKind::Interstitial), 1);
    EXPECT_EQ(std::count_if(sdk->Calls().begin(), sdk->Calls().end(),
                            [](const AdCall& call) { return !call.accepted; }),
              3);
}

TEST_F(AdsSdkTest, DropsTheEventsOfDestroyedAndReleasedAds) {
    std::shared_ptr<InterstitialAd> destroyed = sdk->CreateInterstitial("destroyed");
    std::shared_ptr<InterstitialAd> released = sdk->CreateInterstitial("released");
    events.Watch(*destroyed);
    events.Watch(*released);
    destroyed->LoadAd(AdRequest());
    released->LoadAd(AdRequest());
    destroyed->Destroy();
    // Drops the test's only reference while a load is under way. The SDK must not keep the ad
    // alive or call into it afterwards.
    released.reset();
    Tick(2);
    EXPECT_TRUE(events.lines.empty());
    // The waiting events are removed as well as silenced, so they don't pile up in the queue.
    EXPECT_EQ(sdk->PendingEventCount(), 0u);
    destroyed->LoadAd(AdRequest());
    EXPECT_TRUE(device.Log().Contains("cannot load the interstitial 'destroyed': it is destroyed"));
    EXPECT_FALSE(destroyed->IsLoaded());
}

TEST_F(AdsSdkTest, AnAdThatOutlivesItsSdkOnlyLogs) {
    const std::shared_ptr<InterstitialAd> interstitial = sdk->CreateInterstitial("i");
    // The test still holds the ad, which now has no SDK behind it. Both calls below must notice
    // this, log one line each and change nothing.
    sdk.reset();
    interstitial->LoadAd(AdRequest());
    interstitial->Show();
    EXPECT_EQ(device.Log().Count("ignored: the SDK is gone"), 2);
    EXPECT_FALSE(interstitial->IsLoaded());
}

TEST_F(AdsSdkTest, BannerAppearsOnceLoadedUnlessHidden) {
    const std::shared_ptr<BannerView> banner = sdk->CreateBanner("b", AD_SIZE_BANNER, AdPosition::TopRight);
    EXPECT_EQ(banner->Size(), (AdSize{320, 50}));
    EXPECT_EQ(banner->Position(), AdPosition::TopRight);
    banner->LoadAd(AdRequest());
    // The banner needs no Show call to appear, but it stays invisible until its load arrives on
    // the next tick.
    EXPECT_FALSE(banner->IsVisible());
    Tick();
    EXPECT_TRUE(banner->IsVisible());
    banner->Hide();
    EXPECT_FALSE(banner->IsVisible());
    banner->Show();
    EXPECT_TRUE(banner->IsVisible());
    banner->Destroy();
    // A destroyed banner ignores this call.
    banner->Show();
    EXPECT_FALSE(banner->IsVisible());
    // Neither the automatic appearance after loading nor the call on the destroyed banner counts
    // as a show, which leaves one.
    EXPECT_EQ(sdk->CountCalls(AdOperation::Show, AdKind::Banner), 1);
    EXPECT_EQ(sdk->CountCalls(AdOperation::Hide, AdKind::Banner), 1);
    EXPECT_EQ(sdk->CountCalls(AdOperation::Destroy, AdKind::Banner), 1);
}

TEST_F(AdsSdkTest, InitializeCompletesOnALaterTickAndTheDeviceFindsItsSdk) {
    EXPECT_EQ(AdsSdk::Current(), nullptr);
    // The pointer shares ownership with an empty shared_ptr, so it owns nothing and the SDK is
    // deleted only once, by the fixture's unique_ptr.
    device.Attach(std::shared_ptr<AdsSdk>(std::shared_ptr<void>(), sdk.get()));  // the test keeps it
    EXPECT_EQ(AdsSdk::Current(), sdk.get());
    int completions = 0;
    // Completion needs two ticks, so after the first the SDK must still report that it is not
    // initialized.
    sdk->Script().SetInitializeFrames(2);
    sdk->Initialize([&] { ++completions; });
    Tick();
    EXPECT_FALSE(sdk->IsInitialized());
    Tick();
    EXPECT_TRUE(sdk->IsInitialized());
    // The callback runs once, on the tick that completes the initialization.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(sdk->InitializeCount(), 1);
}
