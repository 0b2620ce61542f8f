/*
 * Ties a handler's time on an event to its handle. Moving hands over the entry and leaves the
 * other handle empty, so a single handle drops it; destruction and assignment go through Reset.
 */
#include "platform/core/subscription.h"

#include <utility>

#include "platform/core/log.h"

Subscription::Subscription(std::weak_ptr<SubscriptionSource> eventSource, std::uint64_t entryId)
    : source(std::move(eventSource)), id(entryId) {}

Subscription::Subscription(Subscription&& other) noexcept
    : source(std::move(other.source)), id(std::exchange(other.id, 0)) {
    other.source.reset();
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Drops the listener held so far before taking over the new one.
        Reset();
        source = std::move(other.source);
        other.source.reset();
        id = std::exchange(other.id, 0);
    }
    return *this;
}

Subscription::~Subscription() {
    Reset();
}

void Subscription::Reset() {
    // Locking keeps the entry list alive while Drop runs; if it is gone, nothing is dropped.
    if (const std::shared_ptr<SubscriptionSource> live = source.lock()) live->Drop(id);
    source.reset();
    id = 0;
}

bool Subscription::IsActive() const {
    const std::shared_ptr<SubscriptionSource> live = source.lock();
    return live != nullptr && live->Holds(id);
}

void ReportMissingOwner() {
    Debug::LogError(
        "Event: a listener was added for an owner that is missing or destroyed; it was not added.");
}
