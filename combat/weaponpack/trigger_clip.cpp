/*
 * Passes the pickup's rounds to the selector, which checks the weapon number.
 */
#include "combat/weaponpack/trigger_clip.h"

#include "combat/weaponpack/weaponselector.h"

void TriggerClip::Give(weaponselector& selector) {
    selector.PickAmmo(weaponNumber, ammo);
}
