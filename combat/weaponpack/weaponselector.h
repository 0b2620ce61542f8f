#pragma once
// The weapon pack's weapon selector, on the rig root: which weapon object is active, the reserve rounds
// per weapon, the grenade count, the labels and the crosshair. The fields below are the ones the rig, the
// weapons and the pickups read or write.

#include <vector>

#include "platform/engine/behaviour.h"

class weaponselector : public Behaviour {
public:
    int currentammo = 0;            // the current weapon's magazine count, written by that weapon
    int grenade = 0;                // grenades held: read by the weapons, spent by the thrower
    bool lastGrenade = false;       // the last grenade is being thrown
    bool canswitch = true;          // cleared by a weapon for the length of its reload
    bool hideweapons = false;       // set by the rig controller while the player climbs
    std::vector<bool> HaveWeapons;  // which weapons the player owns, by weapon number
};
