#pragma once
// Props of the pack's practice level: a target the weapons and explosions can knock down, and a trip wire
// that arms something (a grenade lying in the grass) when the player walks through it.

#include "combat/weaponpack/pack_messages.h"
#include "platform/core/math_types.h"
#include "platform/engine/behaviour.h"

// A target that takes "Damage"; at 0 hit points it falls over (turned onto its back) and stands up
// again, whole, after `standUpTime`. "hitvector" carries the world point a ray hit it at.
class PracticeTarget : public WithMessages<PracticeTarget, Behaviour> {
public:
    float maxhitpoints = 100.0f;
    float hitpoints = 100.0f;
    float standUpTime = 4.0f;  // seconds down
    Vector3 lastHitPoint{0.0f};
    int hits = 0;   // "Damage" messages taken
    int downs = 0;  // times knocked down

    void Damage(float damage);
    // The pack's hit-scan sends the world point it hit (the framework's bullets send a direction).
    void hitvector(const Vector3& point) { lastHitPoint = point; }
    bool IsDown() const { return down; }

    static MessageHandlers Handlers() {
        return {Handler(PackMessages::DAMAGE, &PracticeTarget::Damage),
                Handler(PackMessages::HIT_VECTOR, &PracticeTarget::hitvector)};
    }

private:
    void FallOver();
    Routine StandUpLater();

    bool down = false;
};

// A trigger volume: the first collider tagged "Player" to enter it activates `armed`; it does nothing after.
class tripwire : public Behaviour {
public:
    Ref<GameObject> armed;
    bool sprung = false;

    void OnTriggerEnter(Collider& other) override;
};
