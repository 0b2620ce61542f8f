/*
 * Plays the game-services platform from a script: each request becomes a GameServicesCall, is
 * checked, gets its outcome and is recorded. Sign-ins and reports meet in Answer, which either
 * runs the completion at once or hands it to the frame queue that Tick drives. The active and
 * authenticated flags decide what may succeed, so Activate comes first, then a sign-in that has
 * completed, then reports and screens.
 */
#include "platform/services/game_services_sdk.h"

#include <algorithm>
#include <cmath>

#include "platform/core/device_context.h"
#include "platform/core/log.h"

namespace {
const char* OperationName(GameServicesOperation operation) {
    return GAME_SERVICES_OPERATION_NAMES[static_cast<size_t>(operation)];
}

GameServicesCall MakeCall(GameServicesOperation operation, std::string id = {}, bool succeeded = true) {
    GameServicesCall call;
    call.operation = operation;
    call.id = std::move(id);
    call.succeeded = succeeded;
    return call;
}
}  // namespace

GameServicesSdk* GameServicesSdk::Current() {
    return DevicePiece<GameServicesSdk>();
}

void GameServicesSdk::Activate() {
    active = true;
    calls.push_back(MakeCall(GameServicesOperation::Activate));
}

void GameServicesSdk::Authenticate(Completion onComplete) {
    GameServicesCall call = MakeCall(GameServicesOperation::Authenticate);
    if (!CheckActive(call.operation)) {
        // The script is not asked here, so the outcome queued for a sign-in is still there after
        // Activate.
        Answer(std::move(call), ServiceOutcome::Fails(), std::move(onComplete));
        return;
    }
    const ServiceOutcome outcome = script.Next(ServiceRequest::SignIn);
    // This wrapper is never empty, so Answer runs it even when the caller passed no completion,
    // and the signed-in state is still updated. The flag is set first so that onComplete can
    // already send reports.
    Answer(std::move(call), outcome, [this, onComplete = std::move(onComplete)](bool success) {
        authenticated = success;
        Debug::Log(success ? "GameServicesSdk: the player is signed in" : "GameServicesSdk: sign-in failed");
        if (onComplete) onComplete(success);
    });
}

void GameServicesSdk::SignOut() {
    // The call is recorded before the check, so a sign-out before Activate shows up in the calls
    // as failed.
    calls.push_back(MakeCall(GameServicesOperation::SignOut, {}, active));
    if (!CheckActive(GameServicesOperation::SignOut)) return;
    authenticated = false;
}

void GameServicesSdk::ReportProgress(std::string achievementId, double progress, Completion onComplete) {
    GameServicesCall call = MakeCall(GameServicesOperation::ReportProgress, std::move(achievementId));
    call.progress = progress;
    // Written as a negated range so that NaN is refused too: comparisons with NaN are false, which
    // a test for below 0 or above 100 would let through.
    if (!(progress >= 0.0 && progress <= 100.0)) {
        Debug::LogError("GameServicesSdk: progress of '" + call.id + "' must be 0 to 100, not " +
                        std::to_string(progress));
        call.succeeded = false;
    }
    // A refused value still goes on to Report, so it is recorded, uses up its scripted outcome and
    // reaches the completion as a failure.
    Report(std::move(call), ServiceRequest::AchievementReport, std::move(onComplete));
}

void GameServicesSdk::ReportScore(int64_t score, std::string leaderboardId, Completion onComplete) {
    GameServicesCall call = MakeCall(GameServicesOperation::ReportScore, std::move(leaderboardId));
    call.score = score;
    Report(std::move(call), ServiceRequest::ScoreReport, std::move(onComplete));
}

void GameServicesSdk::ShowAchievementsUI() {
    ShowScreen(GameServicesOperation::ShowAchievements);
}

void GameServicesSdk::ShowLeaderboardUI() {
    ShowScreen(GameServicesOperation::ShowLeaderboard);
}

std::string GameServicesSdk::GetServerAuthCode() const {
    if (!authenticated) {
        Debug::LogWarning("GameServicesSdk: no server auth code while nobody is signed in");
        return {};
    }
    return script.ServerAuthCode();
}

int GameServicesSdk::CountCalls(GameServicesOperation operation) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const GameServicesCall& call) {
        return call.operation == operation;
    }));
}

std::optional<GameServicesCall> GameServicesSdk::LastCall(GameServicesOperation operation) const {
    // Searching from the back finds the newest call of this kind first.
    const auto found = std::find_if(calls.rbegin(), calls.rend(), [&](const GameServicesCall& call) {
        return call.operation == operation;
    });
    if (found == calls.rend()) return std::nullopt;
    return *found;
}

void GameServicesSdk::Answer(GameServicesCall call, const ServiceOutcome& outcome, Completion onComplete) {
    // A call that failed its own checks stays failed even when the script says success.
    const bool success = call.succeeded && outcome.success;
    call.succeeded = success;
    // Recorded before the completion can run, so calls made from inside a completion come after
    // this one in the list.
    calls.push_back(std::move(call));
    if (!onComplete) return;
    if (outcome.frames <= 0) {
        onComplete(success);
        return;
    }
    completions.Schedule(outcome.frames,
                         [success, onComplete = std::move(onComplete)] { onComplete(success); });
}

void GameServicesSdk::Report(GameServicesCall call, ServiceRequest request, Completion onComplete) {
    if (call.id.empty()) {
        Debug::LogError(std::string("GameServicesSdk: ") + OperationName(call.operation) + " needs an id");
        call.succeeded = false;
    }
    if (!CheckActive(call.operation)) {
        call.succeeded = false;
    } else if (!authenticated && call.succeeded) {
        // Skipped when the call has already failed, so a missing id or bad progress is not
        // followed by a second message about signing in.
        Debug::LogWarning(std::string("GameServicesSdk: ") + OperationName(call.operation) + " of '" +
                          call.id + "' fails: nobody is signed in");
        call.succeeded = false;
    }
    // Once active, an outcome is taken even for a call that has already failed, which keeps later
    // reports in step with the script. Before Activate nothing is taken.
    const ServiceOutcome outcome = active ? script.Next(request) : ServiceOutcome::Fails();
    Answer(std::move(call), outcome, std::move(onComplete));
}

void GameServicesSdk::ShowScreen(GameServicesOperation operation) {
    const bool opens = CheckActive(operation) && authenticated;
    calls.push_back(MakeCall(operation, {}, opens));
    if (opens) {
        Debug::Log(std::string("GameServicesSdk: ") + OperationName(operation));
    } else if (active) {
        Debug::LogWarning(std::string("GameServicesSdk: ") + OperationName(operation) +
                          " ignored: nobody is signed in");
    }
}

bool GameServicesSdk::CheckActive(GameServicesOperation operation) const {
    if (active) return true;
    Debug::LogError(std::string("GameServicesSdk: ") + OperationName(operation) + " before Activate");
    return false;
}
