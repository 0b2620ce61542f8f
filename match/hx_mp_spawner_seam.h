#pragma once
// What the match master and the team manager ask of the player spawner and of the network players as a
// whole: the default player type, placements by spawn-point tag, players made from a received state, and the
// respawn, freeze and unfreeze of players. The spawner lives on the connection's object beside the master and
// derives from this; without one the master places at the origin and logs nothing more than the Part's lines.

#include <string>

#include "platform/core/value.h"
#include "platform/engine/behaviour.h"
#include "platform/fps/hx_placement.h"

class hx_MPSpawnerSeam : public Behaviour {
public:
    // The first spawner of the scene, or null.
    static hx_MPSpawnerSeam* Current();

    // Asset name of the default player type; empty when there is none.
    virtual std::string DefaultPlayerTypeName() const = 0;
    // A random spawn point tagged `tag`, or among all spawn points when no point carries it.
    virtual hx_Placement GetRandomPlacement(const std::string& tag) = 0;
    // Makes every player of a received full state that has no networked view here yet.
    virtual void InstantiateMissingPlayerTemplates(const ValueMap& gameState) = 0;
    // Respawns every registered player at a random spawn point of its team (master).
    virtual void TransmitRespawnAll() = 0;
    // Stops the weapon-set activity of every registered player before the unfreeze goes out (master).
    virtual void StopSetWeaponAll() = 0;
    // The local player: weapon away, stopped, input off; and back.
    virtual void FreezeLocal() = 0;
    virtual void UnFreezeLocal() = 0;
};
