/*
 * Turns a player's use into a "Status" message or a network request, depending on who simulates
 * the level. TryInteract first refuses uses without a vehicle or inside the timeout, and a refused
 * use leaves sound, count and last user untouched.
 */
#include "combat/interact_vehicle.h"

#include "combat/vehicle_messages.h"
#include "platform/core/log.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/random.h"
#include "platform/fps/hx_gameplay.h"
#include "platform/fps/hx_player_event_handler.h"

void InteractVehicle::Start() {
    hx_Interactable::Start();
    if (!audioSource) audioSource = GetComponent<AudioSource>();
    if (!audioSource) audioSource = GetGameObject().AddComponent<AudioSource>();
}

bool InteractVehicle::TryInteract(hx_PlayerEventHandler& player) {
    if (!vehicle) return false;
    // Filled once and then kept, unlike m_LastUser, which follows each accepted use.
    if (!m_Player) m_Player = &player;
    const float now = Time::time();
    if (now < m_Timeout) return false;
    PlaySound();
    m_LastUser = &player;
    ++m_Uses;
    if (hx_Gameplay::IsMaster()) {
        vehicle->SendMessage(SendMessageOptions::DONT_REQUIRE_RECEIVER, VehicleMessages::STATUS, true);
    } else if (interactType == InteractType::Normal) {
        GetGameObject().SendMessage(SendMessageOptions::DONT_REQUIRE_RECEIVER,
                                    hx_InteractableMessages::CLIENT_TRY_INTERACT);
    }
    m_IsSwitched = !m_IsSwitched;
    // With a SwitchTimeout of 2, a use at 10 s blocks further ones until 12 s, when the next is
    // accepted.
    m_Timeout = now + SwitchTimeout;
    return true;
}

void InteractVehicle::PlaySound() {
    if (!audioSource) {
        Debug::LogWarning(NO_AUDIO_SOURCE);
        return;
    }
    if (SwitchSounds.empty()) return;
    // Relies on the integer Range leaving out its upper end: three sounds give 0, 1 or 2, each a
    // valid index.
    const int pick = Random::Range(0, static_cast<int>(SwitchSounds.size()));
    audioSource->pitch = Random::Range(SwitchPitchRange.x, SwitchPitchRange.y);
    audioSource->PlayOneShot(SwitchSounds[static_cast<size_t>(pick)]);
}
