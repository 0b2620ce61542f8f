#pragma once
// Footsteps of a player: while it walks on the ground, one of the sounds every StepInterval seconds, while
// the stored sound setting, taken when it is created, allows.

#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/fps/hx_player_event_handler.h"

class hx_FootstepManager : public Behaviour {
public:
    std::vector<Ref<AudioClip>> Sounds;
    float StepInterval = 0.5f;  // seconds between steps at a walk
    float MinSpeed = 0.5f;      // metres per second below which the player stands
    bool soundOn = true;

    void Awake() override;
    void Update() override;

private:
    Ref<hx_PlayerEventHandler> m_Player;
    float m_SinceStep = 0.0f;
};
