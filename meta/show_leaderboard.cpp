/*
 * Routes clicks of the named button to ShowClick, which does nothing when no game-services SDK is
 * current.
 */
#include "meta/show_leaderboard.h"

#include "platform/services/game_services_sdk.h"
#include "platform/ui/widgets.h"

void ShowLeaderboard::OnEnable() {
    WhileEnabled(Button::AddClickOfName(this, BUTTON_NAME, [this] { ShowClick(); }));
}

void ShowLeaderboard::ShowClick() {
    if (GameServicesSdk* sdk = GameServicesSdk::Current()) sdk->ShowLeaderboardUI();
}
