#pragma once
// The handle of one listener on an Event. It is move-only and owns the listener: destroying or resetting
// it removes the handler from its event. It refers to the event's entries weakly, so it is safe to drop
// after the event is gone.

#include <cstdint>
#include <memory>

// What a subscription removes itself from: the shared entry list of an event.
class SubscriptionSource {
public:
    virtual ~SubscriptionSource() = default;
    virtual void Drop(std::uint64_t id) = 0;
    virtual bool Holds(std::uint64_t id) const = 0;
};

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<SubscriptionSource> source, std::uint64_t id);
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

    // Removes the handler now; the handle is empty afterwards.
    void Reset();
    // Whether the handler is still on a living event (an owner that is gone does not count as removed
    // until the event drops the entry).
    bool IsActive() const;

private:
    std::weak_ptr<SubscriptionSource> source;
    std::uint64_t id = 0;
};

// Logs a listener added with no owner object; the event adds nothing.
void ReportMissingOwner();
