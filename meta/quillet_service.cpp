#include "meta/quillet_service.h"

#include "shell/game_manager.h"
#include "shell/scene_names.h"

void QuilletService::SignIn() {
    if (GameManager::Instance) GameManager::Instance->GoToNextScene(SceneNames::MENU);
}

void QuilletService::SignOut() {}
