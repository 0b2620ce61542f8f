/*
 * DeathStep and Reset are the two ends of a death: the first starts Dead and tells the respawner,
 * whose Respawn calls Reset here, which stops Dead. Without an event handler the sounds and the
 * respawn still run.
 */
#include "platform/fps/hx_player_damage_handler.h"

#include "platform/engine/game_object.h"
#include "platform/fps/hx_respawner.h"
#include "platform/fps/hx_sound_gate.h"

void hx_PlayerDamageHandler::OnEnable() {
    hx_DamageHandler::OnEnable();
    hx_PlayerEventHandler* player = GetComponentInParent<hx_PlayerEventHandler>();
    m_Player = player;
    if (player == nullptr) return;
    WhileEnabled(player->Health.Bind(
        this, [this] { return CurrentHealth; }, [this](float value) { CurrentHealth = value; }));
    WhileEnabled(player->MaxHealth.Bind(
        this, [this] { return MaxHealth; }, [this](float value) { MaxHealth = value; }));
}

void hx_PlayerDamageHandler::Start() {
    soundOn = hx_SoundGate::Stored();
}

void hx_PlayerDamageHandler::DeathStep() {
    hx_SoundGate::Play(*this, DeathSound, soundOn);
    if (m_Player) m_Player->Dead.Start();
    if (hx_Respawner* respawner = GetComponent<hx_Respawner>()) respawner->OnOwnerDied();
}

void hx_PlayerDamageHandler::Reset() {
    // Taken before the base Reset, so that resetting a living player neither stops Dead nor plays
    // the respawn sound.
    const bool wasDead = IsDead();
    hx_DamageHandler::Reset();
    if (!wasDead) return;
    if (m_Player) m_Player->Dead.Stop();
    hx_SoundGate::Play(*this, RespawnSound, soundOn);
}
