#pragma once
// The pack's soldier: it wanders like the melee enemy, and when its sight ray along the view cone reaches
// the player it stops, turns to the player and turns its head there. It has no attack: it watches, and the
// level's other threats do the harm. Its walk is root motion: after each animation step the clip's move
// sets its agent's velocity, and the head look is given for the same step (headLook).

#include "combat/weaponpack/pack_enemy.h"
#include "platform/engine/transform.h"

// Where the head looks and how much of the body follows, as the look-at pass sets it.
struct HeadLook {
    Vector3 position{0.0f};
    float weight = 0.0f;  // of the whole look
    float bodyWeight = 0.0f;
    float headWeight = 0.0f;
    float eyesWeight = 0.0f;
};

class TrooperNPC : public PackEnemy<TrooperNPC> {
public:
    static constexpr const char* CLASS_NAME = "TrooperNPC";
    static constexpr float DEATH_FORCE = 2000.0f;
    static constexpr float BODY_LOOK = 0.7f;

    Ref<Transform> target;    // the point the head looks at
    float lookweight = 0.0f;  // 0 to 1: weight of the head look
    HeadLook headLook;        // the look-at pass's last values

    void Update() override;
    // The root-motion pass, then the look-at pass.
    void OnAnimatorMove() override;

    // Its wander step starts by letting the head go, and sets "speed" to its pace after the probes.
    void WanderBegins() { lookweight = 0.0f; }
    void WanderPace();
};
