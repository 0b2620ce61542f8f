/*
 * Flies a helicopter from one shared value, rotor_Velocity, held between 0 and 1. Each frame
 * Update shows the rotor's current speed in sound, blades and fuel, then Controls changes that
 * speed and sets the tail command. Each physics step FixedUpdate turns the stick and both rotor
 * values into force and torque through Rotors, and records the ground contact that Controls reads.
 * Status switches the pilot's control on and off.
 */
#include "combat/helicopter_controller_new.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "combat/hud_lookup.h"
#include "combat/vehicle_controls.h"
#include "combat/vehicle_messages.h"
#include "platform/core/mathf.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/physics.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/touch/input_rig.h"

using namespace VehicleControls;

namespace {

const Vector3 UP(0.0f, 1.0f, 0.0f);

float DegreesBetween(const Vector3& a, const Vector3& b) {
    const float cosine = glm::dot(glm::normalize(a), glm::normalize(b));
    // Rounding can push the cosine just past 1, where acos gives NaN; the clamp prevents that.
    return glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
}

}  // namespace

MessageHandlers HelicopterControllerNEW::Handlers() {
    return {Handler(VehicleMessages::STATUS, &HelicopterControllerNEW::Status)};
}

void HelicopterControllerNEW::Status(bool s) {
    controlsEnabled = s;
    if (PlayerInCar) PlayerInCar->SetActive(s);
}

HelicopterAxes HelicopterControllerNEW::Axes() const {
    // Axes set in pilotAxes take precedence over the touch rig.
    if (pilotAxes) return *pilotAxes;
    const InputRig* rig = HudLookup::Rig(*this);
    if (rig == nullptr) return {};
    return {.pitch = rig->GetAxis(HELI_VERTICAL1),
            .collective = rig->GetAxis(HELI_VERTICAL2),
            .yaw = rig->GetAxis(HELI_HORIZONTAL1),
            .roll = rig->GetAxis(HELI_HORIZONTAL2)};
}

void HelicopterControllerNEW::Awake() {
    ShowBlur(false);
}

void HelicopterControllerNEW::Start() {
    if (!rotatorSound) return;
    rotatorSound->loop = true;
    rotatorSound->Play();
}

void HelicopterControllerNEW::FixedUpdate() {
    if (!simulated) return;
    // Summed afresh each step; an empty helicopter keeps no stick from its last pilot.
    torqueValue = Vector3(0.0f);
    controlTorque = Vector3(0.0f);
    if (controlsEnabled) {
        const HelicopterAxes stick = Axes();
        // The constant 1 on y is the main rotor's turning effect on the body, which the tail rotor
        // has to cancel.
        controlTorque = Vector3(stick.pitch * forward_Rotor_Torque_Multiplier, 1.0f,
                                -(stick.roll * sideways_Rotor_Torque_Multiplier));
    }
    // An empty helicopter whose rotor has stopped adds no force, torque or levelling: its step is skipped,
    // so a parked one costs nothing.
    if (!controlsEnabled && rotor_Velocity < IDLE_ROTOR) return;
    Rotors();
    // The ray is cast only while something touches the body, so a near pass over the ground does
    // not count as landed.
    grounded = Touching() && Physics::Raycast(GetTransform().Position(), -UP, rayDistance);
}

void HelicopterControllerNEW::Rotors() {
    Transform& t = GetTransform();
    if (main_Rotor_Active) {
        torqueValue += controlTorque * max_Rotor_Force * rotor_Velocity;
        // The force follows the body's own up, so tilting turns part of the lift into travel.
        if (rb) rb->AddRelativeForce(UP * max_Rotor_Force * rotor_Velocity / 3.0f);
        if (DegreesBetween(UP, t.Up()) < LEVELLING_LIMIT) {
            const Quaternion level = Euler(Vector3(0.0f, EulerAngles(t.Rotation()).y, 0.0f));
            // The target keeps the yaw and drops pitch and roll. At rotor speed 0.5, a 0.02 s step
            // closes 2% of the gap.
            t.SetRotation(Slerp(t.Rotation(), level, Time::deltaTime() * rotor_Velocity * 2.0f));
        }
    }
    // With main force 300, rotor speed 0.5 and tail force 15, Controls sets a tail command of 10;
    // 15 * 10 then cancels the main rotor's 150.
    if (tail_Rotor_Active) torqueValue -= UP * max_tail_Rotor_Force * tail_Rotor_Velocity;
    if (rb) rb->AddRelativeTorque(torqueValue);
}

void HelicopterControllerNEW::Update() {
    // Empty with the rotor still, each frame would show and set what the last one did.
    const bool resting = !controlsEnabled && rotor_Velocity == 0.0f;
    if (resting && restShown) return;
    // The first resting frame still runs, so the stopped state is shown once before frames are
    // skipped.
    restShown = resting;
    const float frameTime = Time::deltaTime();
    if (aSource) aSource->pitch = rotor_Velocity;
    alpha = rotor_Velocity;
    // Opacity is 1.2 - alpha: the blades are at 0.7 at half speed and 0.2 at full, as the blur
    // discs take over.
    if (bladesTextureGO) {
        if (Ref<Material> blades = bladesTextureGO->GetMaterial())
            blades->color = Color{1, 1, 1, 1.2f - alpha};
    }
    ShowBlur(alpha > BLUR_ALPHA);
    // Full rotor speed burns one unit of fuel in three seconds.
    if (simulated && fuel > 0.0f && rotor_Velocity > BLUR_ALPHA) fuel -= rotor_Velocity / 3.0f * frameTime;
    TurnRotorModels();
    rotor_Rotation += max_Rotor_Velocity * rotor_Velocity * frameTime;
    tail_Rotor_Rotation += max_Tail_Rotor_Velocity * rotor_Velocity * frameTime;
    if (simulated) Controls(frameTime);
}

