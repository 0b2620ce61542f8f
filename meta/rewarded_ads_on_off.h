#pragma once
// Shows its rewarded-video button when it starts if a rewarded video has loaded (it never hides it).

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"

class RewardedAdsOnOff : public Behaviour {
public:
    Ref<GameObject> rewardedButton;  // editor value

    void Start() override;
};
