/*
 * Plays a level by setting the touch rig's axes and buttons once per frame. Drive finds the player
 * and the rig, deals with the finish screen, a flight and death, and only then looks for a target
 * and lets the first errand with work to do steer the walk. The fight and the errands share the
 * view and the trigger through viewTaken: an errand that turns the view sets it by way of Use, and
 * Drive then leaves both alone for that frame. The helicopter errand is a sequence of stages kept
 * in flight, which TakeHelicopter advances on foot and Fly advances once the player is inside.
 */
#include "app/offline_driver.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "combat/breakable_crate_with_reward.h"
#include "combat/helicopter_controller_new.h"
#include "combat/money_pickup_orma.h"
#include "combat/moving_obj.h"
#include "combat/vehicle_controls.h"
#include "combat/vehicle_script_new.h"
#include "platform/agents/agent_base.h"
#include "platform/agents/agent_spawner.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_damage_handler.h"
#include "platform/fps/hx_fp_camera.h"
#include "platform/fps/hx_fp_input_mobile.h"
#include "platform/touch/input_rig.h"
#include "shell/score_manager.h"

namespace {

using ThumbSteering::Flat;

constexpr float TAP_EVERY = 1.0f;       // seconds between two taps of "Interact" that got no answer
constexpr float BODY_RADIUS = 0.4f;     // of the player's capsule
constexpr float STAND_REACHED = 0.4f;   // metres from where it means to stand
constexpr float CRATE_SECONDS = 20.0f;  // longest it spends on one crate

// Accepts null, so a target whose handle has emptied counts as dead.
bool Alive(const AgentBase* agent) {
    return agent != nullptr && agent->IsActiveAndEnabled() && !agent->IsDead();
}

// The object's collider's centre, or its position without one.
Vector3 CentreOf(const GameObject& object) {
    const Collider* collider = object.GetComponent<Collider>();
    return collider != nullptr ? collider->GetBounds().center : object.GetTransform().Position();
}

// The helicopter of the level the player can get into, or null.
VehicleScriptNEW* HelicopterSeat() {
    for (HelicopterControllerNEW* heli : World::Current().FindObjectsOfType<HelicopterControllerNEW>()) {
        if (auto* seat = heli->GetComponent<VehicleScriptNEW>()) return seat;
    }
    return nullptr;
}

}  // namespace

OfflineDriver::OfflineDriver(uint32_t seed) : draws(seed) {}

bool OfflineDriver::FindPlayer() {
    // While in a vehicle the player is put away (inactive): the handle found before still holds it.
    if (!player) {
        player = GameObject::FindWithTag(MoneyPickupORMA::PLAYER_TAG);
        // The old eye belonged to the player that is gone, so it is cleared and looked up again
        // below.
        eye = Ref<Transform>();
    }
    if (!player) return false;
    if (!eye) {
        if (hx_FPCamera* camera = player->GetComponentInChildren<hx_FPCamera>(true))
            eye = Ref<Transform>(&camera->GetTransform());
    }
    if (!rig) rig = Ref<InputRig>(World::Current().FindObjectOfType<InputRig>());
    return eye && rig;
}

// Acts only on a change, so a trigger held for many frames is one press and adds one to pulls. The
// rig must have been found before the first change.
void OfflineDriver::Fire(bool on) {
    if (on == firing) return;
    firing = on;
    const hx_FPInputMobile* input = player ? player->GetComponent<hx_FPInputMobile>() : nullptr;
    const std::string button = input != nullptr ? input->attackButton : std::string("Attack");
    if (on) {
        rig->PressButton(button);
        ++pulls;
    } else {
        rig->ReleaseButton(button);
    }
}

void OfflineDriver::LetGo() {
    ThumbSteering::LetGo(*rig);
    rig->SetAxis(VehicleControls::HELI_VERTICAL1, 0.0f);
    rig->SetAxis(VehicleControls::HELI_VERTICAL2, 0.0f);
    Fire(false);
    target = Ref<AgentBase>();
}

