#pragma once
// A wheeled vehicle that blows apart. Damage takes its hit points down; at 0 it detonates: every behaviour
// in it stops, its use trigger goes, its wheels come off as loose bodies, the explosion is made at its body
// and its parts are let go. A player in it is ejected first.

#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/message_table.h"
#include "platform/engine/object_template.h"

class DetachNEW : public WithMessages<DetachNEW, Behaviour> {
public:
    static constexpr float WHEEL_MASS = 12.0f;  // kg of a loose wheel

    std::vector<Ref<GameObject>> unparentWheels;
    float hitPoints = 100.0f;
    ObjectTemplate explosion;
    Ref<GameObject> body;                   // where the explosion is made
    Ref<GameObject> trigger;                // the use trigger, gone with the vehicle
    std::shared_ptr<const Mesh> wheelMesh;  // the hull a loose wheel collides with

    void ApplyDamage(float damage);
    void Detonate();

    static MessageHandlers Handlers();

private:
    void LoosenWheel(GameObject& wheel) const;
};
