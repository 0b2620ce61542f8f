#pragma once
// The pack's melee enemy: it wanders around where it started until it sees the player in its view cone,
// then runs at it and, within reach, stops and attacks; its attack clip calls Attack at the blow. At no
// hit points it leaves its dead body, pushed from the last hit.

#include "combat/weaponpack/pack_enemy.h"

class creeper : public PackEnemy<creeper> {
public:
    static constexpr const char* CLASS_NAME = "creeper";
    static constexpr float DEATH_FORCE = 120.0f;
    static constexpr float BLOW_DAMAGE = 50.0f;

    void Awake() override;
    void Update() override;
    // The blow: "Damage" to the player and its parents, when there is a player.
    void Attack();

    static MessageHandlers Handlers() {
        MessageHandlers handlers = PackEnemy::Handlers();
        handlers.push_back(Handler(PackMessages::ATTACK, &creeper::Attack));
        return handlers;
    }

private:
    Animator::ParameterId attackId;
};
