/*
 * Signs the player in to the game-services platform and keeps a retry list of achievement ids
 * whose reports failed. UnlockAchievement adds an id when its report fails, and a successful
 * sign-in in AuthenticateUser reports the listed ids again. The list is loaded on first use,
 * edited in memory through GetOnlyLocalyUnlocked and written to the store by UpdateList. The
 * stored KAVO_LOGIN flag carries the wish to be signed in from one run to the next.
 */
#include "meta/kavo_manager.h"

#include <algorithm>

#include "meta/ids_container.h"
#include "platform/core/log.h"
#include "platform/services/game_services_sdk.h"
#include "platform/store/secure_prefs.h"
#include "shell/constante_moje.h"
#include "shell/game_manager.h"
#include "shell/scene_names.h"

namespace {
constexpr double FULL_PROGRESS = 100.0;

GameServicesSdk* Platform() {
    GameServicesSdk* sdk = GameServicesSdk::Current();
    if (sdk == nullptr)
        Debug::LogError(std::string(KAVOManager::TAG) + ": this device has no game-services platform.");
    return sdk;
}

void GoToMenu() {
    if (GameManager::Instance) GameManager::Instance->GoToNextScene(SceneNames::MENU);
}
}  // namespace

void KAVOManager::Start() {
    if (GameServicesSdk* sdk = Platform()) sdk->Activate();
}

void KAVOManager::TryToAuthenticate() {
    if (SecurePrefs::GetInt(ConstanteMoje::KAVO_LOGIN, 0) != 0) AuthenticateUser();
}

void KAVOManager::AuthenticateUser() {
    // The wish is recorded before the attempt; a failed sign-in sets it back to 0 in the callback
    // below.
    if (SecurePrefs::GetInt(ConstanteMoje::KAVO_LOGIN, 0) == 0)
        SecurePrefs::SetInt(ConstanteMoje::KAVO_LOGIN, 1);
    GameServicesSdk* sdk = Platform();
    if (sdk == nullptr) return;
    if (sdk->IsAuthenticated()) {
        Debug::Log("Authenticating user...User already authenticated");
        GoToMenu();
        return;
    }
    // The answer may come after this manager is destroyed. The handle is then empty and the
    // callback returns before touching any member; the report callbacks below use the same guard.
    Ref<KAVOManager> self(this);
    sdk->Authenticate([self](bool success) {
        if (!self) return;
        if (!success) {
            self->userLoggedIn = false;
            SecurePrefs::SetInt(ConstanteMoje::KAVO_LOGIN, 0);
            // A failure stays on the current scene and offers the dialog instead of going to the
            // menu. With the flag now 0, TryToAuthenticate does nothing until the player asks to
            // sign in again.
            if (GameManager::Instance) GameManager::Instance->ShowSignInDialog();
            return;
        }
        Debug::Log("KAVOServices Authenticating user...User authenticated");
        Debug::Log(std::string(TAG) + "Notifying UI");
        self->userLoggedIn = true;
        // A copy: a report that completes at once removes its id from the list.
        const std::vector<std::string> pending = self->GetOnlyLocalyUnlocked();
        if (!pending.empty()) {
            for (const std::string& id : pending) self->Replay(id);
            self->UpdateList();
        }
        GoToMenu();
    });
}

// A failed report leaves the id in the list, so the next successful sign-in tries it again.
void KAVOManager::Replay(const std::string& achievementId) {
    GameServicesSdk* sdk = Platform();
    if (sdk == nullptr) return;
    Ref<KAVOManager> self(this);
    sdk->ReportProgress(achievementId, FULL_PROGRESS, [self, achievementId](bool success) {
        if (!self || !success) return;
        std::erase(self->GetOnlyLocalyUnlocked(), achievementId);
    });
}

// Only a failed report changes the list. If the same id fails twice, the second failure finds it
// already listed, adds nothing and just stores the list again. Without a platform the unlock is
// neither reported nor kept.
void KAVOManager::UnlockAchievement(const std::string& achievementId) {
    GameServicesSdk* sdk = Platform();
    if (sdk == nullptr) return;
    Ref<KAVOManager> self(this);
    sdk->ReportProgress(achievementId, FULL_PROGRESS, [self, achievementId](bool success) {
        if (!self || success) return;
        // Through the getter, so the ids stored earlier are kept; each id once.
        std::vector<std::string>& list = self->GetOnlyLocalyUnlocked();
        if (std::find(list.begin(), list.end(), achievementId) == list.end()) list.push_back(achievementId);
        self->UpdateList();
    });
}

void KAVOManager::SignOutExplicitly() {
    if (GameServicesSdk* sdk = Platform()) sdk->SignOut();
    // Cleared even without a platform, so that TryToAuthenticate does not sign the player back in.
    SecurePrefs::SetInt(ConstanteMoje::KAVO_LOGIN, 0);
}

void KAVOManager::ShowAchievements() {
    if (GameServicesSdk* sdk = Platform()) sdk->ShowAchievementsUI();
}

void KAVOManager::ShowLeaderboards() {
    GameServicesSdk* sdk = Platform();
    if (sdk == nullptr) return;
    if (sdk->IsAuthenticated()) {
        sdk->ShowLeaderboardUI();
    } else {
        // The sign-in ends in the menu or the sign-in dialog, not in the leaderboard, so the
        // player has to ask for the leaderboard again.
        AuthenticateUser();
    }
}

void KAVOManager::PostScore(long long score, const std::string& leaderboardId) {
    // With no callback given, a failed score report is not noticed here and, unlike an
    // achievement, is not kept for a retry.
    if (GameServicesSdk* sdk = Platform()) sdk->ReportScore(score, leaderboardId, nullptr);
}

std::string KAVOManager::KAVOAuthCode() {
    GameServicesSdk* sdk = Platform();
    return sdk != nullptr ? sdk->GetServerAuthCode() : std::string();
}

// Returns a reference to the cached list, so callers edit it in place and need UpdateList to store
// the change. The optional tells "not loaded yet" from "loaded and empty", which keeps the store
// from being read again. Unreadable text counts as an empty list, and the next UpdateList
// overwrites it.
std::vector<std::string>& KAVOManager::GetOnlyLocalyUnlocked() {
    if (onlyLocalyUnlocked) return *onlyLocalyUnlocked;
    const std::string stored = SecurePrefs::GetString(ConstanteMoje::ONLY_LOCALY_UNLOCKED_ACH, "");
    std::string problem;
    std::optional<IdsContainer> container = IdsContainer::FromJson(stored, &problem);
    if (!container) {
        Debug::LogWarning(std::string(TAG) + ": the stored retry list is unreadable (" + problem +
                          "); starting from an empty one.");
        container.emplace();
    }
    onlyLocalyUnlocked = std::move(container->savedIds);
    return *onlyLocalyUnlocked;
}

// Goes through the getter so that a call before the first load picks up the stored ids instead of
// replacing them with an empty list.
void KAVOManager::UpdateList() {
    SecurePrefs::SetString(ConstanteMoje::ONLY_LOCALY_UNLOCKED_ACH,
                           IdsContainer{GetOnlyLocalyUnlocked()}.ToJson());
    SecurePrefs::Save();
}
