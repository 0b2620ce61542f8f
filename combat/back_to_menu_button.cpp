/*
 * Marks the level finished, resets the game type and asks for the interstitial before it requests
 * the new scene.
 */
#include "combat/back_to_menu_button.h"

#include "combat/hud_lookup.h"
#include "platform/engine/game_object.h"
#include "platform/store/secure_prefs.h"
#include "shell/scene_loader.h"
#include "shell/scene_names.h"
#include "shell/score_manager.h"

const char* BackToMenuButton::Target() const {
    return isSinglePlayerMode ? SceneNames::MENU : SceneNames::CHOOSE_SHOOTING_RANGE;
}

void BackToMenuButton::OnPress() {
    // Without a score manager only this flag is skipped; the scene still changes.
    if (ScoreManager::InstanceSM) ScoreManager::InstanceSM->levelIsFinished = true;
    PlainPrefs::SetInt(GAME_TYPE_KEY, 0);
    HudLookup::ShowInterstitial();
    SceneLoader::LoadScene(Target());
}
