/*
 * Plays the reload clip once, or does nothing when sound, clip or source is missing.
 */
#include "platform/fps/hx_weapon_reloader.h"

#include "platform/engine/game_object.h"

void hx_WeaponReloader::PlayReloadSound() {
    if (!soundOn || !ReloadSound) return;
    if (AudioSource* audio = GetComponent<AudioSource>()) audio->PlayOneShot(ReloadSound);
}
