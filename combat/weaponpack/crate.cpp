#include "combat/weaponpack/crate.h"

#include "combat/weaponpack/pack_breakage.h"

void crate::Update() {
    if (hitpoints <= 0.0f) PackBreakage::ReplaceWith(GetGameObject(), spawnobject);
}
