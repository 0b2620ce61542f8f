#pragma once
// Base of the power-ups: a trigger that a player walks into; TryGive (the kind's own effect) decides
// whether it was taken. A taken power-up is depleted, hides its renderer, plays its sound (while the game
// manager's sound setting, taken when it starts, allows) and hands itself to its respawner when it has one.

#include <string>
#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/fps/hx_player_event_handler.h"

class hx_Powerup : public Behaviour {
public:
    std::vector<std::string> RecipientTags{"Player"};
    Ref<AudioClip> PickupSound;
    bool soundOn = true;

    void Start() override;
    void OnEnable() override;
    void OnTriggerEnter(Collider& other) override;

    // The effect on the player; false leaves the power-up where it is.
    virtual bool TryGive(hx_PlayerEventHandler& player) = 0;
    bool IsDepleted() const { return m_Depleted; }

private:
    bool m_Depleted = false;
};
