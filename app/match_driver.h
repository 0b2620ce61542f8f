#pragma once
// A simple player of the match run, working the touch rig as a player's thumbs would: it walks towards a
// goal (a random point of the floor, or a pickup lying in the level, which it takes by walking over it),
// turns towards the nearest enemy it can see (a living player of another team, seen when a ray from its eye
// to the enemy's chest meets nothing else), and holds the trigger while its aim is roughly on that enemy.
// It zooms (the HUD's zoom toggle) while it has an enemy in sight, and now and then, as it takes a new goal,
// opens the weapon wheel, picks one of the soldier's weapons on it and closes it again.
// Every choice comes from its own seeded generator and what its device shows, so a run repeats exactly.
//   MatchDriver driver(seed);
//   driver.Drive(*ownPlayer, *rig);   // each frame, with the player's device current

#include <cstdint>

#include "app/thumb_steering.h"
#include "platform/core/math_types.h"
#include "platform/core/object.h"

class hx_MPNetworkPlayer;
class InputRig;
class Transform;

class MatchDriver {
public:
    static constexpr float SIGHT_RANGE = 60.0f;       // metres: across the level
    static constexpr float AIM_TOLERANCE = 4.0f;      // degrees off the enemy at which it still fires
    static constexpr int REACTION_FRAMES = 6;         // frames between two looks for the nearest enemy
    static constexpr float GOAL_REACHED = 1.0f;       // metres from the goal at which it takes a new one
    static constexpr float PICKUP_REACHED = 0.2f;     // the same for a pickup, which it must step onto
    static constexpr float ZOOM_OUT_SECONDS = 1.0f;   // without an enemy in sight before it stops zooming
    static constexpr float GOAL_SECONDS = 12.0f;      // longest walk towards one goal
    static constexpr float PICKUP_CHANCE = 0.4f;      // of a new goal being the nearest pickup
    static constexpr float FLOOR_HALF_WIDTH = 24.0f;  // random goals lie within this of the level's centre
    static constexpr float CHEST_HEIGHT = 1.2f;       // where it aims, above an enemy's feet
    static constexpr float WHEEL_CHANCE = 0.3f;       // of a new goal also opening the weapon wheel
    static constexpr int WHEEL_WEAPONS = 3;           // the soldier's weapons the wheel picks from

    explicit MatchDriver(uint32_t seed);

    // One frame of the player on the current device: looks at the level and sets the rig for the next frame.
    // A dead player lets go of everything.
    void Drive(hx_MPNetworkPlayer& own, InputRig& rig);

    // The enemy it is turned towards, or null.
    hx_MPNetworkPlayer* Target() const;
    bool Firing() const { return firing; }
    // What it did on the HUD, counted: zoom toggles and weapons picked on the wheel.
    int ZoomToggles() const { return zoomToggles; }
    int WheelPicks() const { return wheelPicks; }

private:
    void ChooseGoal(const Vector3& from);
    void Walk(const ThumbSteering::Pose& pose, InputRig& rig);
    // The nearest enemy in sight from `eye`, or null.
    hx_MPNetworkPlayer* NearestVisibleEnemy(const hx_MPNetworkPlayer& own, const Vector3& eye) const;
    bool InSight(const hx_MPNetworkPlayer& other, const Vector3& eye) const;
    Transform* Eye(const hx_MPNetworkPlayer& own);
    void Release(InputRig& rig);
    // The HUD: the zoom toggle follows having a target; the wheel's steps, one a frame.
    void Zoom(InputRig& rig, bool wanted);
    void UseWheel(InputRig& rig);

    ThumbSteering::Draws draws;
    ThumbSteering::GoalWalk walk;
    bool goalIsPickup = false;
    float targetSeenAt = -1.0f;  // game time it last had an enemy in sight
    int framesToLook = 0;
    int wheelStep = 0;  // 0: closed; 1: to open; 2: to pick; 3: to close
    int zoomToggles = 0;
    int wheelPicks = 0;
    Ref<hx_MPNetworkPlayer> target;
    Ref<Transform> eye;
    bool firing = false;
};
