/*
 * Marks a weapon as owned in the selector's table; a number outside the weapon list or that table
 * changes nothing.
 */
#include "combat/weaponpack/trigger_weapon.h"

#include "combat/weaponpack/weaponselector.h"

void TriggerWeapon::Give(weaponselector& selector) {
    if (!selector.ValidWeapon(weaponNumber, "a weapon pickup") ||
        weaponNumber >= static_cast<int>(selector.HaveWeapons.size()))
        return;
    selector.HaveWeapons[static_cast<size_t>(weaponNumber)] = true;
}
