#pragma once
// An ammunition pickup: `ammo` rounds for weapon `weaponNumber`, through the selector's PickAmmo.

#include "combat/weaponpack/pack_pickup.h"

class TriggerClip : public PackPickup {
public:
    int weaponNumber = 0;  // the weapon the rounds are for
    int ammo = 0;          // rounds given

protected:
    const char* PickupName() const override { return "TriggerClip"; }
    void Give(weaponselector& selector) override;
};
