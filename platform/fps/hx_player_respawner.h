#pragma once
// A player's respawner: the dead player stays where it fell until the respawn puts it at its placement, with
// its weapons holding the rounds they were made with (else a long match empties every rifle for good).

#include "platform/fps/hx_respawner.h"

class hx_PlayerRespawner : public hx_Respawner {
public:
    void Respawn() override;

protected:
    bool HidesWhileDead() const override { return false; }
};
