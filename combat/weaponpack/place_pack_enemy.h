#pragma once
// The builders of the pack's enemies, as a level places them: the body (a capsule tagged "flesh", so the
// hit-scan sends "hitvector", on its own layer), its navigation agent, its animator with the recorded
// clips, its audio source and hurt sounds, and the enemy with the placement's editor values. Each is built
// inside one construction, so every value is set before the enemy wakes; the player (tagged "Player")
// must exist by then.
//
//   PlaceCreeper({.name = "creeper1", .position = {4, 0, 6}, .deadBody = ObjectTemplate("deadCreeper")});
//
// The level's floor and walls are static box or mesh colliders on a layer of the navigation mesh's
// layerMask; the mesh is built from them as the level loads.

#include <string>

#include "combat/weaponpack/creeper.h"
#include "combat/weaponpack/trooper_npc.h"

struct PackEnemyPlacement {
    // The layer the enemies' bodies stand on; their probes and sight leave it out, so an enemy never sees
    // its own body or its fellows as walls.
    static constexpr int BODY_LAYER = 9;

    std::string name = "enemy";
    Vector3 position{0.0f};
    float yaw = 0.0f;  // degrees: the way it faces
    float wanderRadius = 8.0f;
    float wanderTimer = 4.0f;
    ObjectTemplate deadBody;                                 // spawnobject
    int mask = DEFAULT_RAYCAST_LAYERS & ~(1 << BODY_LAYER);  // what probes and sight hit
    Transform* lookTarget = nullptr;                         // the soldier's head target; none by default
};

// The melee enemy's attack clip: the blow lands this far into it.
struct CreeperClips {
    static constexpr float ATTACK_LENGTH = 1.0f;  // seconds, looping while it attacks
    static constexpr float BLOW_TIME = 0.4f;
    static constexpr float WALK_LENGTH = 1.0f;
};
// The soldier's walk clip moves it forward at this pace.
struct TrooperClips {
    static constexpr float WALK_LENGTH = 1.0f;
    static constexpr float WALK_PACE = 1.5f;  // metres per second
};

creeper& PlaceCreeper(const PackEnemyPlacement& placement);
TrooperNPC& PlaceTrooperNPC(const PackEnemyPlacement& placement);
