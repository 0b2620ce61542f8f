#pragma once
// The motion rules of a remote player's puppet, free of the network and the scene: the puppet component
// feeds them what it read from the stream and what its ground probe found, and puts the puppet where they
// say. Easing moves a value toward its target by a factor clamped to at most 1; during the growing-in
// period after the puppet is enabled every easing is an instant jump.

#include "platform/core/math_types.h"

// Editor values of the puppet's motion.
struct hx_MPPuppetSettings {
    // x: the largest distance from the last reported position before the puppet is snapped onto it (0 or
    // less: never snapped); y: how far the puppet may rise above the reported height (0 or less: not at all).
    Vector2 MaxDeviation{5.0f, 1.0f};
    // Height above the ground within which a falling puppet is pulled onto it.
    float GroundSnapRange = 0.5f;
    // Move the puppet by the reported velocity between updates.
    bool PredictPosition = true;
    // The character controller's skin width: the grounded puppet rests this far above the ground.
    float SkinWidth = 0.08f;
};

// One frame of free movement, the puppet's world-space inputs.
struct hx_MPFreeMove {
    Vector3 position{0.0f};       // where the puppet is now
    Vector3 target{0.0f};         // the position target of this frame
    Vector3 lastReported{0.0f};   // the position of the last stream update
    Vector3 velocity{0.0f};       // the velocity target of this frame
    float velocityValueY = 0.0f;  // the player's velocity value as last set: below 0 while falling
    float dt = 0.0f;
    bool growingIn = false;
};

class hx_MPPuppetMotion {
public:
    // Ground altitude when the probe found no ground.
    static constexpr float NO_GROUND = -100000.0f;
    static constexpr float CLIMB_INTERPOLATION_SPEED = 10.0f;
    static constexpr float PLATFORM_INTERPOLATION_SPEED = 10.0f;
    static constexpr float VELOCITY_EASING_SPEED = 10.0f;
    static constexpr float ROTATION_EASING_SPEED = 10.0f;
    static constexpr float GROUND_SNAP_SPEED = 20.0f;
    // How long the growing-in period lasts after the puppet is enabled, s.
    static constexpr float GROWING_IN_TIME = 0.5f;

    // The easing factor of a step: 1 while growing in, else `factor` clamped to at most 1.
    static float Factor(bool growingIn, float factor);

    // Prediction by the reported velocity, then the correction toward the target (dt × 1 with prediction,
    // dt × 5 without). The ground probe is cast from the result.
    static Vector3 Correct(const hx_MPPuppetSettings& settings, const hx_MPFreeMove& move);

    struct Constrained {
        Vector3 position{0.0f};
        bool snapped = false;  // put onto the last reported position: the targets go there too
    };
    // After the ground probe: the deviation snap, the altitude clamp between the ground and the reported
    // height (plus the allowed rise), and the ground snap of a falling puppet.
    static Constrained Constrain(const hx_MPPuppetSettings& settings, const hx_MPFreeMove& move,
                                 const Vector3& corrected, float groundAltitude);

    // Climbing: the world position eased toward the target.
    static Vector3 Climb(const Vector3& position, const Vector3& target, float dt, bool growingIn);
    // On a platform: the platform-local target eased from last frame's local target.
    static Vector3 OnPlatform(const Vector3& lastLocal, const Vector3& targetLocal, float dt, bool growingIn);

    // The velocity value: on a platform the input move vector in world axes (x to the left, y forward),
    // otherwise the current value eased toward the reported velocity.
    static Vector3 Velocity(bool onPlatform, const Vector2& inputMove, const Vector3& current,
                            const Vector3& target, float dt);
    // The displayed (pitch, yaw) eased toward the target, each the shorter way around.
    static Vector2 Rotation(const Vector2& smooth, const Vector3& target, float dt);

    // Whether a reported weapon index asks the puppet to start switching: not when it holds that weapon or
    // is already switching to it, and −1 and 0 both mean "no weapon".
    static bool ShouldSwitchWeapon(int reported, int current, bool switching, int switchingTo);
};
