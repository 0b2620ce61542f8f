/*
 * Shots enter at the back and leave from the front. ReplayOne looks at the front shot alone, so a
 * refused shot holds back those behind it, and one call of Push or ReplayOne removes at most one
 * shot.
 */
#include "hx_mp_shot_queue.h"

#include "platform/core/log.h"

void hx_MPShotQueue::Push(const hx_MPFireEvent& shot) {
    if (shots.size() >= CAPACITY) {
        Debug::LogWarning("The shot queue is full; the oldest shot (weapon " +
                          std::to_string(shots.front().WeaponIndex) + ", seed " +
                          std::to_string(shots.front().Seed) + ") was dropped.");
        shots.pop_front();
    }
    shots.push_back(shot);
}

hx_MPShotQueue::Outcome hx_MPShotQueue::ReplayOne(int currentWeapon, float now,
                                                  const std::function<bool()>& tryFire) {
    if (shots.empty()) return Outcome::Empty;
    const hx_MPFireEvent& shot = shots.front();
    if (shot.WeaponIndex != currentWeapon) {
        shots.pop_front();
        return Outcome::DroppedOtherWeapon;
    }
    // `shot` refers into the deque, so `tryFire` must leave the front in place. A null `tryFire`
    // counts as a refusal.
    if (tryFire && tryFire()) {
        shots.pop_front();
        return Outcome::Fired;
    }
    // Age is tested only after a failed attempt, so a late shot still gets one try: queued at 10.0
    // and refused at 12.0, it is dropped.
    if (now - shot.QueuedAt >= MAX_WAIT) {
        Debug::LogWarning("A shot (weapon " + std::to_string(shot.WeaponIndex) + ", seed " +
                          std::to_string(shot.Seed) + ") could not be replayed for " +
                          std::to_string(MAX_WAIT) + " s and was dropped.");
        shots.pop_front();
        return Outcome::DroppedTooOld;
    }
    return Outcome::Refused;
}
