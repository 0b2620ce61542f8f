#pragma once
// What the game-services SDK of one device answers, as a test or the driver scripts it: for sign-ins,
// achievement reports and score reports, the outcomes of the next requests, taken in order, then a fallback
// (success on the next Tick). A count of 0 frames completes inside the call, as a platform that answers from
// its cache does; 1 or more completes on that many Ticks later.

#include <array>
#include <cstddef>
#include <iterator>
#include <string>
#include <utility>

#include "platform/core/script_queue.h"

enum class ServiceRequest { SignIn, AchievementReport, ScoreReport, Count };

constexpr const char* SERVICE_REQUEST_NAMES[] = {"sign-in", "achievement report", "score report"};
static_assert(std::size(SERVICE_REQUEST_NAMES) == static_cast<size_t>(ServiceRequest::Count));

struct ServiceOutcome {
    bool success = true;
    int frames = 1;  // Ticks until the completion; 0 completes inside the call

    static ServiceOutcome Succeeds(int frames = 1) { return {true, frames}; }
    static ServiceOutcome Fails(int frames = 1) { return {false, frames}; }
};

class GameServicesScript {
public:
    void Queue(ServiceRequest request, ServiceOutcome outcome);
    void SetFallback(ServiceRequest request, ServiceOutcome outcome);
    ServiceOutcome Next(ServiceRequest request);

    // What GetServerAuthCode returns while a player is signed in.
    void SetServerAuthCode(std::string code) { serverAuthCode = std::move(code); }
    const std::string& ServerAuthCode() const { return serverAuthCode; }

private:
    std::array<ScriptQueue<ServiceOutcome>, static_cast<size_t>(ServiceRequest::Count)> outcomes;
    std::string serverAuthCode = "server-auth-code";
};
