/*
 * Pure functions of round counts, without state, that tolerate counts outside the magazine's
 * range.
 */
#include "combat/weaponpack/pack_member_rules.h"

#include <algorithm>

namespace PackMemberRules {

bool ChamberShown(int bullet, int loaded) {
    const int shown = std::clamp(loaded, 0, CHAMBERS);
    for (int i = 0; i < shown; ++i)
        if (CHAMBER_ORDER[static_cast<size_t>(i)] == bullet) return true;
    return false;
}

int NextChamber(int loaded) {
    if (loaded < 0 || loaded >= CHAMBERS) return 0;
    return CHAMBER_ORDER[static_cast<size_t>(loaded)];
}

bool CyclesAfterShot(int before) {
    return before >= 2;
}

// With 5 rounds, models 7 and 8 are hidden and model 6 is the fed round. Zero needs its own row,
// as the general formula would leave model 1 showing.
BeltRow Belt(int magazine) {
    if (magazine >= BELT) return {.changes = true, .showAll = true};
    if (magazine == BELT - 1) return {};  // as it was: a reload to exactly 7 keeps the belt it had
    if (magazine <= 0) return {.changes = true, .hideFrom = 1, .next = 1};
    return {.changes = true, .hideFrom = magazine + 2, .next = magazine + 1};
}

bool ShortReload(int magazine, int reserve) {
    return (magazine >= 1 && magazine <= 6) || reserve < 6;
}

// Capacity 2 with 1 round in and 5 in reserve gives 1; a negative reserve counts as 0.
int BarrelLoad(int clipSize, int magazine, int reserve) {
    return std::clamp(std::min(clipSize / 2, clipSize - magazine), 0, std::max(reserve, 0));
}

bool RightBarrel(int before) {
    return before == 1;
}

}  // namespace PackMemberRules
