// The table's rows of the close-range weapons: the melee weapons, the chainsaw, the flamethrower and the
// thrown bottle.
#include "combat/weaponpack/pack_rules.h"
#include "combat/weaponpack/pack_weapon_table.h"

namespace PackWeaponTable {

namespace {

// Every row below rests at this position, either directly or through Melee, so a change here moves
// all six weapons.
constexpr Vector3 HAND_POSE{0.25f, -0.35f, 0.45f};
// Lies 0.55 below HAND_POSE and 0.15 nearer along z. The template's PlainPose moves a retracted
// weapon here by RetractStep, and not in one jump.
constexpr Vector3 HAND_AWAY{0.25f, -0.9f, 0.3f};
// Sits 0.1 closer to the centre in x than HAND_POSE, and 0.05 lower and nearer.
constexpr Vector3 HAND_RUN{0.15f, -0.4f, 0.4f};

// The hit-scan values a melee weapon hands on, and its pose; no magazine.
constexpr PackWeaponValues Melee(int reserve) {
    // The argument lands in ammo and decides the label: AmmoLabel gives a blank for NO_RESERVE but
    // "0 / 0" for a reserve of 0. The template's Start copies currentammo into clipSize, so the 0
    // here also makes the clip size 0, and ReloadTaken then takes nothing. Designated initializers
    // must follow the order in which PackWeaponValues declares its fields; fields left out keep
    // their defaults.
    return {.normalposition = HAND_POSE,
            .retractPos = HAND_AWAY,
            .speed = 2.0f,
            .inaccuracy = 0.02f,
            .force = 500.0f,
            .damage = 50.0f,
            .range = 2.0f,
            .ammo = reserve,
            .currentammo = 0,
            .runposition = HAND_RUN};
}

}  // namespace

// A name in ownClips or ownSounds is not a unique key: fireAnimsA, fireAnimsB and fireSounds each
// occur twice, one entry per variant. The row sets no hideAnim, the clip the template's doRetract
// plays; its hide clips are hideA and hideB in ownClips. The readytoA clip is given twice, as
// readyAnim and in ownClips, so keep both entries equal.
const PackWeaponTuning KNIFE{
    .name = "knife",
    .values = Melee(NO_RESERVE),
    .readyAnim = {"readytoA", 0.5f},
    .readySound = {"knife_switch", 0.3f},
    .ownClips = {{"fireAnimsA", {"swingA1", 0.45f}},
                 {"fireAnimsA", {"swingA2", 0.5f}},
                 {"fireAnimsB", {"swingB1", 0.45f}},
                 {"fireAnimsB", {"swingB2", 0.5f}},
                 {"hideA", {"hideA", 0.4f}},
                 {"hideB", {"hideB", 0.4f}},
                 {"readytoA", {"readytoA", 0.5f}},
                 {"switchA", {"switchA", 0.4f}},
                 {"switchB", {"switchB", 0.4f}}},
    .ownSounds = {{"fireSounds", {"knife_swing1", 0.3f}}, {"fireSounds", {"knife_swing2", 0.3f}}},
};

// Unlike the knife, it has a single swing set and fills hideAnim, so the template's doRetract has
// a clip to play.
const PackWeaponTuning BASEBALLBAT{
    .name = "baseballbat",
    .values = Melee(NO_RESERVE),
    .readyAnim = {"ready", 0.6f},
    .hideAnim = {"hide", 0.4f},
    .readySound = {"bat_ready", 0.4f},
    .ownClips = {{"fireAnimsA", {"swing1", 0.7f}}, {"fireAnimsA", {"swing2", 0.8f}}},
    .ownSounds = {{"fireSounds", {"bat_swing1", 0.4f}}, {"fireSounds", {"bat_swing2", 0.4f}}},
};

// The flashlight keeps whatever its reserve entry holds.
const PackWeaponTuning FLASHLIGHT{
    .name = "flashlight",
    .values = Melee(0),
    .readyAnim = {"ready", 0.6f},
    .hideAnim = {"hide", 0.4f},
    .readySound = {"flashlight_ready", 0.4f},
    .ownClips = {{"fireAnims", {"swing1", 0.6f}},
                 {"fireAnims", {"swing2", 0.6f}},
                 {"idleAnim", {"idleAnim", 1.0f}}},
    .ownSounds = {{"fireSounds", {"flashlight_swing1", 0.4f}}, {"fireSounds", {"flashlight_swing2", 0.4f}}},
};

// Spells its values out instead of calling Melee, so a change to Melee's speed, force, damage or
// range does not reach this row. NO_RESERVE is a marker that must not be counted up or down.
const PackWeaponTuning CHAINSAW{
    .name = "chainsaw",
    .values = {.normalposition = HAND_POSE,
               .retractPos = HAND_AWAY,
               .fireAnimSpeed = 1.0f,
               .ammo = NO_RESERVE,
               .currentammo = 0,
               .runposition = HAND_RUN},
    .fireAnim = {"saw", 0.5f},
    .readyAnim = {"ready", 0.8f},
    .hideAnim = {"hide", 0.4f},
    .fireSound = {"chainsaw_run", 0.0f},
    .readySound = {"chainsaw_ready", 0.6f},
    .ownClips = {{"idleAnim", {"idleAnim", 0.5f}}},
    .ownSounds = {{"impactsound", {"chainsaw_impact", 0.0f}}},
};

// A tank of 40 fuel units and 200 in reserve.
const PackWeaponTuning FLAMETHROWER{
    .name = "flamethrower",
    .values = {.normalposition = HAND_POSE,
               .aimposition = {0.0f, -0.25f, 0.4f},
               .retractPos = HAND_AWAY,
               .ammo = 200,
               .currentammo = 40,
               .runposition = HAND_RUN},
    .fireAnim = {"flame", 1.0f},
    .reloadAnim = {"reload", 2.0f},
    .readyAnim = {"ready", 0.7f},
    .hideAnim = {"hide", 0.4f},
    .emptySound = {"flamethrower_empty", 0.3f},
    .fireSound = {"flamethrower_flame", 0.0f},
    .readySound = {"flamethrower_ready", 0.5f},
    .reloadSound = {"flamethrower_reload", 2.0f},
};

// One bottle in the hand and five spare, thrown with a force of 200.
const PackWeaponTuning MOLOTOV{
    .name = "molotov",
    .values =
        {.normalposition = HAND_POSE, .retractPos = HAND_AWAY, .speed = 3.0f, .ammo = 5, .currentammo = 1},
    .fireAnim = {"throw", 1.0f},
    .reloadAnim = {"reload", 1.0f},
    .readyAnim = {"ready", 0.5f},
    .hideAnim = {"hide", 0.4f},
    .emptySound = {"molotov_empty", 0.3f},
    .fireSound = {"molotov_throw", 0.5f},
    .readySound = {"molotov_ready", 0.4f},
    .projectile = "molotovcocktail",
    .ownClips = {{"emptyAnim", {"emptyAnim", 0.3f}}, {"idleAnim", {"idleAnim", 1.0f}}},
};

}  // namespace PackWeaponTable
