#pragma once
// What a shot does where it lands: the framework's bullet. It carries the damage and the name of the
// damage method, and its hit step hurts the hit object and its parents, tells them the direction the shot
// came from ("hitvector"), plays the impact sound and places the impact effect. The hit-scan bullet and the
// projectile find the hit; this class says what a hit does.

#include <string>

#include "platform/core/math_types.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/message.h"
#include "platform/engine/object_template.h"
#include "platform/fps/hx_damage_message.h"
#include "platform/fps/hx_hit_messages.h"

class Collider;
class Transform;

class hx_Bullet : public Behaviour {
public:
    float Damage = 10.0f;
    std::string DamageMethodName{hx_HitMessages::DAMAGE.Name().Text()};
    bool isAgentsBullet = false;  // fired by an enemy agent's gun
    bool soundOn = true;          // the game's sound setting, taken when the bullet is created
    Ref<AudioClip> ImpactSound;   // on the bullet's audio source, at a hit
    ObjectTemplate ImpactEffect;  // placed at the hit point, facing out of the surface
    Ref<Transform> Source;        // the root of whoever fired it; empty for a scene's own bullets
    hx_DamageType Type = hx_DamageType::Bullet;  // the kind of damage a damage handler is dealt

    // The hit step: the damage (the message unless SendsDamageMessage refuses it, and the hit collider's
    // damage handler), "hitvector", the impact sound and effect. `direction` is the way the shot travelled.
    void Hit(Collider& collider, const Vector3& point, const Vector3& normal, const Vector3& direction);
    bool HasHit() const { return hits > 0; }
    int HitCount() const { return hits; }

protected:
    // Whether a cast from `origin` along `direction` within `reach` can be made: finite values, a non-zero
    // direction (made unit in `unit`) and a reach above zero. Otherwise it logs, naming `kind`, and is false.
    bool CheckCast(const char* kind, const Vector3& origin, const Vector3& direction, float reach,
                   Vector3& unit) const;
    // Whether the hit sends the damage message: neither an agent's bullet does, nor any bullet in a level
    // the game calls a multiplayer match, where only damage handlers are hurt (through the master).
    virtual bool SendsDamageMessage() const;

private:
    int hits = 0;
};
