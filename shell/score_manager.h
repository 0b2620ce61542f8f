#pragma once
// Per-scene keeper of XP, coins, level and rank progress.

#include "platform/core/device_context.h"
#include "platform/engine/behaviour.h"

class ScoreManager : public Behaviour {
public:
    static DeviceInstance<ScoreManager> InstanceSM;

    bool levelIsFinished = false;  // set when a level or match is left; the next frame stores progress

    void Awake() override;
};
