/*
 * Reloads the revolver chamber by chamber and keeps the visible rounds in step. setreload changes
 * only the count bulletactivator, and F8 turns that count into shown or hidden models. The reload
 * is locked at its start and unlocked after the closing clip, with the opening, the dropping of
 * cases and the loading in between.
 */
#include "combat/weaponpack/revolver.h"

#include "combat/weaponpack/pack_weapon_table.h"

void revolver::PlaceOwn(const PackOwnParts& parts) {
    toreloadSound = parts.Sound("toreloadSound");
    reloadonceSound = parts.Sound("reloadonceSound");
    reloadlastSound = parts.Sound("reloadlastSound");
    toreloadAnim = parts.Clip("toreloadAnim");
    reloadlastAnim = parts.Clip("reloadlastAnim");
    // Names count from 1 and the arrays from 0, so index 0 holds bullet1 and reloadB1Anim. The
    // clip names must match the ownClips keys in REVOLVER, so more chambers need more keys there.
    for (int i = 0; i < PackMemberRules::CHAMBERS; ++i) {
        const std::string n = std::to_string(i + 1);
        bullets[static_cast<size_t>(i)] = &parts.Part(("bullet" + n).c_str(), true);
        reloadBAnims[static_cast<size_t>(i)] = parts.Clip("reloadB" + n + "Anim");
    }
}

void revolver::F8() {
    PackWeapon::F8();
    // Every chamber is set on each call, so a change to bulletactivator needs no other code to
    // update the models.
    for (int i = 0; i < PackMemberRules::CHAMBERS; ++i)
        Show(bullets[static_cast<size_t>(i)], PackMemberRules::ChamberShown(i + 1, bulletactivator));
}

Routine revolver::setreload() {
    LockForReload();
    const float opening = PackKit::PlayWithSound(*this, toreloadAnim, toreloadSound);
    // An opening of 0.5 s is split into 0.3 s before the cases start to drop and 0.2 s after.
    co_await Wait(0.6f * opening);
    StartCoroutine(ejectshell(shellejectdelay));
    bulletactivator = currentammo;  // only the live rounds stay shown
    co_await Wait(0.4f * opening);
    // One chamber at a time; a capacity above six stops at the sixth chamber.
    while (currentammo < clipSize && ammo > 0 && PackMemberRules::NextChamber(bulletactivator) != 0) {
        // NextChamber counts from 1, hence the subtraction. The loop condition has already ruled
        // out 0, which would give index -1.
        const std::string& clip =
            reloadBAnims[static_cast<size_t>(PackMemberRules::NextChamber(bulletactivator) - 1)];
        const float loading = PackKit::PlayWithSound(*this, clip, reloadonceSound);
        // The model appears as its clip starts, but the round is loaded only after the wait. With
        // two live rounds, the first pass raises the count from 2 to 3.
        bulletactivator += 1;
        co_await Wait(loading);
        PackKit::LoadOneRound(*this);
    }
    // The argument is evaluated first, so the closing clip starts and the wait then lasts for the
    // time it returns.
    co_await Wait(PackKit::PlayWithSound(*this, reloadlastAnim, reloadlastSound));
    UnlockAfterReload();
}

namespace PackWeaponTable {

// Six chambers, a heavy kick.
const PackWeaponTuning REVOLVER{
    .name = "revolver",
    .values = {.normalposition = {0.2f, -0.25f, 0.45f},
               .aimposition = {0.0f, -0.18f, 0.35f},
               .retractPos = {0.2f, -0.8f, 0.3f},
               .damage = 80.0f,
               .recoil = 10.0f,
               .shellejectdelay = 0.1f,
               .ammo = 36,
               .currentammo = 6,
               .runposition = {0.1f, -0.3f, 0.4f}},
    .fireAnim = {"fire", 0.4f},
    .reloadAnim = {},
    .readyAnim = {"ready", 0.5f},
    .hideAnim = {"hide", 0.4f},
    .emptySound = {"revolver_empty", 0.3f},
    .fireSound = {"revolver_fire", 0.5f},
    .readySound = {"revolver_ready", 0.4f},
    .reloadSound = {},
    .shell = PackTemplates::SHELL,
    .throwSound = {"grenade_throw", 0.5f},
    .ownClips = {{"toreloadAnim", {"toreload", 0.5f}},
                 {"reloadlastAnim", {"reloadlast", 0.4f}},
                 {"reloadB1Anim", {"reloadB1", 0.3f}},
                 {"reloadB2Anim", {"reloadB2", 0.3f}},
                 {"reloadB3Anim", {"reloadB3", 0.3f}},
                 {"reloadB4Anim", {"reloadB4", 0.3f}},
                 {"reloadB5Anim", {"reloadB5", 0.3f}},
                 {"reloadB6Anim", {"reloadB6", 0.3f}}},
    .ownSounds = {{"toreloadSound", {"revolver_open", 0.5f}},
                  {"reloadonceSound", {"revolver_round", 0.3f}},
                  {"reloadlastSound", {"revolver_close", 0.4f}}},
};

}  // namespace PackWeaponTable
