#pragma once
// The menu's daily-reward button: opens the window of the daily-reward object, which lives across scenes.

#include "platform/engine/behaviour.h"

class DailyRewButtonScript : public Behaviour {
public:
    Ref<GameObject> dailyRewardCanvas;  // the object tagged "DailyRewardSingletone", found when it starts

    void Start() override;
    // Activates the canvas under that object, inactive as it is while the window is closed.
    void EnableCanvas();
};
