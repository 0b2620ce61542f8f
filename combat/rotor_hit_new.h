#pragma once
// The spark of a rotor blade meeting something: its effect is made at the rotor when something enters its
// trigger, or at the contact point, facing along the contact normal, when it collides.

#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"

class RotorHitNEW : public Behaviour {
public:
    ObjectTemplate hitEffect;

    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
};
