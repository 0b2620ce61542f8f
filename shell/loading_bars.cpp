/*
 * Loads the next scene asynchronously and copies the load's progress into the bar once a frame.
 * Each bar's Start launches a coroutine: the radial bar runs its own Load, while the other two
 * share RunLinearBar and differ in the scene they pass.
 */
#include "shell/loading_bars.h"

#include <algorithm>

#include "platform/core/log.h"
#include "shell/game_manager.h"
#include "shell/scene_names.h"

namespace {
constexpr float LOADED_PROGRESS = 0.9f;  // an asynchronous load stops here until it activates

std::string TargetScene() {
    if (!GameManager::Instance) {
        Debug::LogError("Loading scene: no GameManager, so no target scene; loading the menu.");
        return SceneNames::MENU;
    }
    return GameManager::Instance->nivo;
}
}  // namespace

void RadialProgressBar::Start() {
    StartCoroutine(Load());
}

Routine RadialProgressBar::Load() {
    // Set before the load is requested, so the flag is already up while the next scene loads.
    if (firstLoad && GameManager::Instance) GameManager::Instance->firstLoadPassed = true;
    async = SceneManager::LoadSceneAsync(TargetScene());
    while (async && !async->isDone) {
        // This is the raw progress from 0 to 1, not the 0 to 100 that the linear bars keep.
        currentAmount = async->progress;
        co_await NextFrame();
    }
}

// The two references point into the bar that started the coroutine, so that bar must outlive it.
// The parts and the scene name are taken by value because the coroutine goes on after Start has
// returned.
Routine RunLinearBar(LinearBarParts parts, std::string scene, float& currentAmount,
                     std::shared_ptr<AsyncOperation>& async) {
    if (parts.loadingLabel) parts.loadingLabel->SetActive(true);
    async = SceneManager::LoadSceneAsync(scene);
    while (async && !async->isDone) {
        // Dividing by 0.9 stretches the loading phase over the whole bar: progress 0.45 gives 50,
        // and 0.9 or more gives 100.
        currentAmount = std::clamp(async->progress / LOADED_PROGRESS, 0.0f, 1.0f) * 100.0f;
        if (parts.bar) parts.bar->fillAmount = currentAmount / 100.0f;
        if (parts.indicator) parts.indicator->text = std::to_string(static_cast<int>(currentAmount)) + "%";
        if (async->progress == LOADED_PROGRESS && parts.loadingLabel) parts.loadingLabel->SetActive(false);
        co_await NextFrame();
    }
    co_await Wait(1.0f);
}

void LinearProgressBar::Start() {
    StartCoroutine(
        RunLinearBar({loadingBar, TextIndicator, TextLoading}, TargetScene(), currentAmount, async));
}

void RadialProgressBarOnDisconnect::Start() {
    StartCoroutine(
        RunLinearBar({LoadingBar, TextIndicator, TextLoading}, SceneNames::MENU, currentAmount, async));
}
