#pragma once
// A light that breaks: it takes "Damage", and the frame its hit points are gone it is replaced by its
// broken object.

#include "combat/weaponpack/pack_messages.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"

class breakablelight : public WithMessages<breakablelight, Behaviour> {
public:
    float hitpoints = 50.0f;
    ObjectTemplate brokenobject;

    void Damage(float damage) { hitpoints -= damage; }
    void Update() override;

    static MessageHandlers Handlers() { return {Handler(PackMessages::DAMAGE, &breakablelight::Damage)}; }
};
