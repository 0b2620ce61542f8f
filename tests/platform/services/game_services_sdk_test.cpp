/*
 * Checks how the game services object answers sign-in, reports and screen requests, and what it
 * records about them. A test may queue an outcome for a kind of request, then makes the call and
 * steps Tick until the completion runs; an outcome of zero frames completes inside the call.
 * Without a queued outcome, a valid request succeeds on the next Tick. Activate, Authenticate and
 * a Tick have to come first, in that order, before reports and screens can succeed. Refused calls
 * are recorded as well, so tests compare the completion, the call record and the device log.
 */
#include "platform/services/game_services_sdk.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/device_context.h"

namespace {
class GameServicesSdkTest : public ::testing::Test {
protected:
    // Relies on an unscripted sign-in finishing after one Tick. A failed ASSERT returns from this
    // helper only, so the calling test carries on.
    void SignIn() {
        sdk.Activate();
        sdk.Authenticate(nullptr);
        sdk.Tick();
        ASSERT_TRUE(sdk.IsAuthenticated());
    }
    // A completion that keeps its result.
    GameServicesSdk::Completion Into(std::optional<bool>& result) {
        // The optional is captured by reference and must outlive the completion. While it is empty
        // no answer has come, which is different from an answer of false.
        return [&result](bool success) { result = success; };
    }

    // Members are built in this order and destroyed in reverse: the scope needs the device, and
    // the sdk lives entirely within the scope.
    DeviceContext device{"game-services-test"};
    DeviceScope scope{device};
    GameServicesSdk sdk;
};
}  // namespace

TEST_F(GameServicesSdkTest, SignInCompletesAsScriptedAndSetsTheSignedInStateFirst) {
    struct Case {
        const char* name;
        ServiceOutcome outcome;
        int ticksBeforeResult;  // 0: inside the call
    };
    for (const Case& c : {Case{"success two frames later", ServiceOutcome::Succeeds(2), 2},
                          Case{"failure on the next frame", ServiceOutcome::Fails(1), 1},
                          Case{"success inside the call", ServiceOutcome::Succeeds(0), 0}}) {
        SCOPED_TRACE(c.name);
        GameServicesSdk platform;
        platform.Activate();
        platform.Script().Queue(ServiceRequest::SignIn, c.outcome);
        std::optional<bool> result;
        bool signedInWhenCalled = false;
        platform.Authenticate([&](bool success) {
            result = success;
            // Read inside the completion, because a check after the call could not tell whether
            // the state was set before or after the callback.
            signedInWhenCalled = platform.IsAuthenticated();
        });
        // For two ticks, the result must be missing before the first and the second Tick and
        // present after it. For zero the loop is skipped, so the call itself must have answered.
        for (int i = 0; i < c.ticksBeforeResult; ++i) {
            EXPECT_FALSE(result.has_value());
            platform.Tick();
        }
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, c.outcome.success);
        EXPECT_EQ(signedInWhenCalled, c.outcome.success);
        EXPECT_EQ(platform.IsAuthenticated(), c.outcome.success);
        ASSERT_TRUE(platform.LastCall(GameServicesOperation::Authenticate).has_value());
        EXPECT_EQ(platform.LastCall(GameServicesOperation::Authenticate)->succeeded, c.outcome.success);
    }
}

TEST_F(GameServicesSdkTest, ReportsSucceedOnlyForASignedInPlayerWithSoundArguments) {
    struct Case {
        const char* name;
        bool signedIn;
        std::optional<ServiceOutcome> scripted;
        GameServicesOperation operation;
        std::string id;
        double progress;
        bool success;
        const char* log;  // a line the case must leave, or empty
    };
    // The signed-out achievement case has a success queued and must still fail: being signed in is
    // checked ahead of the script. A progress of 150 and a missing id fail although the player is
    // signed in.
    const std::vector<Case> cases = {
        {"achievement", true, std::nullopt, GameServicesOperation::ReportProgress, "ach-level-2", 100, true,
         ""},
        {"scripted failure", true, ServiceOutcome::Fails(), GameServicesOperation::ReportProgress, "a", 100,
         false, ""},
        {"signed out", false, ServiceOutcome::Succeeds(), GameServicesOperation::ReportProgress, "a", 100,
         false, "report progress of 'a' fails: nobody is signed in"},
        {"progress over 100", true, std::nullopt, GameServicesOperation::ReportProgress, "a", 150, false,
         "progress of 'a' must be 0 to 100"},
        {"no achievement id", true, std::nullopt, GameServicesOperation::ReportProgress, "", 100, false,
         "report progress needs an id"},
        {"score", true, std::nullopt, GameServicesOperation::ReportScore, "board-xp", 0, true, ""},
        {"score, signed out", false, std::nullopt, GameServicesOperation::ReportScore, "board-xp", 0, false,
         "report score of 'board-xp' fails"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The device and its log are shared by the cases, so an earlier line could otherwise
        // satisfy a later check.
        device.Log().Clear();
        GameServicesSdk platform;
        platform.Activate();
        platform.Authenticate(nullptr);
        platform.Tick();
        // Each case signs in first, so the signed-out ones cover a player who has left, not one
        // who never signed in.
        if (!c.signedIn) platform.SignOut();
        const ServiceRequest request = c.operation == GameServicesOperation::ReportScore
                                           ? ServiceRequest::ScoreReport
                                           : ServiceRequest::AchievementReport;
        if (c.scripted) platform.Script().Queue(request, *c.scripted);

        std::optional<bool> result;
        if (c.operation == GameServicesOperation::ReportScore) {
            // This score does not fit in 32 bits, so comparing it with the record below also
            // catches a narrowing on the way.
            platform.ReportScore(123456789012, c.id, Into(result));
        } else {
            platform.ReportProgress(c.id, c.progress, Into(result));
        }
        // Refused reports wait for the Tick too; a caller does not get the refusal inside the
        // call.
        EXPECT_FALSE(result.has_value()) << "completes on a later Tick";
        platform.Tick();
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, c.success);
        const std::optional<GameServicesCall> call = platform.LastCall(c.operation);
        ASSERT_TRUE(call.has_value());
        // The record keeps the arguments as they were passed, even for a refused call: the
        // progress of 150 is stored as 150.
        EXPECT_EQ(call->id, c.id);
        EXPECT_EQ(call->succeeded, c.success);
        if (c.operation == GameServicesOperation::ReportScore) {
            EXPECT_EQ(call->score, 123456789012);
        } else {
            EXPECT_EQ(call->progress, c.progress);
        }
        // An empty text means that the log is not checked, not that it has to be empty.
        if (*c.log != '\0') {
            EXPECT_TRUE(device.Log().Contains(c.log));
        }
    }
}

