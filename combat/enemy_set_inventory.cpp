/*
 * Awake runs the setters in a fixed order; each takes one number from Draw and passes a row to
 * DressDrawn, which has it checked before Dress applies it.
 */
#include "combat/enemy_set_inventory.h"

#include <string>

#include "platform/core/log.h"
#include "platform/engine/random.h"

void EnemySetInventory::Awake() {
    UniformSet();
    HeadSet();
    GooglSet();
    HelmetTopSet();
    HelmetBottomSet();
    HoodSet();
}

int EnemySetInventory::Draw(int count) {
    return Random::Range(0, count);
}

void EnemySetInventory::DressOptional(OutfitPart part) {
    const int r = Draw(OPTIONAL_DRAWS);
    // A draw of 15 wears row 15, while 20 becomes OFF.
    DressDrawn(part, r < MATERIAL_COUNT ? r : OutfitCode::OFF);
}

void EnemySetInventory::DressDrawn(OutfitPart part, int row) {
    if (!CanApply(part, row)) {
        Debug::LogWarning(std::string("EnemySetInventory: the ") + OutfitCode::Name(part) + " row " +
                          std::to_string(row) + " is not in its material lists; the part is left as it is.");
        return;
    }
    Dress(part, row);
}
