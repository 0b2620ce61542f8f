#pragma once
// A power-up that heals the player who walks into it by Health, never past the player's maximum. The master
// heals (offline the device is its own master) and, in a match, relays the new health to the others as a
// hit of minus Health through "TransmitDamage"; another peer lets the power-up go without touching the
// health, which the master's relay brings. A dead player (health 0 or below) or one at full health is not
// healed, and the power-up stays.

#include "platform/fps/hx_powerup.h"

class hx_HealthPowerup : public hx_Powerup {
public:
    float Health = 1.0f;  // added to the player's health

    bool TryGive(hx_PlayerEventHandler& player) override;
};
