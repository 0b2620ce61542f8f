#pragma once
// A weapon pickup: the player owns weapon `weaponNumber` from now on.

#include "combat/weaponpack/pack_pickup.h"

class TriggerWeapon : public PackPickup {
public:
    int weaponNumber = 0;

protected:
    const char* PickupName() const override { return "TriggerWeapon"; }
    void Give(weaponselector& selector) override;
};
