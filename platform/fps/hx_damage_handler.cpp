/*
 * Keeps an object's health and turns hits into death, on the authority only. A hit arrives as a
 * bare amount or as a full record; the first form is turned into the second, which checks it,
 * lowers the health, reports it in multiplayer and calls Die at 0. Die spawns its objects, reports
 * the kill and hands over to DeathStep, and Reset makes the handler ready to die again. A registry
 * shared by the handlers on a device spares the walk up the hierarchy for colliders already seen.
 */
#include "platform/fps/hx_damage_handler.h"

#include <cmath>
#include <string>
#include <unordered_map>

#include "platform/core/device_context.h"
#include "platform/core/log.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/fps/hx_events.h"
#include "platform/fps/hx_gameplay.h"
#include "platform/fps/hx_hierarchy.h"
#include "platform/fps/hx_hit_messages.h"
#include "platform/fps/hx_respawner.h"

namespace {

struct Registered {
    std::weak_ptr<ObjectLife> collider;  // tells a collider from a later one at the same address
    Ref<hx_DamageHandler> handler;
};

using Registry = std::unordered_map<const Collider*, Registered>;

Registry& DeviceRegistry() {
    static DeviceLocal<Registry> registry;
    return registry.Get();
}

}  // namespace

void hx_DamageHandler::Awake() {
    CurrentHealth = MaxHealth;
}

void hx_DamageHandler::OnEnable() {
    Register();
}

// The colliders at and below this object whose nearest handler is this one.
void hx_DamageHandler::Register() {
    Registry& registry = DeviceRegistry();
    for (Collider* collider : GetGameObject().GetComponentsInChildren<Collider>(true)) {
        if (collider->GetGameObject().GetComponentInParent<hx_DamageHandler>() != this) continue;
        registry[collider] = Registered{collider->Life(), Ref<hx_DamageHandler>(this)};
    }
}

hx_DamageHandler* hx_DamageHandler::GetDamageHandlerOfCollider(const Collider& collider) {
    Registry& registry = DeviceRegistry();
    if (const auto it = registry.find(&collider); it != registry.end()) {
        // The entry counts only while both ends hold: the life must be this collider's own, and
        // the handler must still exist. Otherwise it is erased and the hierarchy is searched
        // again.
        if (it->second.collider.lock() == collider.Life() && it->second.handler)
            return it->second.handler.Get();
        registry.erase(it);
    }
    hx_DamageHandler* handler = collider.GetGameObject().GetComponentInParent<hx_DamageHandler>();
    // A miss is not remembered, so a handler added above the collider later is still found.
    if (handler != nullptr) registry[&collider] = Registered{collider.Life(), Ref<hx_DamageHandler>(handler)};
    return handler;
}

bool hx_DamageHandler::IsAuthority() {
    return hx_Gameplay::IsMaster();
}

void hx_DamageHandler::Damage(float damage) {
    hx_DamageInfo info{.Damage = damage};
    // With 25 announced, a message of 25 takes the whole announced record, while one of 10 stays
    // damage of unknown source.
    if (m_AnnouncedHit && m_AnnouncedHit->Damage == damage) info = *m_AnnouncedHit;
    // Cleared whether or not it matched, so an announcement serves one message at most.
    m_AnnouncedHit.reset();
    Damage(info);
}

void hx_DamageHandler::AnnounceMessageHit(const hx_DamageInfo* info) {
    if (info != nullptr)
        m_AnnouncedHit = *info;
    else
        m_AnnouncedHit.reset();
}

void hx_DamageHandler::Damage(const hx_DamageInfo& info) {
    if (!std::isfinite(info.Damage) || info.Damage < 0.0f) {
        Debug::LogError("hx_DamageHandler on '" + GetGameObject().GetName() + "': refused damage " +
                        std::to_string(info.Damage) + "; damage is a finite amount, 0 or more.");
        return;
    }
    if (!IsActiveAndEnabled() || m_Dead || CurrentHealth <= 0.0f) return;
    // In a match the master's outcome reaches this peer through the relays; applying it here too would
    // count every hit twice.
    if (!IsAuthority()) return;

    m_LastDamage = info;
    if (!m_LastDamage.OriginalSource) m_LastDamage.OriginalSource = info.Source;
    // Held at 0: 10 health hit for 25 leaves 0, not -15.
    CurrentHealth = std::fmax(CurrentHealth - info.Damage, 0.0f);

    if (hx_Gameplay::IsMultiplayer()) {
        Transform* source = m_LastDamage.OriginalSource.Get();
        hx_Events::TRANSMIT_DAMAGE.Send(
            Ref<Transform>(&hx_Hierarchy::Root(GetTransform())),
            Ref<Transform>(source != nullptr ? &hx_Hierarchy::Root(*source) : nullptr), info.Damage);
    }
    // Comes after the damage event, so the hit is sent before the kill it causes.
    if (CurrentHealth <= 0.0f) Die();
}

void hx_DamageHandler::Die() {
    if (m_Dead || !IsActiveAndEnabled()) return;
    // Set before the spawning and sending below, so a call that comes back into Die from there
    // returns at once.
    m_Dead = true;
    // Die can be called directly while health is left; a dead handler has none.
    if (CurrentHealth > 0.0f) CurrentHealth = 0.0f;

    const Vector3 position = GetTransform().Position();
    const Quaternion rotation = GetTransform().Rotation();
    for (const ObjectTemplate& spawn : DeathSpawnObjects) {
        if (spawn) spawn.Instantiate(position, rotation);
    }
    if (hx_Gameplay::IsMultiplayer() && hx_Gameplay::IsMaster())
        hx_Events::TRANSMIT_KILL.Send(Ref<Transform>(&hx_Hierarchy::Root(GetTransform())));
    DeathStep();
}

void hx_DamageHandler::DeathStep() {
    if (hx_Respawner* respawner = GetComponent<hx_Respawner>()) {
        respawner->OnOwnerDied();
        return;
    }
    GetGameObject().SetActive(false);
}

// Restores the handler's state only; it does not activate an object that DeathStep put away.
void hx_DamageHandler::Reset() {
    m_Dead = false;
    CurrentHealth = MaxHealth;
    m_LastDamage = hx_DamageInfo{};
}

MessageHandlers hx_DamageHandler::Handlers() {
    // Damage is overloaded, so the cast picks the form that takes the bare amount.
    return {Handler(hx_HitMessages::DAMAGE,
                    static_cast<void (hx_DamageHandler::*)(float)>(&hx_DamageHandler::Damage))};
}
