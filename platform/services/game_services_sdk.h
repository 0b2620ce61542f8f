#pragma once
// The game-services platform of one device (in-process stand-in): sign-in of the local player, achievement
// progress, leaderboard scores and the platform's own achievement and leaderboard screens. Results come from
// the script; completions run from Tick, which the device calls once per frame on the main thread, or inside
// the call when the script says 0 frames. Every call is recorded. Nothing works before Activate: such calls
// log an error and fail.

#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/frame_queue.h"
#include "platform/services/game_services_script.h"

enum class GameServicesOperation {
    Activate,
    Authenticate,
    SignOut,
    ReportProgress,
    ReportScore,
    ShowAchievements,
    ShowLeaderboard,
    Count
};

constexpr const char* GAME_SERVICES_OPERATION_NAMES[] = {
    "activate",     "authenticate",      "sign out",        "report progress",
    "report score", "show achievements", "show leaderboard"};
static_assert(std::size(GAME_SERVICES_OPERATION_NAMES) == static_cast<size_t>(GameServicesOperation::Count));

struct GameServicesCall {
    GameServicesOperation operation = GameServicesOperation::Activate;
    std::string id;         // the achievement or leaderboard
    double progress = 0;    // report progress: 0 to 100
    int64_t score = 0;      // report score
    bool succeeded = true;  // the result the call gets; for a screen, whether it opened
};

class GameServicesSdk {
public:
    using Completion = std::function<void(bool success)>;

    GameServicesSdk() = default;
    GameServicesSdk(const GameServicesSdk&) = delete;
    GameServicesSdk& operator=(const GameServicesSdk&) = delete;

    // The platform of the current device (DevicePiece): null, logged once per device, when it has none.
    static GameServicesSdk* Current();

    // Makes this the platform the game's social calls go to.
    void Activate();
    bool IsActive() const { return active; }

    // Signs the local player in; a success also sets IsAuthenticated, a failure clears it, just before the
    // completion runs.
    void Authenticate(Completion onComplete);
    bool IsAuthenticated() const { return authenticated; }
    void SignOut();

    // Reports fail while nobody is signed in, whatever the script says; the script's outcome is used up
    // anyway.
    void ReportProgress(std::string achievementId, double progress, Completion onComplete);
    void ReportScore(int64_t score, std::string leaderboardId, Completion onComplete);

    // The platform's own screens open only for a signed-in player; both are recorded either way.
    void ShowAchievementsUI();
    void ShowLeaderboardUI();

    // The code the game's server exchanges for the player's identity; empty while nobody is signed in.
    std::string GetServerAuthCode() const;

    // Runs the completions that are due.
    void Tick() { completions.Tick(); }

    GameServicesScript& Script() { return script; }
    const std::vector<GameServicesCall>& Calls() const { return calls; }
    int CountCalls(GameServicesOperation operation) const;
    std::optional<GameServicesCall> LastCall(GameServicesOperation operation) const;
    size_t PendingCount() const { return completions.PendingCount(); }

private:
    // Records the call, then delivers `success` to `onComplete` after the outcome's frames (0: now).
    void Answer(GameServicesCall call, const ServiceOutcome& outcome, Completion onComplete);
    void Report(GameServicesCall call, ServiceRequest request, Completion onComplete);
    void ShowScreen(GameServicesOperation operation);
    // False, with an error, before Activate.
    bool CheckActive(GameServicesOperation operation) const;

    GameServicesScript script;
    FrameQueue completions;
    std::vector<GameServicesCall> calls;
    bool active = false;
    bool authenticated = false;
};