void OfflineDriver::Drive() {
    if (stopped || !FindPlayer()) return;
    const ScoreManager* scores = ScoreManager::InstanceSM.Get();
    // Tested before the flight and before death, so the finish screen stops the driver in those
    // states too.
    if (scores != nullptr && scores->gameFinishedScreen && scores->gameFinishedScreen->ActiveInHierarchy()) {
        LetGo();
        stopped = true;
        return;
    }
    if (!player->ActiveSelf()) {
        Fly();
        return;
    }
    // The player is active again after the flight's last stage, which shows that the tap to get
    // out worked.
    if (flight == Flight::GetOut) NextFlightStage(Flight::Done);
    const hx_DamageHandler* health = player->GetComponent<hx_DamageHandler>();
    if (health != nullptr && (health->IsDead() || health->CurrentHealth <= 0.0f)) {
        LetGo();
        // Dropping the goal makes Roam choose a new one after the player is back, instead of
        // walking on to one chosen before the death.
        walk.Drop();
        return;
    }
    const ThumbSteering::Pose pose =
        ThumbSteering::PoseOf(player->GetTransform(), *eye, player->GetComponent<hx_FPInputMobile>());
    const bool fighting = LookForTarget(pose);
    // The errands say where to walk; the fight keeps the view and the trigger unless an errand needs them.
    const bool onErrand = TakeHelicopter(pose, fighting) || BreakCrate(pose, fighting) ||
                          TakeCoin(pose, fighting) || (!fighting && ShootTarget(pose));
    if (!onErrand && fighting) {
        // Closer to a soldier too far to shoot at; standing to shoot at one near enough.
        const Vector3 feet = target->GetTransform().Position();
        if (Flat(feet - pose.feet) > SHOOT_RANGE) {
            ThumbSteering::WalkTowards(pose, feet, *rig);
        } else {
            rig->SetAxis("Vertical", 0.0f);
            rig->SetAxis("Horizontal", 0.0f);
        }
    } else if (!onErrand) {
        Roam(pose);
    }
    // LookAt turns the view on each of these frames, but the trigger is held only within the
    // tolerance: 2 degrees off fires, 5 degrees off releases it. If an errand took the view, Use
    // has already settled the trigger.
    if (fighting && !viewTaken) {
        const Vector3 chest = target->GetTransform().Position() + Vector3(0.0f, CHEST_HEIGHT, 0.0f);
        Fire(ThumbSteering::LookAt(pose, chest, *rig) <= AIM_TOLERANCE);
    } else if (!viewTaken) {
        Fire(false);
    }
    viewTaken = false;
}

bool OfflineDriver::LookForTarget(const ThumbSteering::Pose& pose) {
    if (!Alive(target.Get())) target = Ref<AgentBase>();
    // The counter starts at 0, so the first call looks at once and later looks come every sixth
    // call. In between, a living target is kept even if it goes out of sight, and after a death up
    // to five calls can pass without a target.
    if (--framesToLook <= 0) {
        framesToLook = REACTION_FRAMES;
        target = Ref<AgentBase>(NearestVisibleAgent(pose.eye));
    }
    return static_cast<bool>(target);
}

float OfflineDriver::Use(const ThumbSteering::Pose& pose, const Vector3& point, bool fire) {
    const float off = ThumbSteering::LookAt(pose, point, *rig);
    Fire(fire && off <= AIM_TOLERANCE);
    viewTaken = true;
    return off;
}

AgentBase* OfflineDriver::NearestVisibleAgent(const Vector3& from) const {
    // Nearest first, so the rays stop at the first soldier in sight.
    std::vector<std::pair<float, AgentBase*>> seen;
    for (AgentBase* agent : AgentBase::All()) {
        if (!Alive(agent)) continue;
        const float distance = Flat(agent->GetTransform().Position() - from);
        if (distance <= SIGHT_RANGE) seen.emplace_back(distance, agent);
    }
    // A stable sort keeps soldiers at equal distance in the order of the list, so the choice does
    // not vary between runs.
    std::stable_sort(seen.begin(), seen.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, agent] : seen) {
        const Vector3 chest = agent->GetTransform().Position() + Vector3(0.0f, CHEST_HEIGHT, 0.0f);
        if (ThumbSteering::ClearLine(from, chest, agent->GetTransform())) return agent;
    }
    return nullptr;
}

