/*
 * Turns clicks on scene buttons into calls on the game manager: scene changes, the exit dialog and
 * signing out. MenuButtonScript and XButtonScript subscribe to their button in Start, while
 * MenuButton and QuitGameButton leave their click methods to be called from elsewhere. The manager
 * is looked up at each click, and without one a click does nothing more than log, except that
 * quitting still goes ahead.
 */
#include "shell/scene_buttons.h"

#include "platform/core/log.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "shell/game_manager.h"
#include "shell/score_manager.h"

namespace {
GameManager* Manager(const char* caller) {
    if (!GameManager::Instance)
        Debug::LogError(std::string(caller) + ": no GameManager; the click was ignored.");
    return GameManager::Instance.Get();
}

void ShowInterstitial(GameManager& manager) {
    // A manager without a monetization manager shows no interstitial, and the click carries on.
    if (manager.monetizationManager) manager.monetizationManager->ShowInterstitial();
}
}  // namespace

void MenuButton::ButtonClick() {
    GameManager* manager = Manager("MenuButton");
    if (manager == nullptr) return;
    // The level is marked finished before the scene change is requested; without a score manager
    // this step is skipped.
    if (ScoreManager::InstanceSM) ScoreManager::InstanceSM->levelIsFinished = true;
    ShowInterstitial(*manager);
    manager->GoToNextScene(sceneName);
}

void MenuButtonScript::Start() {
    // A button assigned beforehand wins over one on the same object; with neither, the script
    // stays idle.
    if (!button) button = GetComponent<Button>();
    if (!button) return;
    click = button->onClick.Add(this, &MenuButtonScript::OnMenuButtonPressed);
}

void MenuButtonScript::OnMenuButtonPressed() {
    if (GameManager* manager = Manager("MenuButtonScript")) manager->GoToNextScene(sceneToOpen);
}

void XButtonScript::Start() {
    if (!button) button = GetComponent<Button>();
    if (!button) return;
    click = button->onClick.Add(this, &XButtonScript::ShowExitMenu);
}

void XButtonScript::ShowExitMenu() {
    GameManager* manager = Manager("XButtonScript");
    if (manager == nullptr) return;
    ShowInterstitial(*manager);
    manager->ShowExitDialog();
}

void QuitGameButton::Click() {
    if (GameManager* manager = Manager("QuitGameButton")) manager->SignOutDirectly();
    // Outside the manager check, so the application quits even when there is nobody to sign out
    // through.
    Application::Quit();
}
