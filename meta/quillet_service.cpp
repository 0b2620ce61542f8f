/*
 * Starts the platform sign-in and moves on to the menu in the same call. Being signed in already,
 * having to ask and having no platform all lead there; only the first two touch the stored login
 * flag.
 */
#include "meta/quillet_service.h"

#include "platform/core/log.h"
#include "platform/services/game_services_sdk.h"
#include "platform/store/secure_prefs.h"
#include "shell/constante_moje.h"
#include "shell/game_manager.h"
#include "shell/scene_names.h"

namespace {
GameServicesSdk* Platform() {
    GameServicesSdk* sdk = GameServicesSdk::Current();
    if (sdk == nullptr) Debug::LogError("QuilletService: this device has no game-services platform.");
    return sdk;
}
}  // namespace

void QuilletService::Start() {
    if (GameServicesSdk* sdk = Platform()) sdk->Activate();
}

void QuilletService::SignIn() {
    if (GameServicesSdk* sdk = Platform()) {
        if (sdk->IsAuthenticated()) {
            SecurePrefs::SetInt(ConstanteMoje::KAVO_LOGIN, 1);
        } else {
            // The callback captures nothing, so its answer can arrive after the scene has changed
            // without needing this object.
            sdk->Authenticate(
                [](bool success) { SecurePrefs::SetInt(ConstanteMoje::KAVO_LOGIN, success ? 1 : 0); });
        }
    }
    if (GameManager::Instance) GameManager::Instance->GoToNextScene(SceneNames::MENU);
}

void QuilletService::SignOut() {
    if (GameServicesSdk* sdk = Platform()) sdk->SignOut();
}
