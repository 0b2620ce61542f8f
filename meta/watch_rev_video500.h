#pragma once
// The button that plays a rewarded video for coins (bound in the editor).

#include "platform/engine/behaviour.h"

class WatchRevVideo500 : public Behaviour {
public:
    void ShowRewardedVideo();
};
