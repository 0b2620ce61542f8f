/*
 * Routes clicks by button name to ShowClick, which looks up the platform anew each time and does
 * nothing without one.
 */
#include "meta/show_achievements.h"

#include "platform/services/game_services_sdk.h"
#include "platform/ui/widgets.h"

void ShowAchievements::OnEnable() {
    WhileEnabled(Button::AddClickOfName(this, BUTTON_NAME, [this] { ShowClick(); }));
}

void ShowAchievements::ShowClick() {
    if (GameServicesSdk* sdk = GameServicesSdk::Current()) sdk->ShowAchievementsUI();
}
