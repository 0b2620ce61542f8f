#pragma once
// A multicast event: handlers are added and removed by the id that Add returns; Invoke calls them in the
// order they were added. Handlers added or removed during Invoke take effect from the next Invoke.

#include <functional>
#include <utility>
#include <vector>

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = int;

    Id Add(Handler handler) {
        const Id id = nextId++;
        handlers.push_back({id, std::move(handler)});
        return id;
    }
    void Remove(Id id) {
        std::erase_if(handlers, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAll() { handlers.clear(); }
    size_t Count() const { return handlers.size(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = handlers;
        for (const Entry& entry : snapshot) entry.handler(args...);
    }

private:
    struct Entry {
        Id id;
        Handler handler;
    };
    std::vector<Entry> handlers;
    Id nextId = 1;
};
