/*
 * Drives the shot queue alone, with hand-made shots, a clock passed in as a number and a lambda
 * standing in for the weapon's fire attempt. A replay looks at the oldest shot, and that shot's
 * weapon, its age and the lambda's answer decide whether it leaves the queue or waits. The later
 * tests push more shots than are fired, to hold the size limit.
 */
#include "match/hx_mp_shot_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Outcome = hx_MPShotQueue::Outcome;

hx_MPFireEvent Shot(int weapon, int seed, float at = 0.0f) {
    hx_MPFireEvent shot;
    shot.WeaponIndex = weapon;
    shot.Seed = seed;
    shot.QueuedAt = at;
    return shot;
}

TEST(HxMpShotQueue, ReplaysOneShotPerFrameOldestFirst) {
    hx_MPShotQueue queue;
    queue.Push(Shot(1, 7));
    queue.Push(Shot(1, 8));
    std::vector<int> fired;
    // Reading Front inside the callback works only if the shot stays queued until the attempt has
    // returned.
    auto fire = [&] {
        fired.push_back(queue.Front()->Seed);  // the hooks answer from the oldest shot
        return true;
    };
    EXPECT_EQ(queue.ReplayOne(1, 0.0f, fire), Outcome::Fired);
    EXPECT_EQ(fired, std::vector<int>{7});
    EXPECT_EQ(queue.ReplayOne(1, 0.0f, fire), Outcome::Fired);
    EXPECT_EQ(fired, (std::vector<int>{7, 8}));
    EXPECT_EQ(queue.ReplayOne(1, 0.0f, fire), Outcome::Empty);
}

TEST(HxMpShotQueue, EachShotMeetsItsRule) {
    struct Case {
        const char* name;
        int shotWeapon, currentWeapon;
        bool accepted;
        float now;
        Outcome outcome;
        size_t left;
    };
    // The shot is queued at 0, so now is also its age: at 0.5 it still waits, while at exactly
    // MAX_WAIT it is already dropped.
    for (const Case& c : {
             Case{"held weapon, accepted", 1, 1, true, 0.0f, Outcome::Fired, 0},
             Case{"held weapon, refused: waits", 1, 1, false, 0.5f, Outcome::Refused, 1},
             Case{"refused past the wait: dropped", 1, 1, false, hx_MPShotQueue::MAX_WAIT,
                  Outcome::DroppedTooOld, 0},
             Case{"another weapon: dropped unfired", 2, 1, true, 0.0f, Outcome::DroppedOtherWeapon, 0},
         }) {
        hx_MPShotQueue queue;
        queue.Push(Shot(c.shotWeapon, 1));
        bool tried = false;
        const Outcome outcome = queue.ReplayOne(c.currentWeapon, c.now, [&] {
            tried = true;
            return c.accepted;
        });
        EXPECT_EQ(outcome, c.outcome) << c.name << ": " << hx_MPShotQueue::Name(outcome);
        EXPECT_EQ(queue.Size(), c.left) << c.name;
        // A shot past its wait still gets one attempt before it is dropped; only a shot for
        // another weapon never reaches the callback.
        EXPECT_EQ(tried, c.shotWeapon == c.currentWeapon) << c.name;
    }
}

TEST(HxMpShotQueue, AShotThatIsAlwaysRefusedNeitherBlocksNorGrowsTheQueue) {
    hx_MPShotQueue queue;
    float now = 0.0f;
    const float dt = 1.0f / 60.0f;
    // A shot every frame for 10 s while every fire attempt is refused.
    for (int frame = 0; frame < 600; ++frame, now += dt) {
        queue.Push(Shot(1, frame, now));
        queue.ReplayOne(1, now, [] { return false; });
        ASSERT_LE(queue.Size(), hx_MPShotQueue::CAPACITY);
    }
    // Once the weapon can fire again, the newest shots are replayed and the queue drains.
    int last = -1;
    while (!queue.Empty()) {
        queue.ReplayOne(1, now, [&] {
            last = queue.Front()->Seed;
            return true;
        });
    }
    EXPECT_EQ(last, 599);
}

TEST(HxMpShotQueue, AFullQueueDropsItsOldestShot) {
    hx_MPShotQueue queue;
    // Seeds 0 to CAPACITY are one shot too many, so seed 0 is pushed out and seed 1 becomes the
    // front.
    for (int seed = 0; seed <= static_cast<int>(hx_MPShotQueue::CAPACITY); ++seed) queue.Push(Shot(1, seed));
    EXPECT_EQ(queue.Size(), hx_MPShotQueue::CAPACITY);
    EXPECT_EQ(queue.Front()->Seed, 1);
}

}  // namespace
