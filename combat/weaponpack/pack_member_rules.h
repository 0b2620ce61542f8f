#pragma once
// The rules of the pack's members as plain functions: the revolver's chambers, the shot that is followed by
// a pump or a bolt, the machine gun's belt and reload choice, the two-barrel gun's barrels and muzzles. The
// members call these; tests read them as tables.

#include <array>

namespace PackMemberRules {

// The revolver's six chambers in loading order: the n-th round loaded goes into bullet CHAMBER_ORDER[n].
inline constexpr int CHAMBERS = 6;
inline constexpr std::array<int, CHAMBERS> CHAMBER_ORDER{5, 6, 3, 4, 2, 1};
// Whether the model of chamber `bullet` (1-6) shows when `loaded` rounds are shown.
bool ChamberShown(int bullet, int loaded);
// The chamber the next round goes into when `loaded` rounds are in; 0 when all six are.
int NextChamber(int loaded);

// Whether a pump or a bolt follows a shot fired with `before` rounds in the magazine: not after the last.
bool CyclesAfterShot(int before);

// The machine gun's last belt rounds shown as models, for a magazine count.
inline constexpr int BELT = 8;
struct BeltRow {
    bool changes = false;     // false: every model and the fed round stay as they are
    bool showAll = false;     // every model shown
    int hideFrom = BELT + 1;  // models hideFrom..BELT hidden, the others as they are
    int next = 0;             // the fed round's model; 0 for none
};
BeltRow Belt(int magazine);
// The short reload when the magazine holds 1 to 6 rounds or the reserve fewer than 6.
bool ShortReload(int magazine, int reserve);

// Rounds one barrel of the two-barrel gun takes: half the capacity, within the reserve and within what the
// magazine lacks.
int BarrelLoad(int clipSize, int magazine, int reserve);
// The right barrel fires when one round is in before the shot, else the left.
bool RightBarrel(int before);

}  // namespace PackMemberRules
