// The pack level's weapons and pickups as tables: a weapon class joins the level as one slot entry (its
// name, its starting reserve and the filler that adds the class with its tuning), a pickup class as the
// filler of its kind.

#include "scenes/pack_level.h"

namespace pack_level {

const std::vector<WeaponSlot>& WeaponSlots() {
    static const std::vector<WeaponSlot> slots = {
        {"genericShooter", 180, {}},
        {"revolver", 36, {}},
    };
    return slots;
}

const std::vector<PickupSpot>& PickupSpots() {
    static const std::vector<PickupSpot> spots = {
        {PickupKind::AMMO, {0.0f, 0.5f, 6.0f}, 0, 40},
        {PickupKind::WEAPON, {3.0f, 0.5f, 9.0f}, 1, 0},
        {PickupKind::GRENADE, {-3.0f, 0.5f, 9.0f}, 0, 0},
        {PickupKind::AMMO, {-2.0f, 0.5f, 13.0f}, 1, 12},
    };
    return spots;
}

const PickupFillers& Pickups() {
    static const PickupFillers fillers{};
    return fillers;
}

const std::function<void(GameObject& arm, GameObject& rig)>& GrenadeThrower() {
    static const std::function<void(GameObject&, GameObject&)> thrower;
    return thrower;
}

}  // namespace pack_level
