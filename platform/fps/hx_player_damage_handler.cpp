#include "platform/fps/hx_player_damage_handler.h"

#include "platform/engine/game_object.h"
#include "platform/fps/hx_respawner.h"
#include "platform/fps/hx_sound_gate.h"

void hx_PlayerDamageHandler::Start() {
    soundOn = hx_SoundGate::Stored();
}

void hx_PlayerDamageHandler::DeathStep() {
    PlaySound(DeathSound);
    StartDeadState();
    if (hx_Respawner* respawner = GetComponent<hx_Respawner>()) respawner->OnOwnerDied();
}

void hx_PlayerDamageHandler::Reset() {
    const bool wasDead = IsDead();
    hx_DamageHandler::Reset();
    if (!wasDead) return;
    StopDeadState();
    PlaySound(RespawnSound);
}

void hx_PlayerDamageHandler::PlaySound(const Ref<AudioClip>& clip) {
    if (!soundOn || !clip) return;
    if (AudioSource* audio = GetComponent<AudioSource>()) audio->PlayOneShot(clip);
}
