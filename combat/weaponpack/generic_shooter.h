#pragma once
// The pack's reference hit-scan rifle: the weapon template as it stands.

#include "combat/weaponpack/pack_weapon.h"

class genericShooter : public PackWeapon<genericShooter> {};
