/*
 * Flags the restart for the score manager before it asks for the scene change.
 */
#include "combat/play_again_button.h"

#include "combat/hud_lookup.h"
#include "platform/core/log.h"
#include "platform/engine/engine_clock.h"
#include "platform/touch/input_rig.h"
#include "shell/game_manager.h"
#include "shell/score_manager.h"

void PlayAgainButton::ClickButton() {
    if (ScoreManager::InstanceSM) ScoreManager::InstanceSM->levelIsRestarted = true;
    // Set ahead of the game manager check, so time runs again even when no scene can be loaded.
    Time::SetTimeScale(1.0f);
    HudLookup::ShowInterstitial();
    if (!GameManager::Instance) {
        Debug::LogWarning("PlayAgainButton: no game manager; \"" + sceneName + "\" is not loaded.");
        return;
    }
    GameManager::Instance->GoToNextScene(sceneName);
}