void HelicopterControllerNEW::TurnRotorModels() {
    // A model under the body keeps its angle as the body moves: with the rotor still there is nothing to set.
    if (rotor_Velocity == 0.0f && modelsPlaced) return;
    modelsPlaced = true;
    // With the body's rotation first in the product, the rotors spin about the helicopter's own
    // axes however it is tilted.
    const Quaternion body = GetTransform().Rotation();
    if (main_Rotor_GO)
        main_Rotor_GO->GetTransform().SetRotation(body * Euler(Vector3(0.0f, rotor_Rotation * 0.5f, 0.0f)));
    if (tail_Rotor_GO)
        tail_Rotor_GO->GetTransform().SetRotation(body * Euler(Vector3(tail_Rotor_Rotation, 0.0f, 0.0f)));
}

void HelicopterControllerNEW::Controls(float frameTime) {
    // The tail command that cancels the main rotor's turn.
    float tail = max_Rotor_Force * rotor_Velocity / max_tail_Rotor_Force;
    const HelicopterAxes stick = Axes();
    const float collective = stick.collective;
    const float yaw = stick.yaw;
    if (disabled) {
        // FixedUpdate then leaves out the main rotor's torque while the tail command remains, so
        // an active tail rotor spins the body.
        controlsEnabled = false;
        tail -= yaw;
    } else if (controlsEnabled) {
        // A stick inside the dead zone but not exactly centred matches no case here, so the rotor
        // speed holds.
        if (collective > DEAD_ZONE && fuel > FUEL_RESERVE) {
            rotor_Velocity += collective * CLIMB_RATE;
        } else if (collective == 0.0f && fuel > FUEL_RESERVE) {
            rotor_Velocity =
                Mathf::Lerp(rotor_Velocity, Random::Range(HOVER_MIN, HOVER_MAX), frameTime / 6.0f);
        }
        if (collective < -DEAD_ZONE) {
            // The speed at which full rotor force would equal the weight: mass 100, gravity 9.81
            // and force 2000 give about 0.49. Rotors applies only a third of that as lift, so the
            // helicopter sinks.
            const float sinking = rb ? rb->Mass() * std::fabs(Physics::Gravity().y) / max_Rotor_Force : 0.0f;
            rotor_Velocity = Mathf::Lerp(rotor_Velocity, sinking, frameTime / 3.0f);
        }
        if (rotor_Velocity > 0.4f) tail -= yaw;
    } else {
        rotor_Velocity = Mathf::Lerp(rotor_Velocity, 0.0f, frameTime / 20.0f);
        // With no pilot the main rotor adds no torque, so a tail command would turn the body.
        tail = 0.0f;
    }
    tail_Rotor_Velocity = tail;
    if (fuel < FUEL_RESERVE) {
        rotor_Velocity = Mathf::Lerp(rotor_Velocity, 0.0f, frameTime / 15.0f);
        SetNoFuelSound(true);
    }
    // Comes after the low-fuel switch so that a landed, empty helicopter with a nearly still rotor
    // falls silent.
    if (grounded && rotor_Velocity < 0.1f && fuel <= 0.0f) SetNoFuelSound(false);
    rotor_Velocity = Mathf::Clamp01(rotor_Velocity);
    if (fuel < FUEL_EMPTY) fuel = 0.0f;
}

void HelicopterControllerNEW::OnGUI() {
    if (!controlsEnabled) return;
    char amount[32];
    std::snprintf(amount, sizeof amount, "%.2f", static_cast<double>(fuel));
    GUI::Label(Rect{40, 40, 150, 80}, " Fuel: ", mySkin);
    GUI::Label(Rect{90, 40, 150, 80}, amount, mySkin);
}

void HelicopterControllerNEW::OnCollisionEnter(const Collision& collision) {
    if (collision.collider) touching.push_back(collision.collider);
}

void HelicopterControllerNEW::OnCollisionExit(const Collision& collision) {
    // Removes every entry for this collider, even if it was added more than once.
    std::erase(touching, collision.collider);
}

bool HelicopterControllerNEW::Touching() {
    std::erase(touching, nullptr);  // a collider destroyed while touching ends its contact
    return !touching.empty();
}

void HelicopterControllerNEW::ShowBlur(bool on) {
    if (rotatorTextureGO1) rotatorTextureGO1->enabled = on;
    if (rotatorTextureGO2) rotatorTextureGO2->enabled = on;
}

void HelicopterControllerNEW::SetNoFuelSound(bool on) {
    if (!noFuelSoundGO) return;
    if (auto* sound = noFuelSoundGO->GetComponent<AudioSource>()) sound->SetEnabled(on);
}
