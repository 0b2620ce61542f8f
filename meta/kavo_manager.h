#pragma once
// The fuller game-services manager for UI bindings: explicit sign-in and sign-out, score posting, the
// platform's screens, and achievement unlocks whose failed reports are kept in the store
// ("only_localy_unlocked") and reported again after the next successful sign-in.

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"

class KAVOManager : public Behaviour {
public:
    static constexpr const char* TAG = "KAVOServices";

    bool userLoggedIn = false;

    void Start() override;

    void SignInExplicitly() { AuthenticateUser(); }
    // Signs in only when the last known wish was to be signed in.
    void TryToAuthenticate();
    void AuthenticateUser();
    void SignOutExplicitly();
    void ShowAchievements();
    void ShowLeaderboards();
    void PostScore(long long score, const std::string& leaderboardId);
    void UnlockAchievement(const std::string& achievementId);
    std::string KAVOAuthCode();

    // The retry list, read from the store the first time.
    std::vector<std::string>& GetOnlyLocalyUnlocked();
    // Stores the retry list and saves.
    void UpdateList();

private:
    void Replay(const std::string& achievementId);

    std::optional<std::vector<std::string>> onlyLocalyUnlocked;  // empty until loaded
};
