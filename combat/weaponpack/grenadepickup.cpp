#include "combat/weaponpack/grenadepickup.h"

#include "combat/weaponpack/weaponselector.h"

void grenadepickup::Give(weaponselector& selector) {
    selector.grenade += 1;
}
