/*
 * Turns what the current device's world holds into touches on the rig, one call of Drive per
 * frame. Drive handles the wheel, walking, the choice of target, aim, zoom and trigger in that
 * order, so the aim uses the goal and target settled in the same frame. Wheel step, goal, target
 * and trigger state carry over between frames. The random choices share one generator, so adding,
 * removing or reordering a draw changes everything the player does afterwards.
 */
#include "app/match_driver.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "match/hx_mp_network_player.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_fp_camera.h"
#include "platform/fps/hx_fp_input_mobile.h"
#include "platform/fps/hx_item_pickup.h"
#include "platform/fps/hx_powerup.h"
#include "platform/touch/input_rig.h"
#include "platform/touch/touch_button.h"
#include "scenes/match_level_hud.h"

namespace {

using ThumbSteering::Flat;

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

MatchDriver::MatchDriver(uint32_t seed) : draws(seed) {}

hx_MPNetworkPlayer* MatchDriver::Target() const {
    return target.Get();
}

// Taps only when the toggle differs from what is wanted, since a tap every frame would flip it
// back and forth. While the wheel is in use nothing is tapped; Drive asks again each frame, so the
// change is merely delayed.
void MatchDriver::Zoom(InputRig& rig, bool wanted) {
    TouchButton* zoom = rig.FindTouchButton(match_level_hud::ZOOM_BUTTON);
    if (zoom == nullptr || zoom->Toggled() == wanted || wheelStep != 0) return;
    zoom->Tap();
    ++zoomToggles;
}

// Spreads open, pick and close over three successive frames, then returns to 0. If the wheel
// button is missing the sequence is dropped, as a step left above 0 would keep the zoom blocked.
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
            // A draw of 0.5 gives 1.5, cut to 1, so k is 2. Draws from 0 up to but not including 1
            // keep k within 1 to 3.
            const int k = 1 + static_cast<int>(draws.Uniform() * WHEEL_WEAPONS);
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
    ThumbSteering::LetGo(rig);
    if (firing) rig.ReleaseButton("Attack");
    firing = false;
    target = Ref<hx_MPNetworkPlayer>();
}

void MatchDriver::ChooseGoal(const Vector3& from) {
    // While the wheel is busy the test stops before the draw, so no random number is used up.
    if (wheelStep == 0 && draws.Uniform() < WHEEL_CHANCE) wheelStep = 1;
    const float roll = draws.Uniform();
    // With no pickup lying in the level, a roll that favours one falls through to a random floor
    // point.
    if (roll < PICKUP_CHANCE) {
        const std::vector<Vector3> pickups = PickupsLying();
        const auto nearest = std::min_element(
            pickups.begin(), pickups.end(),
            [&](const Vector3& a, const Vector3& b) { return Flat(a - from) < Flat(b - from); });
        if (nearest != pickups.end()) {
            walk.Set(*nearest, Time::time());
            goalIsPickup = true;
            return;
        }
    }
    goalIsPickup = false;
    // Drawn into named variables because the order in which function arguments are evaluated is
    // not fixed; drawing inside the call could swap x and z between compilers.
    const float x = draws.Across(FLOOR_HALF_WIDTH);
    const float z = draws.Across(FLOOR_HALF_WIDTH);
    walk.Set(Vector3(x, 0.0f, z), Time::time());
}

Transform* MatchDriver::Eye(const hx_MPNetworkPlayer& own) {
    // The camera is searched for only while the reference is empty, not every frame.
    if (!eye) {
        if (const hx_FPCamera* camera = own.GetComponentInChildren<hx_FPCamera>())
            eye = Ref<Transform>(const_cast<Transform*>(&camera->GetTransform()));
    }
    return eye.Get();
}

bool MatchDriver::InSight(const hx_MPNetworkPlayer& other, const Vector3& from) const {
    return ThumbSteering::ClearLine(from, other.Position() + Vector3(0.0f, CHEST_HEIGHT, 0.0f),
                                    other.GetTransform());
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
    // Compares distances alone, and stably: enemies equally far away keep their order in the
    // player list. Comparing whole pairs would fall back on pointer values, which can differ from
    // run to run.
    std::stable_sort(enemies.begin(), enemies.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, enemy] : enemies)
        if (InSight(*enemy, from)) return enemy;
    return nullptr;
}

void MatchDriver::Walk(const ThumbSteering::Pose& pose, InputRig& rig) {
    // A pickup needs the tighter radius: stopping 1 metre short, as for a floor point, would not
    // step onto it.
    const float reached = goalIsPickup ? PICKUP_REACHED : GOAL_REACHED;
    if (walk.NeedsGoal(pose.feet, Time::time(), reached, GOAL_SECONDS)) ChooseGoal(pose.feet);
    ThumbSteering::WalkTowards(pose, walk.Goal(), rig);
}

void MatchDriver::Drive(hx_MPNetworkPlayer& own, InputRig& rig) {
    Transform* view = Eye(own);
    // Dropping the goal as well makes the player choose a new one when it is alive again, instead
    // of resuming a walk begun before its death.
    if (own.Health() <= 0.0f || view == nullptr) {
        Release(rig);
        walk.Drop();
        return;
    }
    UseWheel(rig);
    const ThumbSteering::Pose pose =
        ThumbSteering::PoseOf(own.GetTransform(), *view, own.GetComponent<hx_FPInputMobile>());
    const Vector3& eyeAt = pose.eye;
    Walk(pose, rig);

    // Dropped at once, because the next look may be several frames away and the trigger would stay
    // held on a dead enemy until then.
    if (target && target->Health() <= 0.0f) target = Ref<hx_MPNetworkPlayer>();
    // Starts at 0, so the first frame looks immediately and then every sixth one does. A look that
    // finds nobody clears the target.
    if (--framesToLook <= 0) {
        framesToLook = REACTION_FRAMES;
        target = Ref<hx_MPNetworkPlayer>(NearestVisibleEnemy(own, eyeAt));
    }

    // Towards the enemy, or else towards the goal, level.
    const Vector3& goal = walk.Goal();
    const Vector3 aimAt =
        target ? target->Position() + Vector3(0.0f, CHEST_HEIGHT, 0.0f) : Vector3(goal.x, eyeAt.y, goal.z);
    const float off = ThumbSteering::LookAt(pose, aimAt, rig);

    if (target) targetSeenAt = Time::time();
    // The negative start value means no enemy seen yet, so there is no zoom. With an enemy last
    // seen at 10.0, zoom is still wanted at 10.9 and no longer at 11.0.
    Zoom(rig, targetSeenAt >= 0.0f && Time::time() - targetSeenAt < ZOOM_OUT_SECONDS);
    const bool onTarget = target && off <= AIM_TOLERANCE;
    // The rig is told only of changes, so one press holds the trigger until the aim drifts beyond
    // 4 degrees or the target is lost.
    if (onTarget == firing) return;
    firing = onTarget;
    if (firing)
        rig.PressButton("Attack");
    else
        rig.ReleaseButton("Attack");
}
