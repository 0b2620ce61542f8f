/*
 * Times footsteps by adding up frame time while the player is grounded and moving fast enough.
 */
#include "platform/fps/hx_footstep_manager.h"

#include <glm/geometric.hpp>

#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/fps/hx_sound_gate.h"

void hx_FootstepManager::Awake() {
    soundOn = hx_SoundGate::Stored();
    m_Player = GetComponentInParent<hx_PlayerEventHandler>();
}

void hx_FootstepManager::Update() {
    if (!m_Player) return;
    const Vector3 velocity = m_Player->Velocity.Get();
    // Vertical speed is left out, so moving straight up or down does not count as walking.
    const bool walking =
        m_Player->Grounded.Get() && glm::length(Vector3(velocity.x, 0.0f, velocity.z)) >= MinSpeed;
    if (!walking) {
        // Stopping discards a part-finished step; walking again starts a full interval.
        m_SinceStep = 0.0f;
        return;
    }
    m_SinceStep += Time::deltaTime();
    if (m_SinceStep < StepInterval) return;
    // Keeps the remainder so the rhythm holds: 0.51 s against an interval of 0.5 leaves 0.01.
    m_SinceStep -= StepInterval;
    hx_SoundGate::PlayRandom(*this, Sounds, soundOn);
}
