/*
 * Finds the tagged reward object and, on a press, activates the canvas under it; filling the
 * window is left to the window's own Update, which notices that the canvas has opened.
 */
#include "meta/daily_rew_button_script.h"

#include "meta/daily_rewards.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"

void DailyRewButtonScript::Start() {
    dailyRewardCanvas = GameObject::FindWithTag(DailyRewards::TAG);
}

void DailyRewButtonScript::EnableCanvas() {
    // Tries again in case the object did not exist yet at Start.
    if (!dailyRewardCanvas) dailyRewardCanvas = GameObject::FindWithTag(DailyRewards::TAG);
    Canvas* canvas = dailyRewardCanvas ? dailyRewardCanvas->GetComponentInChildren<Canvas>(true) : nullptr;
    if (canvas == nullptr) {
        Debug::LogWarning(
            std::string("DailyRewButtonScript: no daily-reward canvas under an object tagged \"") +
            DailyRewards::TAG + "\"; nothing opens.");
        return;
    }
    canvas->GetGameObject().SetActive(true);
}
