#pragma once
// A helicopter on the engine's rigid body. In each physics step the main rotor lifts it along its own up
// axis and tilts it by the pilot's stick, rights it towards level while it is less than 80 degrees off,
// and the tail rotor cancels the main rotor's turn (less what the pilot yaws). Each frame the pilot's
// collective ("HeliVertical2") spins the rotor up, holds it near hover or lets it down, with a dead zone
// around 0; flying burns fuel, and with 0.3 or less left the rotor cannot be spun up and winds down.
// Without a pilot the rotor winds down and nothing turns the helicopter: no torque carries over from one
// step to the next, nor from the last pilot's stick.
//
// The stick is the rig's, unless `pilotAxes` holds a pilot's stick from elsewhere (a pilot flying from
// another device of a match). Where `simulated` is off another device flies the helicopter: this copy
// neither moves the body nor changes the rotor speed or fuel, which come from that device; it only turns
// the rotor models.

#include <optional>
#include <vector>

#include "platform/core/math_types.h"
#include "platform/core/object.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/gui.h"
#include "platform/engine/message_table.h"
#include "platform/engine/renderer.h"
#include "platform/engine/rigidbody.h"

class Collider;

// A pilot's stick, each axis in [-1, 1].
struct HelicopterAxes {
    float pitch = 0.0f;       // "HeliVertical1"
    float collective = 0.0f;  // "HeliVertical2"
    float yaw = 0.0f;         // "HeliHorizontal1"
    float roll = 0.0f;        // "HeliHorizontal2"

    bool operator==(const HelicopterAxes&) const = default;
};

class HelicopterControllerNEW : public WithMessages<HelicopterControllerNEW, Behaviour> {
public:
    static constexpr float max_Rotor_Velocity = 7200.0f;  // degrees/s of the rotor model at full speed
    static constexpr bool main_Rotor_Active = true;       // the rotors take part in the physics
    static constexpr bool tail_Rotor_Active = true;
    static constexpr float LEVELLING_LIMIT = 80.0f;  // degrees off level beyond which it is not righted
    static constexpr float DEAD_ZONE = 0.2f;         // of the collective, either way
    static constexpr float CLIMB_RATE = 0.001f;      // rotor speed per frame per unit of collective
    static constexpr float HOVER_MIN = 0.796f;       // the hover rotor speed is drawn in [min, max]
    static constexpr float HOVER_MAX = 0.797f;
    static constexpr float FUEL_RESERVE = 0.3f;  // at or below this the rotor cannot be driven
    static constexpr float FUEL_EMPTY = 0.1f;    // fuel below this reads as none
    static constexpr float BLUR_ALPHA = 0.2f;    // rotor speed from which the blur discs show
    static constexpr float IDLE_ROTOR = 0.001f;  // without a pilot, a rotor this slow lifts and turns nothing

    float max_Rotor_Force = 22241.107f;       // N of the main rotor at full speed
    float max_tail_Rotor_Force = 15000.0f;    // N·m of the tail rotor per unit of its command
    float max_Tail_Rotor_Velocity = 2200.0f;  // degrees/s of the tail rotor model
    float forward_Rotor_Torque_Multiplier = 0.5f;
    float sideways_Rotor_Torque_Multiplier = 0.5f;
    float rotor_Velocity = 0.0f;       // 0..1
    float tail_Rotor_Velocity = 0.0f;  // the tail rotor's command
    float rotor_Rotation = 0.0f;       // degrees of the models
    float tail_Rotor_Rotation = 0.0f;
    float fuel = 100.0f;
    float rayDistance = 3.0f;     // m of the ground test below it
    Vector3 torqueValue{0.0f};    // torque summed in one physics step, in its own axes
    Vector3 controlTorque{0.0f};  // the pilot's stick as torque per unit of rotor force; zero without one
    bool controlsEnabled = false;
    bool disabled = false;  // controls damaged
    bool grounded = false;
    float alpha = 0.0f;                       // how see-through the blades are
    bool simulated = true;                    // off: another device flies it
    std::optional<HelicopterAxes> pilotAxes;  // a pilot's stick from elsewhere; none: the rig's

    Ref<GameObject> main_Rotor_GO;
    Ref<GameObject> tail_Rotor_GO;
    Ref<GameObject> noFuelSoundGO;    // its audio source sounds while the tank is empty
    Ref<AudioSource> rotatorSound;    // the rotor's loop, started with the helicopter
    Ref<Renderer> rotatorTextureGO1;  // the blur discs of the spinning rotors
    Ref<Renderer> rotatorTextureGO2;
    Ref<Renderer> bladesTextureGO;  // the blades, fading as the rotor speeds up
    GUIStyle mySkin;                // the fuel label's style
    Ref<GameObject> PlayerInCar;    // the pilot model
    Ref<Rigidbody> rb;
    Ref<AudioSource> aSource;  // pitched with the rotor speed

    // A pilot is in or out: the controls and the pilot model follow.
    void Status(bool s);
    // The stick it flies by now: `pilotAxes` when set, else the rig's (all 0 without a rig).
    HelicopterAxes Axes() const;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnGUI() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;

    static MessageHandlers Handlers();

private:
    void Rotors();
    void Controls(float frameTime);
    void ShowBlur(bool on);
    void SetNoFuelSound(bool on);
    bool Touching();
    void TurnRotorModels();

    std::vector<Ref<Collider>> touching;  // what it is in contact with
    bool modelsPlaced = false;            // the rotor models stand at their angles under the body
    bool restShown = false;               // an empty helicopter with a still rotor is shown so
};
