/*
 * Keeps two lists for a player: the names of the states that are on, and one registration per
 * binding owner with the subscriptions made for it. Register builds a registration from a binding
 * list, replacing the owner's earlier one. Activity ids and names are matched here too, with COUNT
 * as the answer when nothing fits.
 */
#include "platform/fps/hx_player_event_handler.h"

#include <algorithm>

#include "platform/core/device_context.h"
#include "platform/core/log.h"
#include "platform/fps/hx_player_bindings.h"

struct hx_PlayerEventHandler::Registration {
    // Shared, so the life record outlasts its component: a later owner can't be mistaken for this
    // one, and a null object in it tells that the component is gone.
    std::shared_ptr<ObjectLife> owner;
    std::vector<std::string> names;
    std::vector<Subscription> bindings;
};

namespace {
// What an id that names no activity answers: one per device, so what one device does with it reaches
// nothing of another's.
struct SpareActivity {
    hx_Activity activity{"None"};
};
DeviceLocal<SpareActivity> spare;
}  // namespace

hx_PlayerEventHandler::hx_PlayerEventHandler() = default;
hx_PlayerEventHandler::~hx_PlayerEventHandler() = default;

hx_ActivityId hx_ActivityByName(std::string_view name) {
    // The match is exact: "Jump" is found at index 2 and becomes JUMP, while "jump" gives COUNT.
    // The cast relies on the names standing in the order of the enum.
    for (std::size_t i = 0; i < std::size(HX_ACTIVITY_NAMES); ++i)
        if (name == HX_ACTIVITY_NAMES[i]) return static_cast<hx_ActivityId>(i);
    return hx_ActivityId::COUNT;
}

hx_Activity& hx_PlayerEventHandler::Activity(hx_ActivityId id) {
    switch (id) {
        case hx_ActivityId::CROUCH:
            return Crouch;
        case hx_ActivityId::RUN:
            return Run;
        case hx_ActivityId::JUMP:
            return Jump;
        case hx_ActivityId::ATTACK:
            return Attack;
        case hx_ActivityId::ZOOM:
            return Zoom;
        case hx_ActivityId::RELOAD:
            return Reload;
        case hx_ActivityId::CLIMB:
            return Climb;
        case hx_ActivityId::OUT_OF_CONTROL:
            return OutOfControl;
        case hx_ActivityId::SET_WEAPON:
            return SetWeapon;
        case hx_ActivityId::DEAD:
            return Dead;
        // A failed name lookup gives COUNT, so passing its result on unchecked also ends at the
        // spare activity.
        case hx_ActivityId::COUNT:
            break;
    }
    // Only a cast of a bad number gets here; an activity nobody listens to keeps the caller safe.
    Debug::LogError("hx_PlayerEventHandler: there is no activity with that id; a spare one was used.");
    return spare->activity;
}

void hx_PlayerEventHandler::SetState(const std::string& state, bool on) {
    const auto it = std::find(states.begin(), states.end(), state);
    const bool wasOn = it != states.end();
    // Keeps each name in the list at most once, and means that the erase below has an entry to
    // remove.
    if (wasOn == on) return;
    if (on) {
        states.push_back(state);
    } else {
        states.erase(it);
    }
    // Sent after the list has changed, so a listener that asks IsState gets the new answer.
    StateChanged.Send(state, on);
}

bool hx_PlayerEventHandler::IsState(const std::string& state) const {
    return std::find(states.begin(), states.end(), state) != states.end();
}

void hx_PlayerEventHandler::Register(const hx_PlayerBindingList& list) {
    // Without this a second table of the same owner would be attached beside the first, and its
    // listeners could be called twice.
    Unregister(list.Owner());
    Registration r;
    r.owner = list.Owner().Life();
    for (const hx_PlayerBindingList::Entry& entry : list.Entries()) {
        r.names.push_back(entry.FullName(*this));
        r.bindings.push_back(entry.attach(*this, list.Owner()));
    }
    // Added even when the table is empty, so IsRegistered then answers true while BindingNames is
    // empty.
    registrations.push_back(std::move(r));
}

void hx_PlayerEventHandler::Unregister(const Component& bindingOwner) {
    std::erase_if(registrations, [&bindingOwner](const Registration& r) {
        // The second test sweeps out destroyed owners on the way, whoever is being unregistered.
        return r.owner == bindingOwner.Life() || r.owner->object == nullptr;
    });
}

bool hx_PlayerEventHandler::IsRegistered(const Component& bindingOwner) const {
    return std::any_of(registrations.begin(), registrations.end(),
                       [&bindingOwner](const Registration& r) { return r.owner == bindingOwner.Life(); });
}

std::vector<std::string> hx_PlayerEventHandler::BindingNames(const Component& bindingOwner) const {
    for (const Registration& r : registrations)
        if (r.owner == bindingOwner.Life()) return r.names;
    return {};
}

void hx_ReportUnknownPlayerBinding(std::string_view name) {
    Debug::LogError(
        std::string("hx_PlayerEventHandler: \"") + std::string(name) +
        "\" names no activity binding (OnStart_, OnStop_, CanStart_ or CanStop_ and an activity); "
        "it was skipped.");
}

hx_ActivityId hx_PlayerBindingList::ParseActivityBinding(std::string_view name, std::string_view prefix) {
    // With the prefix "OnStart_", "OnStart_Crouch" leaves "Crouch" and gives CROUCH; another
    // prefix, or nothing after it, gives COUNT.
    if (!name.starts_with(prefix)) return hx_ActivityId::COUNT;
    return hx_ActivityByName(name.substr(prefix.size()));
}
