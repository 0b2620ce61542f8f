#pragma once
// The first-person player's damage handler as the game changed it: a death also tells the score manager
// (playerDied: it counts the death and saves) and switches the player's gameplay input off.

#include "platform/fps/hx_fp_player_damage_handler.h"

class GamePlayerDamageHandler : public WithMessages<GamePlayerDamageHandler, hx_FPPlayerDamageHandler> {
public:
    void Die() override;
};
