/*
 * Loads the shotgun one shell at a time and hides the hand shell outside that work. setreload
 * locks the gun, opens it, repeats a load pass until the gun is full or the reserve is empty, then
 * closes and unlocks. The shot itself goes through the shared kit, using the pump clip and sound
 * fetched in PlaceOwn.
 */
#include "combat/weaponpack/shotgun.h"

#include "combat/weaponpack/pack_weapon_table.h"

void shotgun::PlaceOwn(const PackOwnParts& parts) {
    handshell = &parts.Part("handshell", false);
    pumpSound = parts.Sound("pumpSound");
    reloadonceSound = parts.Sound("reloadonceSound");
    reloadlastSound = parts.Sound("reloadlastSound");
    toreloadAnim = parts.Clip("toreloadAnim");
    reloadonceAnim = parts.Clip("reloadonceAnim");
    reloadlastAnim = parts.Clip("reloadlastAnim");
    pumpAnim = parts.Clip("pumpAnim");
}

void shotgun::O1() {
    Show(handshell, false);
    PackWeapon::O1();
}

Routine shotgun::setreload() {
    LockForReload();
    PlayClip(toreloadAnim);
    co_await Wait(ClipLength(*myanimation, toreloadAnim));
    // Measured once, because each pass plays the same clip.
    const float once = ClipLength(*myanimation, reloadonceAnim);
    // Both limits are read again on every pass, so LoadOneRound has to change them for the loop to
    // end. With 5 of 8 loaded and 2 in reserve, two passes run and the gun closes at 7.
    while (currentammo < clipSize && ammo > 0) {
        PackKit::PlayWithSound(*this, reloadonceAnim, reloadonceSound);
        Show(handshell, true);
        // Of a 0.5 s clip, the shell shows in the hand for 0.2 s, is counted as it vanishes, and
        // the other 0.3 s finishes the movement.
        co_await Wait(0.4f * once);
        Show(handshell, false);
        PackKit::LoadOneRound(*this);
        co_await Wait(0.6f * once);
    }
    const float closing = PackKit::PlayWithSound(*this, reloadlastAnim, reloadlastSound);
    // Runs alongside the closing clip instead of adding to the reload time. The SHOTGUN row's
    // delay of 0.2 becomes 0.3 here.
    StartCoroutine(ejectshell(shellejectdelay * 1.5f));
    co_await Wait(closing);
    UnlockAfterReload();
}

namespace PackWeaponTable {

// Eight shells of eight pellets, wide.
const PackWeaponTuning SHOTGUN{
    .name = "shotgun",
    .values = {.normalposition = {0.25f, -0.3f, 0.5f},
               .aimposition = {0.0f, -0.22f, 0.4f},
               .retractPos = {0.25f, -0.8f, 0.3f},
               .projectilecount = 8,
               .spreadNormal = 0.12f,
               .spreadAim = 0.06f,
               .damage = 20.0f,
               .range = 40.0f,
               .recoil = 8.0f,
               .shellejectdelay = 0.2f,
               .ammo = 32,
               .currentammo = 8,
               .runposition = {0.1f, -0.35f, 0.4f}},
    .fireAnim = {"fire", 0.3f},
    .reloadAnim = {},
    .readyAnim = {"ready", 0.6f},
    .hideAnim = {"hide", 0.4f},
    .emptySound = {"shotgun_empty", 0.3f},
    .fireSound = {"shotgun_fire", 0.6f},
    .readySound = {"shotgun_ready", 0.5f},
    .reloadSound = {},
    .shell = PackTemplates::SHELL,
    .throwSound = {"grenade_throw", 0.5f},
    .ownClips = {{"toreloadAnim", {"toreload", 0.4f}},
                 {"reloadonceAnim", {"reloadonce", 0.5f}},
                 {"reloadlastAnim", {"reloadlast", 0.6f}},
                 {"pumpAnim", {"pump", 0.5f}}},
    .ownSounds = {{"pumpSound", {"shotgun_pump", 0.4f}},
                  {"reloadonceSound", {"shotgun_shell", 0.3f}},
                  {"reloadlastSound", {"shotgun_close", 0.4f}}},
};

}  // namespace PackWeaponTable
