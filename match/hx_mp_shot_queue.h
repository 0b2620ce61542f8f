#pragma once
// The shots another device announced, waiting to be replayed on its puppet, oldest first. One shot is
// replayed per frame, with the owner's origin, rotation and seed. A shot for a weapon the puppet does not
// hold is dropped; a shot whose fire attempt is refused waits for the next frame, but not for ever: one that
// has waited `MAX_WAIT` seconds is dropped, and a full queue drops its oldest shot for a new one, so a shot
// that can never be replayed neither blocks the queue nor makes it grow without bound.

#include <cstddef>
#include <deque>
#include <functional>
#include <iterator>

#include "platform/core/math_types.h"

struct hx_MPFireEvent {
    int WeaponIndex = 0;
    Vector3 Position{0.0f};  // the shot origin
    Quaternion Rotation = IdentityRotation();
    int Seed = 0;
    float QueuedAt = 0.0f;  // game time of its arrival
};

class hx_MPShotQueue {
public:
    static constexpr size_t CAPACITY = 32;
    static constexpr float MAX_WAIT = 2.0f;

    enum class Outcome { Empty, Fired, Refused, DroppedOtherWeapon, DroppedTooOld, Count };
    static constexpr const char* OUTCOME_NAMES[] = {"Empty", "Fired", "Refused", "DroppedOtherWeapon",
                                                    "DroppedTooOld"};
    static const char* Name(Outcome outcome) { return OUTCOME_NAMES[static_cast<size_t>(outcome)]; }

    // Appends a shot; when the queue is full the oldest shot makes room (logged).
    void Push(const hx_MPFireEvent& shot);
    bool Empty() const { return shots.empty(); }
    size_t Size() const { return shots.size(); }
    // The oldest shot, the one the shooter's hooks answer from; null when the queue is empty.
    const hx_MPFireEvent* Front() const { return shots.empty() ? nullptr : &shots.front(); }
    void Clear() { shots.clear(); }

    // One frame's replay: the oldest shot is fired through `tryFire` when it is for `currentWeapon`, and
    // leaves the queue unless the attempt was refused; a refused shot older than MAX_WAIT is dropped.
    Outcome ReplayOne(int currentWeapon, float now, const std::function<bool()>& tryFire);

private:
    std::deque<hx_MPFireEvent> shots;
};

static_assert(std::size(hx_MPShotQueue::OUTCOME_NAMES) ==
              static_cast<size_t>(hx_MPShotQueue::Outcome::Count));