// Returns true only while walking up or getting in, which keeps the later errands from running.
// With too low a score or no helicopter the stage stays NotYet and the test is made again next
// frame; GaveUp and Done are final.
bool OfflineDriver::TakeHelicopter(const ThumbSteering::Pose& pose, bool fighting) {
    const float now = Time::time();
    if (flight == Flight::NotYet) {
        const ScoreManager* scores = ScoreManager::InstanceSM.Get();
        if (scores == nullptr || scores->teamBlueScore < HELICOPTER_AFTER_KILLS) return false;
        seat = Ref<VehicleScriptNEW>(HelicopterSeat());
        if (!seat) return false;
        NextFlightStage(Flight::WalkUp);
        errandSince = now;
    }
    if (flight != Flight::WalkUp && flight != Flight::GetIn) return false;
    // The limit counts from when the errand was taken on, and being pushed back to WalkUp does not
    // restart it.
    if (!seat || now - errandSince > HELICOPTER_GIVE_UP) {
        NextFlightStage(Flight::GaveUp);
        return false;
    }
    // Beside the hull, on the side it comes from, facing the hull's middle.
    const GameObject& heli = seat->GetGameObject();
    const BoxCollider* hull = heli.GetComponent<BoxCollider>();
    // With a hull 3 m wide the player stands 1.5 + 1.0 + 0.4 = 2.9 m from the centre; without a
    // box collider half the width is taken as 1 m.
    const float halfWidth = hull != nullptr ? hull->Size().x / 2.0f : 1.0f;
    const Vector3 centre = CentreOf(heli);
    const Vector3 right = heli.GetTransform().Right();
    // The sign of the dot product tells which side of the hull the player is on, so it need not
    // walk round; exactly in line counts as the right side.
    const float side = glm::dot(pose.feet - centre, right) >= 0.0f ? 1.0f : -1.0f;
    Vector3 stand = centre + right * (side * (halfWidth + BESIDE_HULL + BODY_RADIUS));
    stand.y = pose.feet.y;
    const Vector3 hullAtEye(centre.x, pose.eye.y, centre.z);
    if (flight == Flight::WalkUp) {
        if (Flat(stand - pose.feet) > STAND_REACHED) {
            ThumbSteering::WalkTowards(pose, stand, *rig);
            if (!fighting) Use(pose, hullAtEye, false);
            return true;
        }
        NextFlightStage(Flight::GetIn);
        flightSince = now - TAP_EVERY;  // the first tap as soon as it faces the hull
    }
    rig->SetAxis("Vertical", 0.0f);
    rig->SetAxis("Horizontal", 0.0f);
    // Twice the distance that counts as arrival: it arrives within 0.4 m and goes back to walking
    // beyond 0.8 m, so a small push does not make it switch to and fro.
    if (Flat(stand - pose.feet) > 2.0f * STAND_REACHED) {
        NextFlightStage(Flight::WalkUp);  // pushed off its place
        return true;
    }
    // Use comes first in the condition so that the view keeps turning on frames when no tap is
    // due.
    if (Use(pose, hullAtEye, false) <= AIM_TOLERANCE && now - flightSince >= TAP_EVERY) {
        rig->TapButton(VehicleControls::INTERACT);
        flightSince = now;
        // Noted at each tap, as it is not yet known which one gets the player in. Fly measures its
        // heights from here.
        flightBase = heli.GetTransform().Position().y;
    }
    return true;
}

