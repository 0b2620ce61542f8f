/*
 * Runs a power-up from available to taken and back. A trigger entry passes the cheap checks first
 * and TryGive last, because that call already affects the player; only its success marks the
 * power-up depleted. Enabling the component again clears the mark and shows the renderer.
 */
#include "platform/fps/hx_powerup.h"

#include <algorithm>

#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/renderer.h"
#include "platform/fps/hx_hierarchy.h"
#include "platform/fps/hx_respawner.h"
#include "platform/fps/hx_sound_gate.h"

void hx_Powerup::Start() {
    soundOn = hx_SoundGate::Manager();
}

void hx_Powerup::OnEnable() {
    m_Depleted = false;
    if (Renderer* renderer = GetComponent<Renderer>()) renderer->enabled = true;
}

void hx_Powerup::OnTriggerEnter(Collider& other) {
    if (m_Depleted || !IsActiveAndEnabled()) return;
    // The tag comes from the root object, so a collider on a child limb counts as its player.
    const std::string& tag = hx_Hierarchy::Root(other.GetTransform()).GetGameObject().Tag();
    if (std::find(RecipientTags.begin(), RecipientTags.end(), tag) == RecipientTags.end()) return;
    hx_PlayerEventHandler* player = other.GetGameObject().GetComponentInParent<hx_PlayerEventHandler>();
    if (player == nullptr || !TryGive(*player)) return;
    // Set before the respawner is told, so a re-enable it causes is not overwritten.
    m_Depleted = true;
    hx_SoundGate::Play(*this, PickupSound, soundOn);
    if (Renderer* renderer = GetComponent<Renderer>()) renderer->enabled = false;
    if (hx_Respawner* respawner = GetComponent<hx_Respawner>()) respawner->OnOwnerDied();
}
