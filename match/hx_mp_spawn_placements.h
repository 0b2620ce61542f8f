#pragma once
// Where the master puts a player when it respawns everybody. The spawner, above the players, answers it; the
// network player finds it in the scene, so it never reaches up to the spawner.

#include <string>

#include "platform/fps/hx_placement.h"

class hx_MPSpawnPlacements {
public:
    virtual ~hx_MPSpawnPlacements() = default;
    // A random spawn point tagged `tag` ("NoTeam" and "" for any).
    virtual hx_Placement GetRandomPlacement(const std::string& tag) = 0;
};
