#pragma once
// The behaviours of a world that implement a listener interface `L`, while they are enabled, in the order
// they were enabled: how a platform client (the room client, the chat client) reaches the game. A behaviour
// implements `L` beside its engine base (`class Menu : public Behaviour, public RoomCallbacks`); the world
// tells this list of every enable and disable, so there is no registration for the behaviour to make or to
// forget, and no pointer to it is kept past its disabling.

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/subscription.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

template <typename L>
class EnabledListeners {
public:
    // No world: no listeners, and every call reaches nobody.
    explicit EnabledListeners(World* world) {
        if (world == nullptr) return;
        enabledHook = world->onBehaviourEnabled.Add([this](Behaviour& b) { Add(b); });
        disabledHook = world->onBehaviourDisabled.Add([this](Behaviour& b) { Remove(b); });
        // Behaviours enabled before the list was made hear it from now on.
        for (const auto& object : world->Objects()) {
            for (Behaviour* b : object->GetComponents<Behaviour>()) {
                if (b->IsActiveAndEnabled()) Add(*b);
            }
        }
    }
    EnabledListeners(const EnabledListeners&) = delete;
    EnabledListeners& operator=(const EnabledListeners&) = delete;

    // Calls every listener in the order they were enabled; one that stops being enabled meanwhile is skipped.
    template <typename Fn>
    void Notify(Fn&& fn) {
        const std::vector<Entry> snapshot = entries;
        for (const Entry& e : snapshot) {
            const bool still = e.owner && std::any_of(entries.begin(), entries.end(),
                                                      [&](const Entry& o) { return o.owner == e.owner; });
            if (still) fn(*e.listener);
        }
    }
    // The listener enabled last and still enabled; null when there is none.
    const L* Newest() const {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (it->owner) return it->listener;
        return nullptr;
    }

private:
    // A behaviour that hears the calls; `listener` is the same object, valid while `owner` lives.
    struct Entry {
        Ref<Behaviour> owner;
        L* listener = nullptr;
    };
    void Add(Behaviour& behaviour) {
        auto* listener = dynamic_cast<L*>(&behaviour);
        if (listener == nullptr) return;
        const bool known = std::any_of(entries.begin(), entries.end(),
                                       [&](const Entry& e) { return e.owner == &behaviour; });
        if (!known) entries.push_back({Ref<Behaviour>(&behaviour), listener});
    }
    void Remove(const Behaviour& behaviour) {
        std::erase_if(entries, [&](const Entry& e) { return !e.owner || e.owner == &behaviour; });
    }

    Subscription enabledHook;
    Subscription disabledHook;
    std::vector<Entry> entries;
};
