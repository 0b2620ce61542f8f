/*
 * Works out a remote puppet's next position, velocity and look angles from the last stream values,
 * and whether a reported weapon calls for a switch. The functions keep nothing between calls: the
 * caller passes the current state in and stores the result. In free movement Correct comes first,
 * the ground is probed from its result, and Constrain takes both.
 */
#include "hx_mp_puppet_motion.h"

#include <algorithm>

#include "platform/core/mathf.h"

float hx_MPPuppetMotion::Factor(bool growingIn, float factor) {
    return growingIn ? 1.0f : std::min(factor, 1.0f);
}

Vector3 hx_MPPuppetMotion::Correct(const hx_MPPuppetSettings& settings, const hx_MPFreeMove& move) {
    Vector3 position = move.position;
    if (settings.PredictPosition) position += move.velocity * move.dt;
    // The easing factor is dt times this: at dt 0.02 the puppet covers 2% of the remaining gap
    // with prediction and 10% without, where the correction alone has to keep up.
    const float speed = settings.PredictPosition ? 1.0f : 5.0f;
    return Mathf::Lerp(position, move.target, Factor(move.growingIn, move.dt * speed));
}

hx_MPPuppetMotion::Constrained hx_MPPuppetMotion::Constrain(const hx_MPPuppetSettings& settings,
                                                            const hx_MPFreeMove& move,
                                                            const Vector3& corrected, float groundAltitude) {
    Constrained out{corrected, false};
    Vector3 target = move.target;
    // Measured after prediction and correction: with the default 5, a puppet 5.2 from the last
    // report is put onto it, and one at exactly 5 is left alone.
    if (settings.MaxDeviation.x > 0.0f &&
        glm::distance(move.lastReported, out.position) > settings.MaxDeviation.x) {
        out.position = move.lastReported;
        // The height bound below has to follow the snap, or a lower target would press the puppet
        // down again.
        target = move.lastReported;
        out.snapped = true;
    }
    float upper = target.y;
    if (settings.MaxDeviation.y > 0.0f) upper += settings.MaxDeviation.y;
    // The ground wins over the upper bound: a report below the ground never pulls the puppet into it.
    float height = out.position.y;
    if (height < groundAltitude) {
        height = groundAltitude;
    } else if (height > upper) {
        height = upper;
    }
    out.position = Vector3(out.position.x, height, out.position.z);
    // With the ground at 0 and the default settings, a falling puppet at height 0.3 and dt 0.02
    // eases by 0.4 toward 0.08 and ends at 0.212; from dt 0.05 on it lands in one step.
    if (move.velocityValueY < 0.0f && out.position.y < groundAltitude + settings.GroundSnapRange) {
        const Vector3 grounded(out.position.x, groundAltitude + settings.SkinWidth, out.position.z);
        out.position = Mathf::Lerp(out.position, grounded, Factor(false, move.dt * GROUND_SNAP_SPEED));
    }
    return out;
}

Vector3 hx_MPPuppetMotion::Climb(const Vector3& position, const Vector3& target, float dt, bool growingIn) {
    return Mathf::Lerp(position, target, Factor(growingIn, dt * CLIMB_INTERPOLATION_SPEED));
}

Vector3 hx_MPPuppetMotion::OnPlatform(const Vector3& lastLocal, const Vector3& targetLocal, float dt,
                                      bool growingIn) {
    return Mathf::Lerp(lastLocal, targetLocal, Factor(growingIn, dt * PLATFORM_INTERPOLATION_SPEED));
}

Vector3 hx_MPPuppetMotion::Velocity(bool onPlatform, const Vector2& inputMove, const Vector3& current,
                                    const Vector3& target, float dt) {
    if (onPlatform) return Vector3(-1.0f, 0.0f, 0.0f) * inputMove.x + Vector3(0.0f, 0.0f, 1.0f) * inputMove.y;
    return Mathf::Lerp(current, target, Factor(false, dt * VELOCITY_EASING_SPEED));
}

Vector2 hx_MPPuppetMotion::Rotation(const Vector2& smooth, const Vector3& target, float dt) {
    const float t = Factor(false, dt * ROTATION_EASING_SPEED);
    return Vector2(Mathf::LerpAngle(smooth.x, target.x, t), Mathf::LerpAngle(smooth.y, target.y, t));
}

bool hx_MPPuppetMotion::ShouldSwitchWeapon(int reported, int current, bool switching, int switchingTo) {
    if (reported == current) return false;
    // Stream updates repeat the index while the switch runs; without this test they would ask for
    // the same switch again.
    if (switching && switchingTo == reported) return false;
    if (reported == -1 && current == 0) return false;
    if (reported == 0 && current == -1) return false;
    return true;
}
