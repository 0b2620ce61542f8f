#include "meta/show_achievements.h"

#include "platform/services/game_services_sdk.h"

void ShowAchievements::ShowClick() {
    if (GameServicesSdk* sdk = GameServicesSdk::Current()) sdk->ShowAchievementsUI();
}
