#pragma once
// A player's damage handler: the player does not vanish when it dies; its death and respawn play their
// sounds (while the sound setting, taken when the handler starts, allows), the player's Dead activity
// starts with the death and stops with the respawn, and while enabled it provides the player's Health and
// MaxHealth values.

#include "platform/engine/audio_source.h"
#include "platform/fps/hx_damage_handler.h"
#include "platform/fps/hx_player_event_handler.h"

class hx_PlayerDamageHandler : public WithMessages<hx_PlayerDamageHandler, hx_DamageHandler> {
public:
    Ref<AudioClip> DeathSound;
    Ref<AudioClip> RespawnSound;
    bool soundOn = true;  // taken from the stored sound setting when the handler starts

    void OnEnable() override;
    void Start() override;
    void Reset() override;

    // The player's event handler, on this object or a parent; null when none.
    hx_PlayerEventHandler* Player() const { return m_Player.Get(); }

protected:
    void DeathStep() override;

private:
    Ref<hx_PlayerEventHandler> m_Player;
};
