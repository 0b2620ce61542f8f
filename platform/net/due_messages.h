#pragma once
// The in-process services' delivery step: messages in flight carry the tick they are due at.

#include <deque>
#include <utility>

// Hands every message of `inFlight` that is due by `tick` to `handle`, in the order they were queued. What
// handling queues that is due now too (latency 0) is handled in a further round, so a request and its
// answer can both pass within one tick.
template <typename Message, typename Handle>
void HandleDueMessages(std::deque<Message>& inFlight, long long tick, Handle&& handle) {
    while (!inFlight.empty()) {
        std::deque<Message> batch;
        std::deque<Message> later;
        for (Message& m : inFlight) (m.due <= tick ? batch : later).push_back(std::move(m));
        inFlight = std::move(later);
        if (batch.empty()) break;
        for (Message& message : batch) handle(message);
    }
}
