#include "combat/game_player_damage_handler.h"

#include "platform/engine/game_object.h"
#include "platform/fps/hx_player_event_handler.h"
#include "shell/score_manager.h"

void GamePlayerDamageHandler::Die() {
    const bool wasDead = IsDead();
    hx_FPPlayerDamageHandler::Die();
    // Only a death that happened now: a second Die of a dead player would count it twice.
    if (wasDead || !IsDead()) return;
    if (ScoreManager::InstanceSM) ScoreManager::InstanceSM->playerDied = true;
    if (IsActiveAndEnabled() && Player() != nullptr) Player()->InputAllowGameplay.Set(false);
}
