#include "app/match_driver.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "match/hx_mp_network_player.h"
#include "platform/core/mathf.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_fp_camera.h"
#include "platform/fps/hx_fp_input_mobile.h"
#include "platform/fps/hx_hierarchy.h"
#include "platform/fps/hx_item_pickup.h"
#include "platform/fps/hx_powerup.h"
#include "platform/touch/input_rig.h"
#include "platform/touch/touch_button.h"
#include "scenes/match_level_hud.h"

namespace {

constexpr float DEGREES = 180.0f / std::numbers::pi_v<float>;

float Flat(const Vector3& v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

// An angle of [0, 360) as a signed one: a camera pitched up reads 350, which is -10.
float Signed(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

// Where something can be taken by walking over it: item pickups and power-ups still lying there.
std::vector<Vector3> PickupsLying() {
    std::vector<Vector3> at;
    World& world = World::Current();
    for (const hx_ItemPickup* pickup : world.FindObjectsOfType<hx_ItemPickup>())
        if (pickup->IsActiveAndEnabled() && !pickup->IsDepleted())
            at.push_back(pickup->GetTransform().Position());
    for (const hx_Powerup* powerup : world.FindObjectsOfType<hx_Powerup>())
        if (powerup->IsActiveAndEnabled() && !powerup->IsDepleted())
            at.push_back(powerup->GetTransform().Position());
    return at;
}

}  // namespace

MatchDriver::MatchDriver(uint32_t seed) : random(seed) {}

hx_MPNetworkPlayer* MatchDriver::Target() const {
    return target.Get();
}

float MatchDriver::Uniform() {
    // 24 bits of the generator's word: the same value from every standard library.
    return static_cast<float>(random() >> 8) * (1.0f / 16777216.0f);
}

void MatchDriver::Zoom(InputRig& rig, bool wanted) {
    TouchButton* zoom = rig.FindTouchButton(match_level_hud::ZOOM_BUTTON);
    if (zoom == nullptr || zoom->Toggled() == wanted || wheelStep != 0) return;
    zoom->Tap();
    ++zoomToggles;
}

void MatchDriver::UseWheel(InputRig& rig) {
    if (wheelStep == 0) return;
    TouchButton* wheel = rig.FindTouchButton(match_level_hud::WHEEL_BUTTON);
    if (wheel == nullptr) {
        wheelStep = 0;
        return;
    }
    switch (wheelStep) {
        case 1:
        case 3:
            wheel->Tap();
            break;
        case 2: {
            const int k = 1 + static_cast<int>(Uniform() * WHEEL_WEAPONS);
            rig.TapButton("Weapon" + std::to_string(k) + "Button");
            ++wheelPicks;
            break;
        }
        default:
            break;
    }
    wheelStep = wheelStep == 3 ? 0 : wheelStep + 1;
}

void MatchDriver::Release(InputRig& rig) {
    rig.SetAxis("Vertical", 0.0f);
    rig.SetAxis("Horizontal", 0.0f);
    rig.SetAxis("Mouse X", 0.0f);
    rig.SetAxis("Mouse Y", 0.0f);
    if (firing) rig.ReleaseButton("Attack");
    firing = false;
    target = Ref<hx_MPNetworkPlayer>();
}

void MatchDriver::ChooseGoal(const Vector3& from) {
    hasGoal = true;
    goalSince = Time::time();
    if (wheelStep == 0 && Uniform() < WHEEL_CHANCE) wheelStep = 1;
    const float roll = Uniform();
    if (roll < PICKUP_CHANCE) {
        const std::vector<Vector3> pickups = PickupsLying();
        const auto nearest = std::min_element(
            pickups.begin(), pickups.end(),
            [&](const Vector3& a, const Vector3& b) { return Flat(a - from) < Flat(b - from); });
        if (nearest != pickups.end()) {
            goal = *nearest;
            goalIsPickup = true;
            return;
        }
    }
    goalIsPickup = false;
    const float x = (Uniform() * 2.0f - 1.0f) * FLOOR_HALF_WIDTH;
    const float z = (Uniform() * 2.0f - 1.0f) * FLOOR_HALF_WIDTH;
    goal = Vector3(x, 0.0f, z);
}

Transform* MatchDriver::Eye(const hx_MPNetworkPlayer& own) {
    if (!eye) {
        if (const hx_FPCamera* camera = own.GetComponentInChildren<hx_FPCamera>())
            eye = Ref<Transform>(const_cast<Transform*>(&camera->GetTransform()));
    }
    return eye.Get();
}

bool MatchDriver::InSight(const hx_MPNetworkPlayer& other, const Vector3& from) const {
    const Vector3 chest = other.Position() + Vector3(0.0f, CHEST_HEIGHT, 0.0f);
    RaycastHit hit;
    if (!Physics::Linecast(from, chest, hit, DEFAULT_RAYCAST_LAYERS, QueryTriggers::Ignore)) return true;
    const Transform* root = hit.Root();
    return root != nullptr && root == &hx_Hierarchy::Root(const_cast<Transform&>(other.GetTransform()));
}

hx_MPNetworkPlayer* MatchDriver::NearestVisibleEnemy(const hx_MPNetworkPlayer& own,
                                                     const Vector3& from) const {
    // Nearest first, so the rays stop at the first enemy in sight.
    std::vector<std::pair<float, hx_MPNetworkPlayer*>> enemies;
    for (hx_MPNetworkPlayer* other : hx_MPNetworkPlayer::Players()) {
        if (other == nullptr || other == &own || other->TeamNumber == own.TeamNumber) continue;
        if (other->Health() <= 0.0f) continue;
        const float distance = Flat(other->Position() - from);
        if (distance <= SIGHT_RANGE) enemies.emplace_back(distance, other);
    }
    std::stable_sort(enemies.begin(), enemies.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, enemy] : enemies)
        if (InSight(*enemy, from)) return enemy;
    return nullptr;
}

void MatchDriver::Walk(const Vector3& from, float yaw, InputRig& rig) {
    const float now = Time::time();
    if (now - checkedSince >= STUCK_SECONDS) {
        if (Flat(from - checkedAt) < STUCK_DISTANCE) hasGoal = false;  // against a wall or a player
        checkedAt = from;
        checkedSince = now;
    }
    const float reached = goalIsPickup ? PICKUP_REACHED : GOAL_REACHED;
    if (!hasGoal || Flat(goal - from) < reached || now - goalSince > GOAL_SECONDS) ChooseGoal(from);
    Vector3 toGoal = goal - from;
    toGoal.y = 0.0f;
    const float length = Flat(toGoal);
    if (length < 1e-3f) return;
    // The move axes are the player's own: forward along its facing, right across it.
    const float s = std::sin(yaw / DEGREES);
    const float c = std::cos(yaw / DEGREES);
    rig.SetAxis("Vertical", (toGoal.x * s + toGoal.z * c) / length);
    rig.SetAxis("Horizontal", (toGoal.x * c - toGoal.z * s) / length);
}

void MatchDriver::Drive(hx_MPNetworkPlayer& own, InputRig& rig) {
    Transform* view = Eye(own);
    if (own.Health() <= 0.0f || view == nullptr) {
        Release(rig);
        hasGoal = false;
        return;
    }
    UseWheel(rig);
    const Vector3 from = own.Position();
    const Vector3 eyeAt = view->Position();
    const float yaw = EulerAngles(own.Rotation()).y;
    const float pitch = Signed(EulerAngles(view->localRotation.Value()).x);
    Walk(from, yaw, rig);

    if (target && target->Health() <= 0.0f) target = Ref<hx_MPNetworkPlayer>();
    if (--framesToLook <= 0) {
        framesToLook = REACTION_FRAMES;
        target = Ref<hx_MPNetworkPlayer>(NearestVisibleEnemy(own, eyeAt));
    }

    // Towards the enemy, or else towards the goal, level.
    const Vector3 aimAt =
        target ? target->Position() + Vector3(0.0f, CHEST_HEIGHT, 0.0f) : Vector3(goal.x, eyeAt.y, goal.z);
    const Vector3 d = aimAt - eyeAt;
    const float wantYaw = std::atan2(d.x, d.z) * DEGREES;
    const float wantPitch = -std::atan2(d.y, std::max(Flat(d), 1e-3f)) * DEGREES;
    const float turn = Mathf::DeltaAngle(yaw, wantYaw);
    const float tilt = wantPitch - pitch;
    Vector2 sensitivity{5.0f, 5.0f};
    if (const hx_FPInputMobile* input = own.GetComponent<hx_FPInputMobile>())
        sensitivity = input->MouseLookSensitivity;
    const auto axis = [](float degrees, float perUnit) {
        return perUnit > 0.0f ? Mathf::Clamp(degrees / perUnit, -MAX_TURN_AXIS, MAX_TURN_AXIS) : 0.0f;
    };
    rig.SetAxis("Mouse X", axis(turn, sensitivity.x));
    rig.SetAxis("Mouse Y", -axis(tilt, sensitivity.y));  // the camera pitches down as the axis goes down

    if (target) targetSeenAt = Time::time();
    Zoom(rig, targetSeenAt >= 0.0f && Time::time() - targetSeenAt < ZOOM_OUT_SECONDS);
    const bool onTarget = target && std::fabs(turn) <= AIM_TOLERANCE && std::fabs(tilt) <= AIM_TOLERANCE;
    if (onTarget == firing) return;
    firing = onTarget;
    if (firing)
        rig.PressButton("Attack");
    else
        rig.ReleaseButton("Attack");
}
