// The table's rows of the weapons that launch something: the projectile guns and the remote bomb.
#include "combat/weaponpack/pack_weapon_table.h"

namespace PackWeaponTable {

namespace {

constexpr Vector3 LAUNCHER_POSE{0.2f, -0.3f, 0.5f};
constexpr Vector3 LAUNCHER_AIM{0.0f, -0.2f, 0.4f};
constexpr Vector3 LAUNCHER_AWAY{0.2f, -0.8f, 0.3f};
// Sideways this is halfway between the normal pose and the aim, and 0.05 below the normal pose.
// PoseRunning tilts the weapon as well, by runXrotation and runYrotation; these rows set neither,
// so the defaults of 20 and 0 degrees hold. In each row .runposition has to come last of the
// values, because designated initializers must follow the order in which PackWeaponValues declares
// its fields.
constexpr Vector3 LAUNCHER_RUN{0.1f, -0.35f, 0.4f};

}  // namespace

// Eight slugs a magazine, each throwing its casing.
const PackWeaponTuning SLUGGER{
    .name = "slugger",
    .values = {.normalposition = LAUNCHER_POSE,
               .aimposition = LAUNCHER_AIM,
               .retractPos = LAUNCHER_AWAY,
               .shellejectdelay = 0.1f,
               .ammo = 40,
               .currentammo = 8,
               .runposition = LAUNCHER_RUN},
    .fireAnim = {"fire", 0.5f},
    .reloadAnim = {"reload", 2.0f},
    .readyAnim = {"ready", 0.6f},
    .hideAnim = {"hide", 0.4f},
    .emptySound = {"slugger_empty", 0.3f},
    .fireSound = {"slugger_fire", 0.5f},
    .readySound = {"slugger_ready", 0.5f},
    .reloadSound = {"slugger_reload", 2.0f},
    .shell = PackTemplates::SHELL,
    .projectile = "slug",
};

// A quick energy gun of 30 pulses, no magazine model or casings.
const PackWeaponTuning PULSER{
    .name = "pulser",
    .values = {.normalposition = LAUNCHER_POSE,
               .aimposition = LAUNCHER_AIM,
               .retractPos = LAUNCHER_AWAY,
               .ammo = 150,
               .currentammo = 30,
               .runposition = LAUNCHER_RUN},
    .fireAnim = {"fire", 0.15f},
    .reloadAnim = {"reload", 1.8f},
    .readyAnim = {"ready", 0.6f},
    .hideAnim = {"hide", 0.4f},
    .emptySound = {"pulser_empty", 0.3f},
    .fireSound = {"pulser_fire", 0.2f},
    .readySound = {"pulser_ready", 0.5f},
    .reloadSound = {"pulser_reload", 1.8f},
    .projectile = "pulse",
};

// One bolt at a time.
const PackWeaponTuning CROSSBOW{
    .name = "crossbow",
    .values = {.normalposition = LAUNCHER_POSE,
               .aimposition = LAUNCHER_AIM,
               .retractPos = LAUNCHER_AWAY,
               .ammo = 20,
               .currentammo = 1,
               .runposition = LAUNCHER_RUN},
    .fireAnim = {"fire", 0.5f},
    .reloadAnim = {"reload", 2.0f},
    .readyAnim = {"ready", 0.6f},
    .hideAnim = {"hide", 0.4f},
    .emptySound = {"crossbow_empty", 0.3f},
    .fireSound = {"crossbow_fire", 0.5f},
    .readySound = {"crossbow_ready", 0.5f},
    .reloadSound = {"crossbow_reload", 2.0f},
    .projectile = "bolt",
};

// One arrow at a time, loosed only from a full draw.
const PackWeaponTuning BOW{
    .name = "bow",
    .values = {.normalposition = LAUNCHER_POSE,
               .aimposition = LAUNCHER_AIM,
               .retractPos = LAUNCHER_AWAY,
               .ammo = 30,
               .currentammo = 1,
               .runposition = LAUNCHER_RUN},
    .fireAnim = {"fire", 0.4f},
    .reloadAnim = {"reload", 1.0f},
    .readyAnim = {"ready", 0.6f},
    .hideAnim = {"hide", 0.4f},
    .emptySound = {"bow_empty", 0.3f},
    .fireSound = {"bow_fire", 0.4f},
    .readySound = {"bow_ready", 0.5f},
    .reloadSound = {"bow_reload", 1.0f},
    .projectile = "arrow",
    .ownClips = {{"aimAnim", {"aimAnim", 0.5f}}, {"unaimAnim", {"unaimAnim", 0.3f}}},
    .ownSounds = {{"aimSound", {"bow_draw", 0.4f}}},
};

// One rocket at a time.
const PackWeaponTuning RPG_LAUNCHER{
    .name = "RPG",
    .values = {.normalposition = LAUNCHER_POSE,
               .aimposition = LAUNCHER_AIM,
               .retractPos = LAUNCHER_AWAY,
               .ammo = 6,
               .currentammo = 1,
               .runposition = LAUNCHER_RUN},
    .fireAnim = {"fire", 0.8f},
    .reloadAnim = {"reload", 2.5f},
    .readyAnim = {"ready", 0.8f},
    .hideAnim = {"hide", 0.4f},
    .emptySound = {"rpg_empty", 0.3f},
    .fireSound = {"rpg_fire", 0.8f},
    .readySound = {"rpg_ready", 0.5f},
    .reloadSound = {"rpg_reload", 2.5f},
    .projectile = "rocket",
};

// One bomb in the hand and three spare; the ready clip is also the reload clip.
const PackWeaponTuning REMOTER{
    .name = "remoter",
    .values = {.normalposition = LAUNCHER_POSE,
               .retractPos = LAUNCHER_AWAY,
               .ammo = 3,
               .currentammo = 1,
               .runposition = LAUNCHER_RUN},
    .fireAnim = {"detonate", 0.6f},
    .readyAnim = {"ready", 0.8f},
    .hideAnim = {"hide", 0.4f},
    .emptySound = {"remoter_empty", 0.3f},
    .fireSound = {"remoter_detonate", 0.4f},
    .readySound = {"remoter_ready", 0.5f},
    .reloadSound = {"remoter_reload", 0.8f},
    .projectile = "remotebomb",
    .ownClips = {{"placeAnim", {"placeAnim", 0.8f}}},
    .ownSounds = {{"placeSound", {"remoter_place", 0.5f}}},
};

}  // namespace PackWeaponTable
