#pragma once
// A player's damage handler: the player does not vanish when it dies; its death and respawn play their
// sounds (while the sound setting, taken when the handler starts, allows) and its Dead state begins.

#include "platform/engine/audio_source.h"
#include "platform/fps/hx_damage_handler.h"

class hx_PlayerDamageHandler : public hx_DamageHandler {
public:
    Ref<AudioClip> DeathSound;
    Ref<AudioClip> RespawnSound;
    bool soundOn = true;  // taken from the stored sound setting when the handler starts

    void Start() override;
    void Reset() override;

protected:
    void DeathStep() override;
    // The player's Dead activity starts (and stops with the respawn); nothing here without an event handler.
    virtual void StartDeadState() {}
    virtual void StopDeadState() {}

private:
    void PlaySound(const Ref<AudioClip>& clip);
};
