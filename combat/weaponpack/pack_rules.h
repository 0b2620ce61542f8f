#pragma once
// The weapon pack's rules as plain functions: the reload's refill, the pose a weapon takes, the ammunition
// label and the cycling order. The behaviours call these; tests read them as tables.

#include <iterator>
#include <string>
#include <vector>

// A reserve-table entry that marks a weapon without a reserve (a melee weapon): its label is blank. It is a
// marker, never a count: nothing is added to it or taken from it.
inline constexpr int NO_RESERVE = -1;

// The pose a weapon takes this frame, in priority order.
enum class PackPose { RETRACTED, RUNNING, AIMING, NORMAL, COUNT };
constexpr const char* PACK_POSE_NAMES[] = {"retracted", "running", "aiming", "normal"};
static_assert(std::size(PACK_POSE_NAMES) == static_cast<size_t>(PackPose::COUNT));

namespace PackRules {

// Rounds a reload takes from the reserve: what the magazine lacks, no more than the reserve holds.
int ReloadTaken(int clipSize, int magazine, int reserve);

// Retracted (a grenade throw) over running over aiming ("Aim" held while aiming is allowed) over normal.
PackPose ChoosePose(bool retract, bool running, bool aiming);

// "20 / 180" for 20 in the magazine and 180 in reserve; "" for a weapon without a reserve.
std::string AmmoLabel(int magazine, int reserve);

// The weapon after `current`: the first owned index above it, else 0 (taken whether owned or not).
int NextWeapon(int current, const std::vector<bool>& owned);
// The weapon before `current`: the nearest owned index below it, else 0; from 0, the highest owned index,
// else 0.
int PreviousWeapon(int current, const std::vector<bool>& owned);

}  // namespace PackRules
