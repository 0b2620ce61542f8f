#pragma once
// A helicopter's hit points. Damage takes them down; from half of the maximum on the helicopter is on fire:
// its controls stay off, its fire sounds and it loses BURN_RATE hit points a second. At 0 it detonates
// once, `detonationDelay` seconds later: the explosion is made where the health object is, a wreck in
// its place when there is one, and the helicopter is destroyed, its player ejected first. The helicopter
// object hears "Detonated" as it goes.
//
// Where `simulated` is off another device keeps the hit points: damage and burning change nothing here,
// and the detonation comes from that device.

#include "platform/core/object.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/gui.h"
#include "platform/engine/message_table.h"
#include "platform/engine/object_template.h"

class HelicopterControllerNEW;

class HelicopterHealthNEW : public WithMessages<HelicopterHealthNEW, Behaviour> {
public:
    static constexpr float BURN_RATE = 20.0f;  // hit points a second, once on fire

    float maximumHitPoints = 100.0f;
    float hitPoints = 100.0f;
    float detonationDelay = 0.0f;  // s from reaching 0 to the explosion
    ObjectTemplate explosion;
    ObjectTemplate deadReplacement;  // the wreck, a rigid body; none when empty
    Ref<GameObject> particle;        // the fire, its audio source the fire's sound
    Ref<HelicopterControllerNEW> controllScript;
    GUIStyle mySkin;  // the health label's style
    bool destroyed = false;
    bool simulated = true;  // off: another device keeps the hit points

    void ApplyDamage(float damage);
    void Detonate();

    void Update() override;
    void OnGUI() override;

    static MessageHandlers Handlers();

private:
    // Detonate after the delay, unless it is already on its way.
    void ScheduleDetonation();
};
