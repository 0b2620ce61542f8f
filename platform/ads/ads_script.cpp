/*
 * Keeps one queue of load outcomes and one of show outcomes per kind of ad. Setters and getters
 * alike pass the kind through ValidKind before it becomes an array index, so a bad value is logged
 * and never reaches the arrays.
 */
#include "platform/ads/ads_script.h"

#include "platform/core/log.h"

namespace {
// False, with an error, for a value outside the enum.
bool ValidKind(AdKind kind, const char* operation) {
    // Count is itself an enum value but has no queue, so it is rejected together with values
    // beyond it and negative ones.
    if (kind >= AdKind::Count || kind < AdKind::Banner) {
        Debug::LogError(std::string("AdsScript: ") + operation + " for an unknown kind of ad " +
                        std::to_string(static_cast<int>(kind)));
        return false;
    }
    return true;
}
// Call only after ValidKind has accepted the kind.
size_t Index(AdKind kind) {
    return static_cast<size_t>(kind);
}
}  // namespace

void AdsScript::QueueLoad(AdKind kind, AdLoadOutcome outcome) {
    if (ValidKind(kind, "QueueLoad")) loads[Index(kind)].Push(std::move(outcome));
}

void AdsScript::QueueShow(AdKind kind, AdShowOutcome outcome) {
    if (ValidKind(kind, "QueueShow")) shows[Index(kind)].Push(std::move(outcome));
}

void AdsScript::SetFallbackLoad(AdKind kind, AdLoadOutcome outcome) {
    if (ValidKind(kind, "SetFallbackLoad")) loads[Index(kind)].SetFallback(std::move(outcome));
}

void AdsScript::SetFallbackShow(AdKind kind, AdShowOutcome outcome) {
    if (ValidKind(kind, "SetFallbackShow")) shows[Index(kind)].SetFallback(std::move(outcome));
}

AdLoadOutcome AdsScript::NextLoad(AdKind kind) {
    // An unknown kind still gets an answer, a failure after one Tick, so the caller needs no
    // special case.
    return ValidKind(kind, "NextLoad") ? loads[Index(kind)].Next()
                                       : AdLoadOutcome::Failed("unknown kind of ad");
}

AdShowOutcome AdsScript::NextShow(AdKind kind) {
    return ValidKind(kind, "NextShow") ? shows[Index(kind)].Next() : AdShowOutcome::ClosedEarly();
}
