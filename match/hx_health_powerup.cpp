/*
 * Decides whether the power-up takes effect and, on the master alone, changes the health; a true
 * result means the player could use it, even on a peer that healed nothing.
 */
#include "match/hx_health_powerup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/fps/hx_events.h"
#include "platform/fps/hx_gameplay.h"
#include "platform/fps/hx_hierarchy.h"

bool hx_HealthPowerup::TryGive(hx_PlayerEventHandler& player) {
    // NaN fails every comparison, so the <= test alone would let it through to the sum below.
    if (!std::isfinite(Health) || Health <= 0.0f) {
        Debug::LogError("hx_HealthPowerup on '" + GetGameObject().GetName() + "': its Health " +
                        std::to_string(Health) + " heals nothing; it is a finite amount above 0.");
        return false;
    }
    const float health = player.Health.Get();
    const float maxHealth = player.MaxHealth.Get();
    // Health 0 is dead too: the damage handler stops taking hits there, so it must not be healed back.
    if (health <= 0.0f || health >= maxHealth) return false;
    if (!hx_Gameplay::IsMaster()) return true;
    player.Health.Set(std::min(maxHealth, health + Health));
    if (hx_Gameplay::IsMultiplayer()) {
        // The relay carries the whole amount, not the clamped gain: at 9 of 10 with Health 3, the
        // master sets 10 and sends -3.
        hx_Events::TRANSMIT_DAMAGE.Send(Ref<Transform>(&hx_Hierarchy::Root(player.GetTransform())),
                                        Ref<Transform>(&hx_Hierarchy::Root(GetTransform())), -Health);
    }
    return true;
}
