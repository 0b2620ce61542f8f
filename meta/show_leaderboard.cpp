#include "meta/show_leaderboard.h"

#include "platform/services/game_services_sdk.h"

void ShowLeaderboard::ShowClick() {
    if (GameServicesSdk* sdk = GameServicesSdk::Current()) sdk->ShowLeaderboardUI();
}
