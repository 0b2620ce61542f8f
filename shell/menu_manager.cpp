/*
 * Offers the consent dialog when the menu starts, then polls each frame for a back request. The
 * released key and the UI's back action, which merely sets backPressed, both end in Update, which
 * opens the exit dialog and asks for an interstitial.
 */
#include "shell/menu_manager.h"

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/world.h"
#include "shell/game_manager.h"
#include "shell/single_instance.h"

DeviceInstance<MenuManager> MenuManager::Instance;

void MenuManager::Awake() {
    ClaimSingleInstance(Instance, this);
}

void MenuManager::Start() {
    if (!GameManager::Instance) {
        Debug::LogError("MenuManager: no GameManager; the consent dialog is not offered.");
        return;
    }
    GameManager::Instance->ShowGDPRConsentDialog(false);
}

void MenuManager::Update() {
    if (!Input::GetKeyUp(KeyCode::ESCAPE) && !backPressed) return;
    // Cleared before the manager check, so a press made without a manager is dropped instead of
    // waiting for a later frame.
    backPressed = false;
    if (!GameManager::Instance) return;
    GameManager::Instance->ShowExitDialog();
    if (GameManager::Instance->monetizationManager)
        GameManager::Instance->monetizationManager->ShowInterstitial();
}
