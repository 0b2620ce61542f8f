/*
 * Turns world positions into the walking and looking axes of the input rig, and decides when a
 * walk needs a new goal. PoseOf takes a snapshot that WalkTowards and LookAt compute from, so it
 * must be taken again once the player has moved or turned.
 */
#include "app/thumb_steering.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/mathf.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/physics.h"
#include "platform/engine/transform.h"
#include "platform/fps/hx_fp_input_mobile.h"
#include "platform/fps/hx_hierarchy.h"
#include "platform/touch/input_rig.h"

namespace ThumbSteering {

namespace {
constexpr float DEGREES = 180.0f / std::numbers::pi_v<float>;

// An angle of [0, 360) as a signed one: a camera pitched up reads 350, which is -10.
float Signed(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}
}  // namespace

Pose PoseOf(const Transform& root, const Transform& eye, const hx_FPInputMobile* input) {
    Pose pose;
    pose.feet = root.Position();
    // Yaw comes from the top of the hierarchy and pitch from the eye's local rotation, which keeps
    // the body's turn out of the pitch.
    pose.yaw = EulerAngles(hx_Hierarchy::Root(const_cast<Transform&>(root)).Rotation()).y;
    pose.eye = eye.Position();
    pose.pitch = Signed(EulerAngles(eye.localRotation.Value()).x);
    if (input != nullptr) pose.sensitivity = input->MouseLookSensitivity;
    return pose;
}

float Flat(const Vector3& v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

void WalkTowards(const Pose& pose, const Vector3& goal, InputRig& rig) {
    Vector3 toGoal = goal - pose.feet;
    toGoal.y = 0.0f;
    const float length = Flat(toGoal);
    if (length < 1e-3f) return;
    // Projects the goal's direction on the body's forward (s, c) and right (c, -s): at yaw 90 a
    // goal along +x gives Vertical 1 and Horizontal 0. Dividing by the length needs the early
    // return near zero.
    const float s = std::sin(pose.yaw / DEGREES);
    const float c = std::cos(pose.yaw / DEGREES);
    rig.SetAxis("Vertical", (toGoal.x * s + toGoal.z * c) / length);
    rig.SetAxis("Horizontal", (toGoal.x * c - toGoal.z * s) / length);
}

float LookAt(const Pose& pose, const Vector3& point, InputRig& rig) {
    const Vector3 d = point - pose.eye;
    const float wantYaw = std::atan2(d.x, d.z) * DEGREES;
    const float wantPitch = -std::atan2(d.y, std::max(Flat(d), 1e-3f)) * DEGREES;
    const float turn = Mathf::DeltaAngle(pose.yaw, wantYaw);
    const float tilt = wantPitch - pose.pitch;
    const auto axis = [](float degrees, float perUnit) {
        // At 5 degrees per unit, an error of 10 asks for 2, then is limited to MAX_TURN_AXIS
        // either way. A sensitivity of 0 gives 0 instead of a division by zero.
        return perUnit > 0.0f ? Mathf::Clamp(degrees / perUnit, -MAX_TURN_AXIS, MAX_TURN_AXIS) : 0.0f;
    };
    rig.SetAxis("Mouse X", axis(turn, pose.sensitivity.x));
    rig.SetAxis("Mouse Y", -axis(tilt, pose.sensitivity.y));  // the camera pitches down as the axis goes down
    // The larger error in degrees, measured before this turn takes effect.
    return std::max(std::fabs(turn), std::fabs(tilt));
}

void LetGo(InputRig& rig) {
    rig.SetAxis("Vertical", 0.0f);
    rig.SetAxis("Horizontal", 0.0f);
    rig.SetAxis("Mouse X", 0.0f);
    rig.SetAxis("Mouse Y", 0.0f);
}

bool ClearLine(const Vector3& from, const Vector3& to, const Transform& target) {
    RaycastHit hit;
    if (!Physics::Linecast(from, to, hit, DEFAULT_RAYCAST_LAYERS, QueryTriggers::Ignore)) return true;
    // A hit on the target's own hierarchy still counts as a clear line.
    const Transform* root = hit.Root();
    return root != nullptr && root == &hx_Hierarchy::Root(const_cast<Transform&>(target));
}

bool GoalWalk::NeedsGoal(const Vector3& from, float now, float reached, float longest) {
    // Progress is judged once per STUCK_SECONDS, not per call, since the distance covered in a
    // single frame would look like standing still. Too little of it drops the goal, so the return
    // below asks for a new one.
    if (now - checkedSince >= STUCK_SECONDS) {
        if (Flat(from - checkedAt) < STUCK_DISTANCE) has = false;
        checkedAt = from;
        checkedSince = now;
    }
    return !has || Flat(goal - from) < reached || now - since > longest;
}

void GoalWalk::Set(const Vector3& at, float now) {
    goal = at;
    has = true;
    since = now;
}

}  // namespace ThumbSteering
