#pragma once
// The player's respawner in a single-player level: the dead player comes back at one of the level's spawn
// points with its gameplay input on again (its death switched the input off; in a match the local
// player's own step turns it back on).

#include "platform/fps/hx_player_respawner.h"

class OfflinePlayerRespawner : public hx_PlayerRespawner {
public:
    void Respawn() override;
};
