/*
 * Holds one queue of scripted outcomes per kind of request, with the enum's value as the index;
 * Queue and SetFallback fill them and Next draws from them.
 */
#include "platform/services/game_services_script.h"

#include "platform/core/log.h"

namespace {
bool ValidRequest(ServiceRequest request) {
    // Count and numbers cast from outside the enum would index beyond the array. Next answers them
    // with a failure after one frame.
    if (request < ServiceRequest::SignIn || request >= ServiceRequest::Count) {
        Debug::LogError("GameServicesScript: unknown kind of request " +
                        std::to_string(static_cast<int>(request)));
        return false;
    }
    return true;
}
}  // namespace

void GameServicesScript::Queue(ServiceRequest request, ServiceOutcome outcome) {
    if (ValidRequest(request)) outcomes[static_cast<size_t>(request)].Push(outcome);
}

void GameServicesScript::SetFallback(ServiceRequest request, ServiceOutcome outcome) {
    if (ValidRequest(request)) outcomes[static_cast<size_t>(request)].SetFallback(outcome);
}

ServiceOutcome GameServicesScript::Next(ServiceRequest request) {
    return ValidRequest(request) ? outcomes[static_cast<size_t>(request)].Next() : ServiceOutcome::Fails();
}
