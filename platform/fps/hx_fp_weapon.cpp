/*
 * Falls back without an error: an empty display name gives the object's name, and a missing clip
 * or audio source gives a silent draw.
 */
#include "platform/fps/hx_fp_weapon.h"

#include "platform/engine/game_object.h"

const std::string& hx_FPWeapon::Name() const {
    return DisplayName.empty() ? GetGameObject().GetName() : DisplayName;
}

void hx_FPWeapon::Wield() {
    if (!soundOn || !WieldSound) return;
    if (AudioSource* audio = GetComponent<AudioSource>()) audio->PlayOneShot(WieldSound);
}
