#pragma once
// A crate that breaks once its hit points are gone: in that frame its rewards appear where it stood, the
// loose bodies around it are blown away and it is destroyed. Damage reaches it as the "ApplyDamage" message.

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/message_table.h"
#include "platform/engine/object_template.h"

class BreakableCrateWithReward : public WithMessages<BreakableCrateWithReward, Behaviour> {
public:
    static constexpr float UPWARDS_MODIFIER = 3.0f;

    float hitpoints = 100.0f;
    std::vector<ObjectTemplate> spawnobject;  // the rewards
    float radius = 3.0f;                      // of the blast
    float power = 100.0f;                     // of the blast

    void ApplyDamage(float damage);
    void Update() override;

    static MessageHandlers Handlers();

private:
    bool broken = false;
};