// Runs in place of the whole walking and fighting part while the player is inactive. Each timed
// stage also ends by its time limit, so a helicopter that never reaches the wanted height cannot
// hold the flight up for good.
void OfflineDriver::Fly() {
    const float now = Time::time();
    ThumbSteering::LetGo(*rig);
    Fire(false);
    if (!seat || !seat->vehicle) return;  // put away by something else: nothing to steer
    const float height = seat->vehicle->GetTransform().Position().y - flightBase;
    switch (flight) {
        case Flight::GetIn:
            // The controls are left alone until the seat reports the player inside.
            if (seat->inVehicle) NextFlightStage(Flight::Climb);
            break;
        case Flight::Climb:
            rig->SetAxis(VehicleControls::HELI_VERTICAL2, 1.0f);
            if (height >= CLIMB_TO || now - flightSince > CLIMB_SECONDS) NextFlightStage(Flight::Cruise);
            break;
        case Flight::Cruise:
            // The collective let go: the rotor eases to hovering speed; the stick takes it ahead.
            rig->SetAxis(VehicleControls::HELI_VERTICAL2, 0.0f);
            rig->SetAxis(VehicleControls::HELI_VERTICAL1, CRUISE_STICK);
            if (now - flightSince > CRUISE_SECONDS) NextFlightStage(Flight::Land);
            break;
        case Flight::Land:
            // Down on the collective eases the rotor below what holds the helicopter up.
            rig->SetAxis(VehicleControls::HELI_VERTICAL2, -1.0f);
            rig->SetAxis(VehicleControls::HELI_VERTICAL1, 0.0f);
            if (height < LANDED || now - flightSince > LAND_SECONDS) {
                NextFlightStage(Flight::GetOut);
                // Must follow NextFlightStage, which sets flightSince to now. Dating it back by
                // the full wait makes the first tap due on the next frame.
                flightSince = now - GET_OUT_SECONDS;
            }
            break;
        case Flight::GetOut:
            rig->SetAxis(VehicleControls::HELI_VERTICAL2, 0.0f);
            rig->SetAxis(VehicleControls::HELI_VERTICAL1, 0.0f);
            if (seat->inVehicle && now - flightSince >= GET_OUT_SECONDS) {
                rig->TapButton(VehicleControls::INTERACT);
                flightSince = now;
            }
            break;
        default:
            break;
    }
}

// Restarts the stage's clock, so the time limits in Fly each count from the start of their own
// stage.
void OfflineDriver::NextFlightStage(Flight next) {
    flight = next;
    flightSince = Time::time();
}

bool OfflineDriver::TakeCoin(const ThumbSteering::Pose& pose, bool fighting) {
    const MoneyPickupORMA* nearest = nullptr;
    // The limit doubles as the starting best distance: a coin 12 m away is fetched in peace (limit
    // 20) but passed over in a fight (limit 8).
    float best = fighting ? COIN_NEAR : COIN_RANGE;
    for (const MoneyPickupORMA* coin : World::Current().FindObjectsOfType<MoneyPickupORMA>()) {
        if (coin->takenMoney) continue;
        const float distance = Flat(coin->GetTransform().Position() - pose.feet);
        if (distance < best) {
            best = distance;
            nearest = coin;
        }
    }
    if (nearest == nullptr) return false;
    const Vector3 at = nearest->GetTransform().Position();
    ThumbSteering::WalkTowards(pose, at, *rig);
    if (!fighting) Use(pose, Vector3(at.x, pose.eye.y, at.z), false);
    // The errand has led away from the roaming goal, so Roam is made to choose a new one
    // afterwards.
    walk.Drop();
    return true;
}

