#pragma once
// The weapon pack's thrown grenade: it explodes when its fuse runs out or once "Damage" has taken its hit
// points, whichever comes first, and only once: the explosion object it leaves deals the blast.

#include "combat/weaponpack/pack_messages.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"

class grenade : public WithMessages<grenade, Behaviour> {
public:
    ObjectTemplate explosion;  // created where the grenade explodes
    float waitTime = 2.0f;     // the fuse, seconds from the grenade's start
    float hitpoints = 50.0f;

    // The receiver of "Damage".
    void Damage(float damage) { hitpoints -= damage; }
    bool Exploded() const { return exploded; }

    static MessageHandlers Handlers() { return {Handler(PackMessages::DAMAGE, &grenade::Damage)}; }

    void Start() override;
    void Update() override;

private:
    Routine Fuse();
    void Explode();

    bool exploded = false;  // the fuse and the hit points can both come due in one frame
};
