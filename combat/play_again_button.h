#pragma once
// The end screen's play-again button: the score manager restarts the level's offline scores, time runs
// again (the finish screen stopped it), an interstitial is asked for and the named scene is loaded.

#include <string>

#include "platform/core/object.h"
#include "platform/engine/behaviour.h"

class InputRig;

class PlayAgainButton : public Behaviour {
public:
    Ref<InputRig> rig;
    std::string sceneName;

    void ClickButton();
};