bool OfflineDriver::BreakCrate(const ThumbSteering::Pose& pose, bool fighting) {
    const float now = Time::time();
    if (!CratesDue()) return false;
    // A crate still whole after the time limit goes on the given list and is not chosen again; a
    // broken one is ruled out by its hitpoints. Either way the next crate can be chosen in this
    // same call.
    if (crate && (crate->hitpoints <= 0.0f || now - errandSince > CRATE_SECONDS)) {
        if (crate->hitpoints > 0.0f) given.push_back(crate);
        crate = Ref<BreakableCrateWithReward>();
    }
    if (!crate) {
        float best = CRATE_RANGE;
        for (BreakableCrateWithReward* c : World::Current().FindObjectsOfType<BreakableCrateWithReward>()) {
            const Ref<BreakableCrateWithReward> ref(c);
            if (c->hitpoints <= 0.0f || std::find(given.begin(), given.end(), ref) != given.end()) continue;
            const float distance = Flat(c->GetTransform().Position() - pose.feet);
            if (distance < best) {
                best = distance;
                crate = ref;
            }
        }
        if (!crate) return false;
        errandSince = now;
    }
    // Up to it, fighting on the way; close by and in sight, the view and the trigger are the crate's.
    const Vector3 centre = CentreOf(crate->GetGameObject());
    const bool near = Flat(centre - pose.feet) <= CRATE_SHOOT_FROM;
    // Being near is not enough: with something in the line of fire it keeps walking towards the
    // crate.
    if (near && ThumbSteering::ClearLine(pose.eye, centre, crate->GetTransform())) {
        rig->SetAxis("Vertical", 0.0f);
        rig->SetAxis("Horizontal", 0.0f);
        Use(pose, centre, true);
    } else {
        ThumbSteering::WalkTowards(pose, centre, *rig);
        if (!fighting) Use(pose, Vector3(centre.x, pose.eye.y, centre.z), false);
    }
    walk.Drop();
    return true;
}

bool OfflineDriver::CratesDue() const {
    const ScoreManager* scores = ScoreManager::InstanceSM.Get();
    if (scores != nullptr && scores->teamBlueScore >= CRATES_AFTER_KILLS) return true;
    // An empty list of soldiers alone does not count, since a spawner in the level may still bring
    // some.
    return AgentBase::All().empty() && World::Current().FindObjectOfType<AgentSpawner>() == nullptr;
}

bool OfflineDriver::ShootTarget(const ThumbSteering::Pose& pose) {
    const MovingObj* nearest = nullptr;
    float best = SIGHT_RANGE;
    for (const MovingObj* board : World::Current().FindObjectsOfType<MovingObj>()) {
        const hx_DamageHandler* health = board->GetComponent<hx_DamageHandler>();
        if (health == nullptr || health->IsDead()) continue;
        const float distance = Flat(board->GetTransform().Position() - pose.feet);
        // The distance is compared first, so a line of sight is tested only for a target nearer
        // than the best so far.
        if (distance < best &&
            ThumbSteering::ClearLine(pose.eye, CentreOf(board->GetGameObject()), board->GetTransform())) {
            best = distance;
            nearest = board;
        }
    }
    if (nearest == nullptr) return false;
    rig->SetAxis("Vertical", 0.0f);
    rig->SetAxis("Horizontal", 0.0f);
    Use(pose, CentreOf(nearest->GetGameObject()), true);
    walk.Drop();
    return true;
}

void OfflineDriver::Roam(const ThumbSteering::Pose& pose) {
    if (walk.NeedsGoal(pose.feet, Time::time(), GOAL_REACHED, GOAL_SECONDS)) {
        // Most often towards the nearest soldier, which it will see on the way; now and then anywhere.
        const AgentBase* nearest = nullptr;
        // In effect no limit: unlike the search for a target, this one takes soldiers at any
        // distance and out of sight.
        float best = 1e9f;
        for (const AgentBase* agent : AgentBase::All()) {
            if (!Alive(agent)) continue;
            const float distance = Flat(agent->GetTransform().Position() - pose.feet);
            if (distance < best) {
                best = distance;
                nearest = agent;
            }
        }
        Vector3 goal =
            pose.feet + Vector3(draws.Across(ROAM_HALF_WIDTH), 0.0f, draws.Across(ROAM_HALF_WIDTH));
        // About seven goals in ten are a soldier's position when there is one. It is the position
        // at this moment, and the goal does not follow the soldier as it moves.
        if (nearest != nullptr && draws.Uniform() < 0.7f) goal = nearest->GetTransform().Position();
        walk.Set(goal, Time::time());
    }
    const Vector3& goal = walk.Goal();
    ThumbSteering::LookAt(pose, Vector3(goal.x, pose.eye.y, goal.z), *rig);
    ThumbSteering::WalkTowards(pose, goal, *rig);
}