TEST_F(GameServicesSdkTest, CompletionsOfZeroFramesRunInsideTheCallInOrder) {
    SignIn();
    sdk.Script().Queue(ServiceRequest::AchievementReport, ServiceOutcome::Succeeds(0));
    sdk.Script().Queue(ServiceRequest::AchievementReport, ServiceOutcome::Fails(0));
    std::vector<std::string> answered;
    for (const char* id : {"a", "b", "c"}) {
        // The id is captured by value because the completion for "c" runs after the loop has
        // ended.
        sdk.ReportProgress(id, 100, [&answered, id](bool success) {
            answered.push_back(std::string(id) + (success ? " ok" : " failed"));
        });
    }
    // Two outcomes are queued for three reports. The first two use them up in order and answer at
    // once, while "c" falls back to the default and waits for the Tick.
    EXPECT_EQ(answered, (std::vector<std::string>{"a ok", "b failed"}));
    sdk.Tick();
    EXPECT_EQ(answered, (std::vector<std::string>{"a ok", "b failed", "c ok"}));
}

TEST_F(GameServicesSdkTest, NothingWorksBeforeActivateAndNoScriptedOutcomeIsUsedUp) {
    sdk.Script().Queue(ServiceRequest::SignIn, ServiceOutcome::Fails(3));
    std::optional<bool> signIn;
    std::optional<bool> report;
    sdk.Authenticate(Into(signIn));
    sdk.ReportProgress("a", 100, Into(report));
    sdk.ShowAchievementsUI();
    sdk.Tick();
    // An empty optional does not equal false, so this also proves that the completion ran.
    EXPECT_EQ(signIn, false);
    EXPECT_EQ(report, false);
    // One line each for the sign-in, the report and the screen.
    EXPECT_EQ(device.Log().Count("before Activate"), 3);
    EXPECT_FALSE(sdk.LastCall(GameServicesOperation::ShowAchievements)->succeeded);

    sdk.Activate();
    signIn.reset();
    sdk.Authenticate(Into(signIn));
    // Three ticks match the queued Fails(3). Had the early call used it up, this sign-in would
    // have succeeded by default on the first Tick.
    for (int i = 0; i < 3; ++i) sdk.Tick();
    EXPECT_EQ(signIn, false) << "the queued failure still answers the first real sign-in";
}

TEST_F(GameServicesSdkTest, ScreensAndTheServerCodeNeedASignedInPlayer) {
    // The shared pointer has an empty owner and merely points at the fixture's member, so dropping
    // it does not delete the sdk.
    device.Attach(std::shared_ptr<GameServicesSdk>(std::shared_ptr<void>(), &sdk));  // the test keeps it
    EXPECT_EQ(GameServicesSdk::Current(), &sdk);
    sdk.Activate();
    sdk.ShowLeaderboardUI();
    EXPECT_EQ(sdk.GetServerAuthCode(), "");
    SignIn();
    sdk.Script().SetServerAuthCode("code-7");
    EXPECT_EQ(sdk.GetServerAuthCode(), "code-7");
    sdk.ShowAchievementsUI();
    sdk.ShowLeaderboardUI();
    sdk.SignOut();
    EXPECT_FALSE(sdk.IsAuthenticated());
    sdk.ShowAchievementsUI();

    std::vector<std::string> record;
    for (const GameServicesCall& call : sdk.Calls()) {
        // The operation's value is the index into the names, so the array has to follow the order
        // of the enum.
        record.push_back(std::string(GAME_SERVICES_OPERATION_NAMES[static_cast<size_t>(call.operation)]) +
                         (call.succeeded ? "" : " (refused)"));
    }
    // "activate" appears twice because SignIn activates again. Refused screens keep their place in
    // the sequence, while asking for the server code leaves no entry.
    EXPECT_EQ(record, (std::vector<std::string>{"activate", "show leaderboard (refused)", "activate",
                                                "authenticate", "show achievements", "show leaderboard",
                                                "sign out", "show achievements (refused)"}));
}
