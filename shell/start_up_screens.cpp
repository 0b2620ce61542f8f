/*
 * Times two start-up steps with coroutines: after one second the splash screen loads the sign-in
 * scene, and the sign-in screen passes control to the game manager, which must exist by then.
 */
#include "shell/start_up_screens.h"

#include "platform/core/log.h"
#include "platform/engine/scene_system.h"
#include "shell/game_manager.h"
#include "shell/scene_names.h"

void SplashScreen::Start() {
    StartCoroutine(Run());
}

Routine SplashScreen::Run() {
    co_await Wait(1.0f);
    SceneManager::LoadScene(SceneNames::SIGN_IN);
}

void SignInScreen::Start() {
    StartCoroutine(Run());
}

Routine SignInScreen::Run() {
    co_await Wait(1.0f);
    if (!GameManager::Instance) {
        Debug::LogError("SignInScreen: no GameManager in the start-up scenes.");
        co_return;
    }
    GameManager::Instance->ShowSignInDialog();
}
