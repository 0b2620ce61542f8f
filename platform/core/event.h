#pragma once
// A multicast event. Add returns the Subscription that keeps a handler on the event; the handler goes when
// the handle is dropped. A handler added with an owner object is skipped, and its entry dropped, once the
// owner is destroyed, so a listener never calls into something that is gone and dead entries do not pile
// up. Invoke calls the handlers in the order they were added: one removed during an Invoke does not run
// after its removal, one added during an Invoke runs from the next Invoke. While any Invoke runs (an Invoke
// may run inside another), a removal only marks its entry; the outermost Invoke compacts the list when it
// returns, so invoking copies nothing.
//   Subscription onClick = button->onClick.Add(this, &MyBehaviour::OnClick);

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/object.h"
#include "platform/core/subscription.h"

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : entries(std::make_shared<Entries>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // A listener with no engine object behind it (the platform's own hooks): it lasts as long as its handle.
    Subscription Add(Handler handler) { return entries->Add(nullptr, std::move(handler)); }

    // A listener that lasts as long as its handle and its owner both do.
    Subscription Add(const Object* owner, Handler handler) {
        if (owner == nullptr) {
            ReportMissingOwner();
            return Subscription();
        }
        return entries->Add(owner->Life(), std::move(handler));
    }
    template <typename T>
    Subscription Add(const Ref<T>& owner, Handler handler) {
        return Add(static_cast<const Object*>(owner.Get()), std::move(handler));
    }

    // A method of the owner: `onClick.Add(this, &MyBehaviour::OnClick)`.
    template <typename T, typename Method>
    requires std::is_member_function_pointer_v<Method> Subscription Add(T* owner, Method method) {
        return Add(static_cast<const Object*>(owner),
                   [owner, method](Args... args) { (owner->*method)(args...); });
    }

    template <typename T, typename Method>
    requires std::is_member_function_pointer_v<Method> Subscription Add(const Ref<T>& owner, Method method) {
        return Add(owner.Get(), method);
    }

    // The entries held: dropped ones are gone; ones whose owner died go at the next Invoke or Add.
    std::size_t Count() const { return entries->Count(); }

    void Invoke(Args... args) const {
        // Held for the call, so a handler that destroys this event does not pull the entries from under it.
        const std::shared_ptr<Entries> held = entries;
        held->Invoke(args...);
    }

private:
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<ObjectLife> owner;  // null: no owner
        Handler handler;
        bool dropped = false;

        bool OwnerGone() const { return owner != nullptr && owner->object == nullptr; }
    };

    // A deque, because a handler may add to the list while it runs: growing a deque moves no entry, so the
    // running handler stays where it is.
    class Entries : public SubscriptionSource, public std::enable_shared_from_this<Entries> {
    public:
        Subscription Add(std::shared_ptr<ObjectLife> owner, Handler handler) {
            if (depth == 0) std::erase_if(list, [](const Entry& e) { return e.OwnerGone(); });
            const std::uint64_t id = nextId++;
            list.push_back(Entry{id, std::move(owner), std::move(handler)});
            return Subscription(this->weak_from_this(), id);
        }

        void Drop(std::uint64_t id) override {
            const auto it = Find(list, id);
            if (it == list.end()) return;
            if (depth == 0) {
                list.erase(it);
                return;
            }
            // The handler may be the one running; it is destroyed when the outermost Invoke compacts.
            it->dropped = true;
            compact = true;
        }

        bool Holds(std::uint64_t id) const override {
            const auto it = Find(list, id);
            return it != list.end() && !it->dropped;
        }

        std::size_t Count() const {
            return static_cast<std::size_t>(
                std::count_if(list.begin(), list.end(), [](const Entry& e) { return !e.dropped; }));
        }

        void Invoke(Args... args) {
            ++depth;
            // Entries added by the handlers lie past `end` and wait for the next Invoke.
            const std::size_t end = list.size();
            for (std::size_t i = 0; i < end; ++i) {
                Entry& entry = list[i];
                if (entry.dropped) continue;
                if (entry.OwnerGone()) {
                    entry.dropped = true;
                    compact = true;
                    continue;
                }
                entry.handler(args...);
            }
            if (--depth == 0 && compact) {
                compact = false;
                std::erase_if(list, [](const Entry& e) { return e.dropped; });
            }
        }

    private:
        // Ids rise in the order of the list, which compaction keeps.
        template <typename List>
        static auto Find(List& entryList, std::uint64_t id) {
            const auto it =
                std::lower_bound(entryList.begin(), entryList.end(), id,
                                 [](const Entry& e, std::uint64_t wanted) { return e.id < wanted; });
            return it != entryList.end() && it->id == id ? it : entryList.end();
        }

        std::deque<Entry> list;
        std::uint64_t nextId = 1;
        int depth = 0;         // Invokes running, counting nested ones
        bool compact = false;  // entries were marked dropped during the Invokes running
    };

    std::shared_ptr<Entries> entries;
};
