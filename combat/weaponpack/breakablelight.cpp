#include "combat/weaponpack/breakablelight.h"

#include "combat/weaponpack/pack_breakage.h"

void breakablelight::Update() {
    if (hitpoints <= 0.0f)
        PackBreakage::ReplaceWith(GetGameObject(), std::span<const ObjectTemplate>(&brokenobject, 1));
}
