#pragma once
// A grenade pickup: one more grenade, with no limit on the count.

#include "combat/weaponpack/pack_pickup.h"

class grenadepickup : public PackPickup {
protected:
    const char* PickupName() const override { return "grenadepickup"; }
    void Give(weaponselector& selector) override;
};
