// The pack level's weapons and pickups as tables: a weapon class joins the level as one slot entry (the class
// and its tuning row), a pickup class as the filler of its kind.

#include "combat/weaponpack/akimbo_shooter.h"
#include "combat/weaponpack/blaster.h"
#include "combat/weaponpack/flamethrower.h"
#include "combat/weaponpack/generic_shooter.h"
#include "combat/weaponpack/grenadepickup.h"
#include "combat/weaponpack/machinegun.h"
#include "combat/weaponpack/minigun.h"
#include "combat/weaponpack/molotov.h"
#include "combat/weaponpack/pack_melee.h"
#include "combat/weaponpack/pack_weapon_table.h"
#include "combat/weaponpack/place_pack_weapon.h"
#include "combat/weaponpack/projectile_weapons.h"
#include "combat/weaponpack/remoter.h"
#include "combat/weaponpack/revolver.h"
#include "combat/weaponpack/shield.h"
#include "combat/weaponpack/shotgun.h"
#include "combat/weaponpack/sniper.h"
#include "combat/weaponpack/thumper.h"
#include "combat/weaponpack/trigger_clip.h"
#include "combat/weaponpack/trigger_weapon.h"
#include "scenes/pack_level.h"

namespace pack_level {

namespace {

// Packs a weapon class and its row into a WeaponSlot. The slot keeps the row's address, not a
// copy, so the row must outlive the table; a temporary passed here would leave the pointer
// dangling.
template <typename Member>
WeaponSlot SlotOf(const PackWeaponTuning& row) {
    // The lambda captures nothing, which is what lets it convert to the plain function pointer in
    // WeaponSlot. The class is fixed by the template argument, so the row has to come back in as a
    // parameter.
    return {&row, [](const PackWeaponTuning& r, const PackWeaponLinks& links) {
                PlacePackWeapon<Member>(r, links);
            }};
}

// The level's second rifle: the reference rifle tuned heavy, an 8-round magazine of hard-hitting, slow,
// tight shots.
const PackWeaponTuning& HeavyShooter() {
    // Static, because its slot holds a pointer to this row. It is built once, on the first call,
    // and later calls return the same object.
    static const PackWeaponTuning row = [] {
        // Starts as a full copy, so a value not overridden below stays equal to the reference
        // rifle's.
        PackWeaponTuning heavy = PackWeaponTable::GENERIC_SHOOTER;
        heavy.name = "heavyShooter";
        heavy.values.currentammo = 8;
        heavy.values.ammo = 40;
        heavy.values.damage = 100.0f;
        heavy.values.force = 1500.0f;
        heavy.values.recoil = 10.0f;
        heavy.values.fireAnimSpeed = 0.5f;
        heavy.values.spreadNormal = 0.04f;
        heavy.values.spreadAim = 0.005f;
        return heavy;
    }();
    return row;
}

}  // namespace

const std::vector<WeaponSlot>& WeaponSlots() {
    // An entry's position is the slot number that pickups use: 0 is the reference rifle, 1 the
    // heavy one. Inserting or moving an entry shifts the numbers after it, so the weaponNumber
    // values in PickupSpots must move with it. One class may fill several slots, as genericShooter
    // does with two rows.
    static const std::vector<WeaponSlot> slots = {
        SlotOf<genericShooter>(PackWeaponTable::GENERIC_SHOOTER),
        SlotOf<genericShooter>(HeavyShooter()),
        SlotOf<revolver>(PackWeaponTable::REVOLVER),
        SlotOf<shotgun>(PackWeaponTable::SHOTGUN),
        SlotOf<sniper>(PackWeaponTable::SNIPER),
        SlotOf<shield>(PackWeaponTable::SHIELD),
        SlotOf<machinegun>(PackWeaponTable::MACHINEGUN),
        SlotOf<blaster>(PackWeaponTable::BLASTER),
        SlotOf<minigun>(PackWeaponTable::MINIGUN),
        SlotOf<Thumper>(PackWeaponTable::THUMPER),
        SlotOf<akimboShooter>(PackWeaponTable::AKIMBO_SHOOTER),
        SlotOf<slugger>(PackWeaponTable::SLUGGER),
        SlotOf<pulser>(PackWeaponTable::PULSER),
        SlotOf<crossbow>(PackWeaponTable::CROSSBOW),
        SlotOf<bow>(PackWeaponTable::BOW),
        SlotOf<RPG>(PackWeaponTable::RPG_LAUNCHER),
        SlotOf<remoter>(PackWeaponTable::REMOTER),
        SlotOf<knife>(PackWeaponTable::KNIFE),
        SlotOf<baseballbat>(PackWeaponTable::BASEBALLBAT),
        SlotOf<flashlight>(PackWeaponTable::FLASHLIGHT),
        SlotOf<chainsaw>(PackWeaponTable::CHAINSAW),
        SlotOf<flamethrower>(PackWeaponTable::FLAMETHROWER),
        SlotOf<molotov>(PackWeaponTable::MOLOTOV),
    };
    return slots;
}

const std::vector<PickupSpot>& PickupSpots() {
    // Fields run kind, place, slot number, rounds. The first entry gives 40 rounds for slot 0, the
    // last 12 for slot 1. The zeros in the grenade entry, and the weapon entry's rounds, are not
    // read by their fillers.
    static const std::vector<PickupSpot> spots = {
        {PickupKind::AMMO, {0.0f, 0.5f, 6.0f}, 0, 40},
        {PickupKind::WEAPON, {3.0f, 0.5f, 9.0f}, 1, 0},
        {PickupKind::GRENADE, {-3.0f, 0.5f, 9.0f}, 0, 0},
        {PickupKind::AMMO, {-2.0f, 0.5f, 13.0f}, 1, 12},
    };
    return spots;
}

const PickupFillers& Pickups() {
    // Matched to PickupKind by position: ammo, weapon, grenade. Reordering either list alone would
    // put the wrong behaviour on a pickup. A kind added without a filler here gets an empty
    // std::function, which throws if called, so it has to be tested first.
    static const PickupFillers fillers{{
        [](GameObject& pickup, const PickupSpot& spot) {
            auto* clip = pickup.AddComponent<TriggerClip>();
            clip->weaponNumber = spot.weaponNumber;
            clip->ammo = spot.rounds;
        },
        [](GameObject& pickup, const PickupSpot& spot) {
            pickup.AddComponent<TriggerWeapon>()->weaponNumber = spot.weaponNumber;
        },
        [](GameObject& pickup, const PickupSpot&) { pickup.AddComponent<grenadepickup>(); },
    }};
    return fillers;
}

}  // namespace pack_level
