#pragma once
// The button that plays a rewarded video for a wheel-of-fortune spin (bound in the editor).

#include "platform/engine/behaviour.h"

class WatchRevWOF : public Behaviour {
public:
    void SpinTheWheel();
};
