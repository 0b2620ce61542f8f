#pragma once
// Scripted outcomes of one kind of request in a stand-in service: the queued ones are taken in order,
// then the fallback answers every further request.

#include <cstddef>
#include <deque>
#include <optional>
#include <utility>

template <typename T>
class ScriptQueue {
public:
    void Push(T outcome) { queued.push_back(std::move(outcome)); }
    void SetFallback(T outcome) { fallback = std::move(outcome); }
    const T& Fallback() const { return fallback; }

    // The next queued outcome, or the fallback once the queue is empty.
    T Next() {
        std::optional<T> next = TryNext();
        return next ? std::move(*next) : fallback;
    }
    // The next queued outcome, or nothing once the queue is empty.
    std::optional<T> TryNext() {
        if (queued.empty()) return std::nullopt;
        T next = std::move(queued.front());
        queued.pop_front();
        return next;
    }

    size_t QueuedCount() const { return queued.size(); }
    void Clear() { queued.clear(); }

private:
    std::deque<T> queued;
    T fallback{};
};
