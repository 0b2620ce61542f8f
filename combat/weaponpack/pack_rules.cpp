/*
 * Works out each rule from its arguments alone and changes nothing, so a caller has to apply the
 * result itself.
 */
#include "combat/weaponpack/pack_rules.h"

#include <algorithm>

namespace PackRules {

int ReloadTaken(int clipSize, int magazine, int reserve) {
    // The inner max keeps clamp's upper bound from dropping below 0, so a reserve of -1 yields 0;
    // clip 20, magazine 5, reserve 8 gives 8.
    return std::clamp(clipSize - magazine, 0, std::max(reserve, 0));
}

PackPose ChoosePose(bool retract, bool running, bool aiming) {
    if (retract) return PackPose::RETRACTED;
    if (running) return PackPose::RUNNING;
    return aiming ? PackPose::AIMING : PackPose::NORMAL;
}

std::string AmmoLabel(int magazine, int reserve) {
    if (reserve == NO_RESERVE) return "";
    return std::to_string(magazine) + " / " + std::to_string(reserve);
}

int NextWeapon(int current, const std::vector<bool>& owned) {
    for (int i = current + 1; i < static_cast<int>(owned.size()); ++i) {
        if (owned[static_cast<size_t>(i)]) return i;
    }
    return 0;
}

int PreviousWeapon(int current, const std::vector<bool>& owned) {
    const int size = static_cast<int>(owned.size());
    // From 0 the scan starts past the top index, which wraps; min keeps an oversized current
    // inside the table.
    const int from = current > 0 ? std::min(current, size) : size;
    for (int i = from - 1; i >= 0; --i) {
        if (owned[static_cast<size_t>(i)]) return i;
    }
    return 0;
}

}  // namespace PackRules
