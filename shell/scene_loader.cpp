#include "shell/scene_loader.h"

#include "platform/core/device_context.h"
#include "platform/core/log.h"
#include "shell/game_manager.h"
#include "shell/scene_names.h"

namespace {
struct LoaderState {
    std::shared_ptr<AsyncOperation> operation;
    Event<const std::string&> command;
    Subscription loadOnCommand;
};
DeviceLocal<LoaderState> state;
}  // namespace

void SceneLoader::LoadScene(const std::string& sceneName) {
    if (!GameManager::Instance) {
        Debug::LogError("SceneLoader: no GameManager; '" + sceneName + "' was not loaded.");
        return;
    }
    GameManager& manager = *GameManager::Instance.Get();
    const bool firstMenuTrip = sceneName == SceneNames::MENU && !manager.firstLoadPassed;
    // The loading scene reads the target when it starts, frames after this call, so setting it after the
    // load request is safe: the load never completes inside the request.
    state->operation =
        SceneManager::LoadSceneAsync(firstMenuTrip ? SceneNames::STARTUP_LOADING : SceneNames::LOADING);
    manager.setNivo(sceneName);
}

Event<const std::string&>& SceneLoader::LoadSceneCommand() {
    LoaderState& s = state.Get();
    if (!s.loadOnCommand.IsActive()) {
        s.loadOnCommand = s.command.Add([](const std::string& name) { SceneLoader::LoadScene(name); });
    }
    return s.command;
}

std::shared_ptr<AsyncOperation> SceneLoader::LastOperation() {
    return state->operation;
}
