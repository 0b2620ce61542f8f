#pragma once
// Brings a dead object back: after a random time between the minimum and maximum respawn time (on the
// framework's timer, so it runs while the object is put away), at the place its spawn mode picks: where it
// started, or a clear spawn point carrying its tag, falling back to where it started when none is clear.
// Only the authority respawns by itself (offline, or the master, which raises "TransmitRespawn"); the
// other peers respawn when the master's relay tells them.

#include <iterator>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/renderer.h"
#include "platform/fps/hx_placement.h"
#include "platform/fps/hx_timer.h"

class hx_Respawner : public Behaviour {
public:
    enum class SpawnMode { SamePosition, SpawnPoint, Count };
    static constexpr const char* SPAWN_MODE_NAMES[] = {"SamePosition", "SpawnPoint"};
    static_assert(std::size(SPAWN_MODE_NAMES) == static_cast<size_t>(SpawnMode::Count));

    SpawnMode m_SpawnMode = SpawnMode::SamePosition;
    std::string SpawnPointTag;    // empty: any spawn point
    float MinRespawnTime = 3.0f;  // seconds after death
    float MaxRespawnTime = 3.0f;
    float ObstructionRadius = 0.5f;  // the clear space a spawn point must have

    void Awake() override;

    // The damage handler on this object died: put the object away and, on the authority, start the
    // respawn timer.
    virtual void OnOwnerDied();
    // Picks the placement by the spawn mode and respawns there.
    void PickSpawnPoint();
    // Respawns at a placement the master chose.
    void PickSpawnPoint(const Vector3& position, const Quaternion& rotation);
    // Back at the chosen placement, alive, active; the authority in a match raises "TransmitRespawn".
    virtual void Respawn();
    // Starts the respawn timer anew from now when the owner is dead, whether or not a timer was running
    // here: a device that was not the authority when its owner died has none. A live owner's stays off.
    void Reset();

    bool IsWaiting() const { return m_Timer.Active(); }
    // Dead and not respawned yet: died here, or put away with a health of 0 or less.
    bool OwnerDead() const;
    const hx_Placement& Placement() const { return m_Placement; }
    const hx_Placement& InitialPlacement() const { return m_InitialPlacement; }
    // The renderer on this object, for the relay that hides it across a respawn; null when none.
    Renderer* GetRenderer() const { return m_Renderer.Get(); }

protected:
    // The place the spawn mode picks right now.
    hx_Placement ChoosePlacement() const;
    // Moves the object to the placement (a player respawner moves the player instead).
    virtual void Place(const hx_Placement& placement);
    // Whether the object is put away while it waits (a player stays, dead).
    virtual bool HidesWhileDead() const { return true; }
    void StartTimer();

private:
    hx_Placement m_InitialPlacement;
    hx_Placement m_Placement;
    hx_Timer::Handle m_Timer;
    Ref<Renderer> m_Renderer;
    bool m_OwnerDead = false;
};
