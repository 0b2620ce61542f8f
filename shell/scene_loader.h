#pragma once
// The UI package's scene loader as the game changed it: every load by name goes through a loading scene
// (the first-time one for the first trip to the menu) and sets the game manager's target.

#include <memory>
#include <string>

#include "platform/core/event.h"
#include "platform/engine/scene_system.h"

class SceneLoader {
public:
    static void LoadScene(const std::string& sceneName);
    // The package's scene-load command event; raising it loads the named scene as LoadScene does.
    static Event<const std::string&>& LoadSceneCommand();
    // The load operation of the last request.
    static std::shared_ptr<AsyncOperation> LastOperation();
};
