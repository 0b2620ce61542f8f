#pragma once
// Calls that run on a later frame, for the stand-ins of SDKs whose results arrive asynchronously: each call
// is due a number of Ticks after it was scheduled, and Tick runs the due ones in the order they were
// scheduled. A call scheduled while Tick runs waits for a later Tick, so nothing runs inside its request.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class FrameQueue {
public:
    // Runs `call` on the `frames`-th Tick from now; counts below 1 mean the next Tick.
    void Schedule(int frames, std::function<void()> call) {
        pending.push_back({tick + std::max(frames, 1), std::move(call)});
    }

    void Tick() {
        ++tick;
        std::vector<Entry> due;
        std::vector<Entry> later;
        for (Entry& entry : pending) (entry.dueTick <= tick ? due : later).push_back(std::move(entry));
        pending = std::move(later);
        for (const Entry& entry : due) entry.call();
    }

    size_t PendingCount() const { return pending.size(); }
    int64_t TickCount() const { return tick; }  // Ticks so far
    void Clear() { pending.clear(); }

private:
    struct Entry {
        int64_t dueTick;
        std::function<void()> call;
    };
    std::vector<Entry> pending;
    int64_t tick = 0;
};
