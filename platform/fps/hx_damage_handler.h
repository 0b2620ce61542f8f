#pragma once
// Health of a damageable object: current and maximum health, damage from a message or a damage record, and
// death once, when the health reaches 0. Only the authority applies damage: offline, or the master client in
// a multiplayer game, where each hit is raised as "TransmitDamage" (after the health is lowered) and each
// death as "TransmitKill", for the match's relays to send on; the other peers take health and deaths from
// those relays (CurrentHealth, Die). A collider's handler is found through a per-device registry.
//
//   target->SendMessageUpwards(hx_HitMessages::DAMAGE, 25.0f);
//   if (hx_DamageHandler* h = hx_DamageHandler::GetDamageHandlerOfCollider(*hit.collider)) h->Damage(info);

#include <optional>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/message_table.h"
#include "platform/engine/object_template.h"
#include "platform/fps/hx_damage_info.h"

class Collider;

class hx_DamageHandler : public WithMessages<hx_DamageHandler, Behaviour> {
public:
    float MaxHealth = 1.0f;
    float CurrentHealth = 0.0f;                     // set to MaxHealth when the handler wakes
    std::vector<ObjectTemplate> DeathSpawnObjects;  // made where the object dies (debris, effects)

    void Awake() override;
    void OnEnable() override;

    // The "Damage" message: damage of unknown source, unless a hit announced what it carries (below).
    virtual void Damage(float damage);
    // A hit about to reach this handler by the "Damage" message, which carries only the amount: the message
    // that follows, when its amount is this hit's, is dealt with the hit's sources and kind, so a shot by
    // message is still the shooter's (a kill in a match is scored to it). Null forgets the announcement.
    void AnnounceMessageHit(const hx_DamageInfo* info);
    // A negative or non-finite amount is logged and changes nothing; so does a hit on a dead, disabled or
    // inactive handler, or one on a peer that is not the authority.
    virtual void Damage(const hx_DamageInfo& info);
    // Dies once: later calls do nothing until Reset.
    virtual void Die();
    // Alive again at full health, as a respawn leaves it.
    virtual void Reset();

    bool IsDead() const { return m_Dead; }
    const hx_DamageInfo& LastDamage() const { return m_LastDamage; }
    // Who dealt the last damage (the original source when known); empty when gone.
    Ref<Transform> Source() const { return m_LastDamage.OriginalSource; }

    // The handler on the collider's object or its nearest parent with one; null when none. Remembered per
    // device until the collider or the handler is gone.
    static hx_DamageHandler* GetDamageHandlerOfCollider(const Collider& collider);

    static MessageHandlers Handlers();

protected:
    // What death does to the object once the framework's steps are done: the respawner on the object takes
    // it over; without one the object is put away (deactivated). A player stays and starts its Dead state.
    virtual void DeathStep();
    // Whether this device may change health: offline, or the master client.
    static bool IsAuthority();

private:
    void Register();

    bool m_Dead = false;
    hx_DamageInfo m_LastDamage;
    std::optional<hx_DamageInfo> m_AnnouncedHit;
};
