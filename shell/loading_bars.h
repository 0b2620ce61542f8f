#pragma once
// The progress bars of the loading scenes. Each starts loading the game manager's target scene when it
// starts and follows the load until the new scene replaces it.

#include <memory>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_system.h"
#include "platform/ui/widgets.h"

// Shows nothing itself; the scene's own visuals turn. With `firstLoad` it marks the first-time load done.
class RadialProgressBar : public Behaviour {
public:
    Ref<GameObject> LoadingBar;
    Ref<GameObject> TextIndicator;
    Ref<GameObject> TextLoading;
    bool firstLoad = false;
    float currentAmount = 0.0f;
    std::shared_ptr<AsyncOperation> async;

    void Start() override;

private:
    Routine Load();
};

// The filled bar and percentage of a linear loading screen, shared by the two linear bars.
struct LinearBarParts {
    Ref<Image> bar;
    Ref<Text> indicator;
    Ref<GameObject> loadingLabel;
};
Routine RunLinearBar(LinearBarParts parts, std::string scene, float& currentAmount,
                     std::shared_ptr<AsyncOperation>& async);

class LinearProgressBar : public Behaviour {
public:
    Ref<Image> loadingBar;
    Ref<Text> TextIndicator;
    Ref<GameObject> TextLoading;
    float currentAmount = 0.0f;  // 0..100
    std::shared_ptr<AsyncOperation> async;

    void Start() override;
};

// As the linear bar, but always loads the menu.
class RadialProgressBarOnDisconnect : public Behaviour {
public:
    Ref<Image> LoadingBar;
    Ref<Text> TextIndicator;
    Ref<GameObject> TextLoading;
    float currentAmount = 0.0f;
    std::shared_ptr<AsyncOperation> async;

    void Start() override;
};
