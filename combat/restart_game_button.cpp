/*
 * Restarts by raising a flag on the score manager, which does the actual work.
 */
#include "combat/restart_game_button.h"

#include "combat/resume_game_button.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "shell/score_manager.h"

void RestartGameButton::OnPress() {
    // Closed first, so the menu goes away even when there is no score manager.
    ResumeGameButton::CloseMenu(*this, rig.Get());
    if (!ScoreManager::InstanceSM) {
        Debug::LogWarning("RestartGameButton: no score manager in this level; nothing to restart.");
        return;
    }
    ScoreManager::InstanceSM->levelIsRestarted = true;
}
