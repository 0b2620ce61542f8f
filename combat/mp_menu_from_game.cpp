/*
 * Handles a press in two ways: a match is left by disconnecting, an offline level by a scene
 * change. Both report the high score first and mark the level finished, and both go on without a
 * score manager.
 */
#include "combat/mp_menu_from_game.h"

#include "chat/chat.h"
#include "match/hx_mp_connection.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "shell/game_manager.h"
#include "shell/scene_names.h"
#include "shell/score_manager.h"

void MPMenuFromGame::Start() {
    button = GetComponent<TouchButton>();
}

void MPMenuFromGame::OnDisable() {
    press.Reset();
}

void MPMenuFromGame::Update() {
    if (!press.Rose(button.Get())) return;
    ScoreManager* scores = ScoreManager::InstanceSM.Get();
    // Has to come before the offline branch sets the scores to 0.
    if (scores != nullptr) scores->ReportHighScore();
    if (isMultiplay) {
        if (scores != nullptr) scores->levelIsFinished = true;
        LeaveMatch();
        return;
    }
    if (scores != nullptr) {
        scores->SetSinglePlayerScore(0, 0);
        scores->levelIsFinished = true;
    }
    // Checked after the score steps, so those happen even when no scene change can follow.
    if (!GameManager::Instance) {
        Debug::LogWarning("MPMenuFromGame: no game manager to go to the single-player menu.");
        return;
    }
    GameManager::Instance->GoToNextScene(SceneNames::SINGLE_MODE_MENU);
}

void MPMenuFromGame::LeaveMatch() {
    if (disconnected) return;
    // Set before the disconnects, so a later press still reports the score but does not leave
    // again.
    disconnected = true;
    if (blackLoadingCamera) blackLoadingCamera->SetActive(true);
    if (buttonShowWheel) buttonShowWheel->SetActive(false);
    if (hx_MPConnection::Instance) {
        hx_MPConnection::Instance->Disconnect();
    } else {
        Debug::LogWarning("MPMenuFromGame: no connection to leave.");
    }
    if (Parlay::Chat* chat = Parlay::Chat::Instance()) chat->Disconnect();
}
