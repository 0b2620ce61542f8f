#pragma once
// What a driver's thumbs do on a first-person player's touch rig, shared by the drivers of the runs: walk
// towards a point of the ground (the move axes are the player's own: forward along its facing, right
// across it), swipe the look axes to turn and pitch the view onto a point (a swipe is scaled by the
// player's look sensitivity and capped), tell whether a line of sight is clear, and give up on a walk goal
// that takes too long or gets nowhere. Also the drivers' seeded draws, the same from every library.
//   ThumbSteering::Pose pose = ThumbSteering::PoseOf(root, eye, input);
//   ThumbSteering::WalkTowards(pose, goal, rig);
//   const bool onIt = ThumbSteering::LookAt(pose, enemyChest, rig) <= AIM_TOLERANCE;

#include <cstdint>
#include <random>

#include "platform/core/math_types.h"

class hx_FPInputMobile;
class InputRig;
class Transform;

namespace ThumbSteering {

inline constexpr float MAX_TURN_AXIS = 2.0f;  // the look axis at a full swipe

// Where the player stands and looks.
struct Pose {
    Vector3 feet{0.0f};
    float yaw = 0.0f;  // degrees of the player's body about up
    Vector3 eye{0.0f};
    float pitch = 0.0f;               // signed degrees of the view, down positive
    Vector2 sensitivity{5.0f, 5.0f};  // degrees per unit of the look axes
};

// The pose of a player whose body is `root` and whose view is `eye`; the look sensitivity is the input's,
// or the framework's default without one.
Pose PoseOf(const Transform& root, const Transform& eye, const hx_FPInputMobile* input);

// Length on the ground plane.
float Flat(const Vector3& v);

// Sets the move axes towards `goal`; leaves them as they are when standing on it.
void WalkTowards(const Pose& pose, const Vector3& goal, InputRig& rig);
// Sets the look axes to turn the view onto `point`; returns how far off it the view is now, in degrees
// (the larger of the turn and the tilt still to make).
float LookAt(const Pose& pose, const Vector3& point, InputRig& rig);
// The move and look axes back to 0.
void LetGo(InputRig& rig);

// Whether nothing but what lies under `target`'s root (or nothing at all) stands between the two points;
// triggers do not block.
bool ClearLine(const Vector3& from, const Vector3& to, const Transform& target);

// A walk goal with the checks that give up on it: reached, walked to for too long, or no progress made
// between two checks (against a wall or another body).
class GoalWalk {
public:
    static constexpr float STUCK_SECONDS = 2.0f;   // how often it checks that it got anywhere
    static constexpr float STUCK_DISTANCE = 0.5f;  // metres it must have walked in that time

    // True when a new goal is wanted, standing at `from` at game time `now`.
    bool NeedsGoal(const Vector3& from, float now, float reached, float longest);
    void Set(const Vector3& goal, float now);
    void Drop() { has = false; }
    bool Has() const { return has; }
    const Vector3& Goal() const { return goal; }

private:
    Vector3 goal{0.0f};
    bool has = false;
    float since = 0.0f;  // game time the goal was set
    Vector3 checkedAt{0.0f};
    float checkedSince = 0.0f;  // game time of the last progress check
};

// The drivers' seeded draws: 24 bits of the generator's word, the same value from every standard library.
class Draws {
public:
    explicit Draws(uint32_t seed) : random(seed) {}
    float Uniform() { return static_cast<float>(random() >> 8) * (1.0f / 16777216.0f); }  // in [0, 1)
    // In [-half, half).
    float Across(float half) { return (Uniform() * 2.0f - 1.0f) * half; }

private:
    std::mt19937 random;
};

}  // namespace ThumbSteering
