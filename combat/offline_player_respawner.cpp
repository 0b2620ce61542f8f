/*
 * Runs the base respawn first, then allows gameplay input if the object carries an event handler.
 */
#include "combat/offline_player_respawner.h"

#include "platform/engine/game_object.h"
#include "platform/fps/hx_player_event_handler.h"

void OfflinePlayerRespawner::Respawn() {
    hx_PlayerRespawner::Respawn();
    if (auto* player = GetComponent<hx_PlayerEventHandler>()) player->InputAllowGameplay.Set(true);
}
