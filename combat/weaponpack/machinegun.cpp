/*
 * Keeps a belt-fed gun's visible rounds in step with its ammunition and picks between two reloads.
 * PlaceOwn fills the belt models first; F8 then shows or hides them from the rounds left and
 * remembers in nextbullet the one being fed, which S1 shows or hides around the shot clip. The
 * tuning row at the end holds the short reload's clip and sound, which PlaceOwn looks up by name.
 */
#include "combat/weaponpack/machinegun.h"

#include "combat/weaponpack/pack_weapon_table.h"

void machinegun::PlaceOwn(const PackOwnParts& parts) {
    reload2Sound = parts.Sound("reload2Sound");
    reload2Anim = parts.Clip("reload2Anim");
    for (int i = 0; i < PackMemberRules::BELT; ++i)
        bullets[static_cast<size_t>(i)] = &parts.Part(("bullet" + std::to_string(i + 1)).c_str(), true);
}

void machinegun::F8() {
    PackWeapon::F8();
    const PackMemberRules::BeltRow row = PackMemberRules::Belt(currentammo);
    // An unchanged row leaves nextbullet alone too, so S1 goes on with the same round.
    if (!row.changes) return;
    for (int i = 0; i < PackMemberRules::BELT; ++i) {
        if (row.showAll) Show(bullets[static_cast<size_t>(i)], true);
        // The row counts rounds from 1, the array from 0: a hideFrom of 6 hides indexes 5 to 7,
        // bullet6 to bullet8. Hiding comes after showing, so it wins when a row asks for both.
        if (i + 1 >= row.hideFrom) Show(bullets[static_cast<size_t>(i)], false);
    }
    nextbullet = row.next > 0 ? bullets[static_cast<size_t>(row.next - 1)] : Ref<Transform>();
}

void machinegun::DryClick() {
    canfire = false;
    canreload = false;
    // The axis only: the button alone neither clicks nor keeps the reload refused.
    const InputRig* touch = Rig();
    const bool pulled = touch != nullptr && touch->GetAxis("Fire1") > PackInput::HELD_AXIS;
    if (pulled && !Sounding(myAudioSource)) PlayOn(myAudioSource, emptySound);
    // canreload was cleared above, so a trigger held on an empty belt keeps it cleared until
    // release; with no rig, pulled is false and it is set at once.
    if (!pulled) canreload = true;
}

bool machinegun::S1() {
    const bool free = PackWeapon::S1();
    Show(nextbullet, !free);
    return free;
}

void machinegun::reload() {
    if (!ReloadAllowed()) return;
    if (PackMemberRules::ShortReload(currentammo, ammo)) {
        ReloadWith(reload2Anim, reload2Sound);
    } else {
        ReloadWith(reloadAnim, reloadSound);
    }
}

namespace PackWeaponTable {

// A hundred-round belt, fast and loose.
const PackWeaponTuning MACHINEGUN{
    .name = "machinegun",
    .values = {.normalposition = {0.25f, -0.35f, 0.5f},
               .aimposition = {0.0f, -0.25f, 0.4f},
               .retractPos = {0.25f, -0.9f, 0.3f},
               .spreadNormal = 0.1f,
               .spreadAim = 0.04f,
               .damage = 40.0f,
               .recoil = 4.0f,
               .fireAnimSpeed = 1.0f,
               .shellejectdelay = 0.05f,
               .ammo = 300,
               .currentammo = 100,
               .runposition = {0.1f, -0.4f, 0.4f}},
    .fireAnim = {"fire", 0.1f},
    .reloadAnim = {"reload", 4.0f},
    .readyAnim = {"ready", 0.8f},
    .hideAnim = {"hide", 0.5f},
    .emptySound = {"machinegun_empty", 0.3f},
    .fireSound = {"machinegun_fire", 0.3f},
    .readySound = {"machinegun_ready", 0.6f},
    .reloadSound = {"machinegun_reload", 4.0f},
    .shell = PackTemplates::SHELL,
    .throwSound = {"grenade_throw", 0.5f},
    .ownClips = {{"reload2Anim", {"reload2", 2.5f}}},
    .ownSounds = {{"reload2Sound", {"machinegun_reload2", 2.5f}}},
};

}  // namespace PackWeaponTable
