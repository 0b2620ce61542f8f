#pragma once
// A stack of providers for one thing a player offers (a value's getter and setter, an attempt): the newest
// living binding answers, so a component that binds later takes the place of an earlier one (a remote
// player's rotation over the camera's), and the earlier one answers again once the newer binding's
// Subscription is dropped or its owner object is gone.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/subscription.h"

template <typename Payload>
class hx_BindingStack {
public:
    hx_BindingStack() : entries(std::make_shared<Entries>()) {}
    hx_BindingStack(const hx_BindingStack&) = delete;
    hx_BindingStack& operator=(const hx_BindingStack&) = delete;

    // `owner` may be null for a platform hook that lasts as long as its handle.
    Subscription Bind(const Object* owner, Payload payload) {
        return entries->Add(owner != nullptr ? owner->Life() : nullptr, std::move(payload));
    }

    // The newest binding whose owner lives; null when none does.
    const Payload* Current() const { return entries->Current(); }

private:
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<ObjectLife> owner;  // null: no owner object
        Payload payload;

        bool OwnerGone() const { return owner != nullptr && owner->object == nullptr; }
    };

    class Entries : public SubscriptionSource, public std::enable_shared_from_this<Entries> {
    public:
        Subscription Add(std::shared_ptr<ObjectLife> owner, Payload payload) {
            const std::uint64_t id = ++lastId;
            list.push_back(Entry{id, std::move(owner), std::move(payload)});
            return Subscription(this->weak_from_this(), id);
        }
        void Drop(std::uint64_t id) override {
            std::erase_if(list, [id](const Entry& e) { return e.id == id; });
        }
        bool Holds(std::uint64_t id) const override {
            for (const Entry& e : list)
                if (e.id == id) return true;
            return false;
        }
        const Payload* Current() const {
            for (auto it = list.rbegin(); it != list.rend(); ++it)
                if (!it->OwnerGone()) return &it->payload;
            return nullptr;
        }

    private:
        std::vector<Entry> list;
        std::uint64_t lastId = 0;
    };

    std::shared_ptr<Entries> entries;
};
