/*
 * Carries an object from death to respawn: OnOwnerDied marks it dead and the authority's timer
 * leads to PickSpawnPoint, which stores a placement and calls Respawn. m_Placement is the
 * hand-over between the two, so it must be set before Respawn runs.
 */
#include "platform/fps/hx_respawner.h"

#include <optional>

#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/fps/hx_damage_handler.h"
#include "platform/fps/hx_events.h"
#include "platform/fps/hx_gameplay.h"
#include "platform/fps/hx_hierarchy.h"
#include "platform/fps/hx_spawn_point.h"

void hx_Respawner::Awake() {
    m_InitialPlacement.position = GetTransform().Position();
    m_InitialPlacement.rotation = GetTransform().Rotation();
    m_Placement = m_InitialPlacement;
    m_Renderer = GetComponent<Renderer>();
}

void hx_Respawner::OnOwnerDied() {
    // Set before the object is deactivated, so code that runs on the disable already finds its
    // owner dead.
    m_OwnerDead = true;
    if (HidesWhileDead()) GetGameObject().SetActive(false);
    if (hx_Gameplay::IsMaster()) StartTimer();
}

bool hx_Respawner::OwnerDead() const {
    if (m_OwnerDead) return true;
    // A health that arrived in a state, dead already, puts the object away without a death here.
    const hx_DamageHandler* handler = GetComponent<hx_DamageHandler>();
    return handler != nullptr && handler->CurrentHealth <= 0.0f;
}

void hx_Respawner::StartTimer() {
    // A maximum below the minimum is raised to it: 5 and 3 give a delay of 5. A negative delay
    // becomes 0 below.
    const float delay = Random::Range(MinRespawnTime, std::max(MinRespawnTime, MaxRespawnTime));
    // Kept across scene loads only as long as this respawner lives: the timer ends with it.
    hx_Timer::In(m_Timer, std::max(delay, 0.0f), [this] { PickSpawnPoint(); }, {.owner = this});
}

void hx_Respawner::Reset() {
    if (OwnerDead()) StartTimer();
}

hx_Placement hx_Respawner::ChoosePlacement() const {
    switch (m_SpawnMode) {
        case SpawnMode::SamePosition:
            return m_InitialPlacement;
        case SpawnMode::SpawnPoint:
            if (std::optional<hx_Placement> found =
                    hx_SpawnPoint::GetRandomPlacement(ObstructionRadius, SpawnPointTag))
                return *found;
            return m_InitialPlacement;
        case SpawnMode::Count:
            break;
    }
    return m_InitialPlacement;
}

void hx_Respawner::PickSpawnPoint() {
    m_Placement = ChoosePlacement();
    Respawn();
}

void hx_Respawner::PickSpawnPoint(const Vector3& position, const Quaternion& rotation) {
    m_Placement.position = position;
    m_Placement.rotation = rotation;
    Respawn();
}

void hx_Respawner::Place(const hx_Placement& placement) {
    GetTransform().SetPosition(placement.position);
    GetTransform().SetRotation(placement.rotation);
}

void hx_Respawner::Respawn() {
    // A respawn can also come from outside the timer; left running, the timer would respawn the
    // object a second time.
    m_Timer.Cancel();
    m_OwnerDead = false;
    // Moved before it is activated, so a hidden object reappears at its placement and not where it
    // died.
    Place(m_Placement);
    GetGameObject().SetActive(true);
    // For a player's handler this stops Dead, so it comes last of the local steps: listeners then
    // find the player placed and active.
    if (hx_DamageHandler* handler = GetComponent<hx_DamageHandler>()) handler->Reset();
    if (hx_Gameplay::IsMultiplayer() && hx_Gameplay::IsMaster())
        hx_Events::TRANSMIT_RESPAWN.Send(Ref<Transform>(&hx_Hierarchy::Root(GetTransform())), m_Placement);
}
