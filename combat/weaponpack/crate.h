#pragma once
// A breakable crate. It takes only "ApplyDamage" (the pack's explosions send it), so the weapons' rays,
// which send "Damage", never break it. The frame its hit points are gone it leaves its pieces and rewards.

#include <vector>

#include "combat/weaponpack/pack_messages.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"

class crate : public WithMessages<crate, Behaviour> {
public:
    float hitpoints = 100.0f;
    std::vector<ObjectTemplate> spawnobject;  // the pieces and rewards

    void ApplyDamage(float damage) { hitpoints -= damage; }
    void Update() override;

    static MessageHandlers Handlers() { return {Handler(PackMessages::APPLY_DAMAGE, &crate::ApplyDamage)}; }
};
