#pragma once
// A player's respawner: the dead player stays where it fell until the respawn puts it at its placement.

#include "platform/fps/hx_respawner.h"

class hx_PlayerRespawner : public hx_Respawner {
protected:
    bool HidesWhileDead() const override { return false; }
};
